#include "app/window4.h"

#include "commands/command_request.h"
#include "commands/command_table.h"
#include "commands/exchange_plan.h"
#include "dumpwindow/window5.h"
#include "lcdwindow/window9.h"
#include "platform/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

zuv::LocalDateTime LocalNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

void SetIfWritten(TextField* field, const std::optional<std::string>& text)
{
    if (text)
        field->SetText(ToQt(*text));
}

}  // namespace

void Window4::SetClock(Clock clock)
{
    clock_ = std::move(clock);
}

void Window4::BindSend(QPushButton* button)
{
    connect(button, &QPushButton::clicked, this, [this, button] {
        // A press while the operator's own exchange runs is ignored outright: queued, it would
        // run once the exchange is over and send something the operator never saw coming.
        // The setup re-read is not the operator's, and nothing on screen shows it running: the
        // first press meanwhile is kept, as pressed, for its end.
        if (exchange_.running) {
            if (exchange_.automatic && !keptPress_)
                keptPress_ = ReadSendInputs();
            return;
        }
        gate_.Run([this, button] { pbSend_Action(button); });
    });
    continueExchange_ = [this] { RunSend(); };
    exchangeEnded_ = [this] {
        // After the handler that ends this exchange, like any press.
        if (keptPress_ && !closed_)
            QMetaObject::invokeMethod(
                this, [this] { gate_.Run([this] { RunKeptPress(); }); }, Qt::QueuedConnection);
    };
}

zuv::SendInputs Window4::ReadSendInputs() const
{
    zuv::SendInputs inputs;
    inputs.command = PopupMenu3()->currentIndex();
    RecordChosenPort(inputs);
    inputs.deviceAddressText = txtDevID()->Text().toStdString();
    inputs.passwordText = txtToSend2()->Text().toStdString();
    inputs.valueText = txtToSend1()->Text().toStdString();
    inputs.multiRegister = CheckBox1()->isChecked();
    inputs.row4 = PopupMenu4()->currentIndex();
    inputs.row5 = PopupMenu5()->currentIndex();
    for (std::size_t i = 0; i < inputs.groupTicks.size(); ++i)
        inputs.groupTicks[i] = CheckBoxValues(static_cast<int>(i) + 1)->isChecked();
    inputs.lcdValuesText = EditField15()->Text().toStdString();
    inputs.dateTimeLeadText = TextField8()->Text().toStdString();
    // Only the display-items command reads the LCD window, and only one on screen: a window
    // closed or never built has no ticks the operator could have meant.
    const zuv::CommandRow* row = zuv::FindCommand(inputs.command);
    const Window9* items = Window9::Existing();
    if (row != nullptr && row->input == zuv::CommandInput::LcdTicks && items != nullptr &&
        items->isVisible()) {
        inputs.lcdWindowShown = true;
        for (std::size_t i = 0; i < inputs.lcdTicks.size(); ++i)
            inputs.lcdTicks[i] = items->CheckBox1(static_cast<int>(i) + 1)->isChecked();
    }
    return inputs;
}

void Window4::RunKeptPress()
{
    if (!keptPress_ || closed_ || exchange_.running)
        return;
    const zuv::SendInputs inputs = *keptPress_;
    keptPress_.reset();
    BeginSend(inputs);
}

void Window4::pbSend_Action(QPushButton*)
{
    BeginSend(ReadSendInputs());
}

void Window4::BeginSend(const zuv::SendInputs& inputs)
{
    if (!BeginExchange(inputs))
        return;
    exchange_.plan = zuv::PlanExchange(inputs, q, ctRatioSource_);
    RunSend();
}

