#include "app/window4.h"

#include "commands/ping_all.h"
#include "commands/protected_commands.h"
#include "link/crc.h"
#include "text/numtext.h"
#include "platform/text_field.h"

#include <QComboBox>

void Window4::pbSend_Action(QPushButton*)
{
    txtToSend()->SetText(QString());
    txtReceived()->SetText(QString());
    txtReceivedASCII()->SetText(QString());

    if (!Serial1()->Open()) {
        const QComboBox* ports = PopupMenu1();
        const int row = ports->currentIndex();
        ShowMessage(row >= 0 ? QStringLiteral("Could not open ") + ports->itemText(row)
                             : QStringLiteral("Could not open a serial port: none was found"));
        return;
    }

    const int command = PopupMenu3()->currentIndex();
    if (command == zuv::kPingAllCommand) {
        CommandType = 1;
        zuv::ModbusPoll request = zuv::PingAllRequest();
        const zuv::Bytes frame = zuv::BuildRequest(request);
        Transmit(frame, txtToSend(), QString::fromStdString(zuv::SpacedHex(frame)));
        return;
    }

    if (!CheckedDeviceAddress())
        return;

    if (q == 0) {
        GetCTRatio();
        return;
    }

    if (Pass == 0 && zuv::IsProtectedCommand(command)) {
        txtReceived1()->SetText(QString());
        Pass = 1;
        SendPass();
        return;
    }
    Pass = 0;
    // The command blocks and their frame builders are not built yet.
}
