#include "app/window4.h"

#include "commands/ping_all.h"
#include "commands/protected_commands.h"
#include "link/frames.h"
#include "text/numtext.h"
#include "platform/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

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
        const QComboBox* ports = PopupMenu1();
        const int row = ports->currentIndex();
        ShowMessage(row >= 0 ? QStringLiteral("Could not open ") + ports->itemText(row)
                             : QStringLiteral("Could not open a serial port: none was found"));
        EndExchange();
        return;
    }

    const zuv::SendInputs& inputs = exchange_.inputs;
    if (inputs.command == zuv::kPingAllCommand) {
        CommandType = 1;
        zuv::ModbusPoll request = zuv::PingAllRequest();
        const zuv::Bytes frame = zuv::BuildRequest(request);
        zuv::SentRequest sent = zuv::RecordOf(request);
        sent.command = inputs.command;
        sent.kind = 1;
        sent.multiRegister = inputs.multiRegister;
        Transmit(frame, txtToSend(), QString::fromStdString(zuv::SpacedHex(frame)), sent);
        return;
    }

    if (!CheckedDeviceAddress()) {
        EndExchange();
        return;
    }

    if (q == 0) {
        GetCTRatio();
        return;
    }

    if (Pass == 0 && zuv::IsProtectedCommand(inputs.command)) {
        txtReceived1()->SetText(QString());
        Pass = 1;
        SendPass();
        return;
    }
    Pass = 0;

    // ---- The chosen command ----
    // Its blocks and frame builders are not built yet; a later change builds and sends the
    // command here. Until then the exchange ends with nothing sent.
    EndExchange();
}
