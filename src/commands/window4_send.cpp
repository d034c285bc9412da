#include "app/window4.h"

#include "commands/command_request.h"
#include "commands/next_frame.h"
#include "commands/protected_commands.h"
#include "dumpwindow/window5.h"
#include "lcdwindow/window9.h"
#include "link/open_failure.h"
#include "platform/chosen_item.h"
#include "platform/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>

#include <variant>

namespace {

zuv::LocalDateTime LocalNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(),  date.day(),   date.dayOfWeek(),
            time.hour(), time.minute(), time.second()};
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
        // A press while an exchange runs is ignored outright: queued, it would run once the
        // exchange is over and send something the operator never saw coming.
        if (exchange_.running)
            return;
        gate_.Run([this, button] { pbSend_Action(button); });
    });
}

zuv::SendInputs Window4::ReadSendInputs() const
{
    zuv::SendInputs inputs;
    inputs.command = PopupMenu3()->currentIndex();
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
    // Only the display-items command reads the LCD window; asking for it builds one.
    const zuv::CommandRow* row = zuv::FindCommand(inputs.command);
    if (row != nullptr && row->input == zuv::CommandInput::LcdTicks) {
        const Window9* items = Window9::Instance();
        for (std::size_t i = 0; i < inputs.lcdTicks.size(); ++i)
            inputs.lcdTicks[i] = items->CheckBox1(static_cast<int>(i) + 1)->isChecked();
    }
    return inputs;
}

void Window4::pbSend_Action(QPushButton*)
{
    if (!BeginExchange(ReadSendInputs()))
        return;
    RunSend();
}

void Window4::RunSend()
{
    if (!exchange_.running)
        return;
    txtToSend()->SetText(QString());
    txtReceived()->SetText(QString());
    txtReceivedASCII()->SetText(QString());

    if (!Serial1()->Open()) {
        ShowMessage(
            ToQt(zuv::OpenFailureText(ChosenItemText(*PopupMenu1()), zuv::kNoPortFoundText)));
        EndExchange();
        return;
    }

    const zuv::SendInputs& inputs = exchange_.inputs;
    if (inputs.command == zuv::kPingAllCommand) {
        SendCommand();
        return;
    }

    if (!CheckedDeviceAddress()) {
        EndExchange();
        return;
    }

    // A command that will be refused is refused now, before the CT-ratio read or the password
    // goes out for it.
    if (const std::optional<zuv::SendRefusal> refusal = zuv::RefusalOf(inputs)) {
        if (!refusal->message.empty())
            ShowMessage(ToQt(refusal->message));
        EndExchange();
        return;
    }

    switch (zuv::NextFrameOf(inputs.command, q, Pass)) {
        case zuv::NextFrame::CtRatio:
            GetCTRatio();
            return;
        case zuv::NextFrame::Password:
            txtReceived1()->SetText(QString());
            Pass = 1;
            SendPass();
            return;
        case zuv::NextFrame::Command:
            Pass = 0;
            SendCommand();
            return;
    }
}

void Window4::SendCommand()
{
    const zuv::CommandDecision decision =
        zuv::DecideCommand(exchange_.inputs, clock_ ? clock_() : LocalNow());

    if (const auto* refusal = std::get_if<zuv::SendRefusal>(&decision)) {
        if (!refusal->message.empty())
            ShowMessage(ToQt(refusal->message));
        EndExchange();
        return;
    }

    if (const auto* handOver = std::get_if<zuv::CustomCallHandOver>(&decision)) {
        CommandType = handOver->sent.kind;
        CustomCommand();
        // The custom call refused (or sent nothing): there is no reply to wait for.
        if (!exchange_.awaitingReply)
            EndExchange();
        return;
    }

    const zuv::CommandRequest& request = std::get<zuv::CommandRequest>(decision);
    if (request.waitMs > 0) {
        Sleep(request.waitMs);
        if (!exchange_.running)
            return;
    }
    if (request.untickMultiRegister)
        CheckBox1()->setChecked(false);
    if (request.closeDumpWindow) {
        if (Window5* dump = Window5::Existing())
            dump->Close();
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
    Transmit(request.frame, txtToSend(), ToQt(request.echo), request.sent);
}