void Window4::RunSend()
{
    if (!exchange_.running)
        return;
    txtToSend()->SetText(QString());
    txtReceived()->SetText(QString());
    txtReceivedASCII()->SetText(QString());

    if (!OpenExchangePort())
        return;

    const zuv::ExchangePlan& plan = exchange_.plan;
    if (exchange_.stepsTaken == 0) {
        // A command that will be refused is refused now, before the CT-ratio read or the
        // password goes out for it.
        if (plan.refusal) {
            Refuse(*plan.refusal);
            return;
        }
        if (plan.confirmsValue && !ConfirmValue())
            return;
        // The divisor of another meter, or of a ratio since rewritten, divides nothing here.
        q = plan.q;
    }

    const std::vector<zuv::RequestStep> steps = zuv::StepsOf(plan);
    // Nothing is left after the command: a reply that would go on ends the exchange.
    if (exchange_.stepsTaken >= steps.size()) {
        EndExchange();
        return;
    }
    switch (steps[exchange_.stepsTaken++]) {
        case zuv::RequestStep::CtRatio:
            GetCTRatio();
            return;
        case zuv::RequestStep::Password:
            txtReceived1()->SetText(QString());
            Pass = 1;
            SendPass();
            return;
        case zuv::RequestStep::Command:
            Pass = 0;
            SendCommand();
            return;
    }
}

void Window4::SendCommand()
{
    const zuv::PlannedCommand& planned = exchange_.plan.command;
    if (planned.customCall) {
        CommandType = planned.request.sent.kind;
        CustomCommand();
        return;
    }

    // Only 79's frame waits for the clock; it is read as that frame goes out.
    const zuv::CommandRequest request =
        planned.clockFrame ? zuv::RequestAt(planned, clock_ ? clock_() : LocalNow())
                           : planned.request;
    if (request.waitMs > 0) {
        Sleep(request.waitMs);
        if (!exchange_.running)
            return;
    }
    if (request.untickMultiRegister)
        CheckBox1()->setChecked(false);
    if (request.closeDumpWindow) {
        // The reply's dump fills this window again: cheaper than building a new one.
        if (Window5* dump = Window5::Existing())
            dump->CloseForReuse();
    }
    if (request.clockTexts) {
        TextField* const clockFields[] = {TextField1(), TextField2(), TextField3(), TextField4(),
                                          TextField5(), TextField6(), TextField7()};
        for (std::size_t i = 0; i < request.clockTexts->size(); ++i) {
            if (i > 0)
                clockFields[i]->SetFormat(QStringLiteral("00"));
            clockFields[i]->SetText(ToQt((*request.clockTexts)[i]));
        }
    }
    CommandType = request.sent.kind;
    SetIfWritten(txtFunction(), request.fields.function);
    SetIfWritten(txtMsg1stAddr(), request.fields.firstRegister);
    SetIfWritten(txtNumReg(), request.fields.registerCount);
    SetIfWritten(txtBytes(), request.fields.bytes);
    SetIfWritten(txtValues(), request.fields.values);
    SetIfWritten(txtValues1(), request.fields.values1);
    if (Transmit(request, txtToSend()) && request.forgetsCtRatio) {
        // Whatever the meter answers, the ratio it held may be gone: read it again next time.
        q = 0;
        ctRatioSource_.reset();
    }
}

void Window4::Refuse(const zuv::SendRefusal& refusal)
{
    if (refusal.showLcdWindow)
        Window9::Instance()->show();
    if (!refusal.message.empty())
        ShowMessage(ToQt(refusal.message));
    EndExchange();
}

bool Window4::ConfirmValue()
{
    QInputDialog ask(this);
    ask.setWindowTitle(windowTitle());
    ask.setLabelText(ToQt(zuv::kConfirmNewPasswordText));
    ask.setTextEchoMode(QLineEdit::Password);
    if (ask.exec() != QDialog::Accepted || !exchange_.running) {
        EndExchange();
        return false;
    }
    if (const auto refusal =
            zuv::ConfirmationRefusal(exchange_.inputs, ask.textValue().toStdString())) {
        Refuse(*refusal);
        return false;
    }
    return true;
}
