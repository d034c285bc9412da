#include "app/window4.h"

#include "link/crc.h"
#include "link/frames.h"
#include "text/numtext.h"
#include "link/password.h"
#include "platform/text_field.h"

#include <QPushButton>
#include <QTimer>

void Window4::SendPass()
{
    const std::optional<std::uint8_t> address = CheckedDeviceAddress();
    if (!address)
        return;
    zuv::ModbusPoll2 request = zuv::PasswordRequest(*address, txtToSend2()->Text().toStdString());
    const zuv::Bytes frame = zuv::BuildRequest(request);
    Transmit(frame, txtToSend3(), QString::fromStdString(zuv::MaskedPasswordEcho(frame)));
}

void Window4::CheckPassword()
{
    TimerTimeout()->stop();
    Sleep(500);
    HandlePasswordReply();
}

// Never started; reads whatever has arrived when it fires.
void Window4::Timer2_Action(QTimer*)
{
    TimerTimeout()->stop();
    HandlePasswordReply();
}

void Window4::HandlePasswordReply()
{
    const zuv::Bytes reply = Serial1()->ReadAll();
    // A failed exchange ends the password phase, so the next protected command is unlocked
    // again rather than sent on the strength of a password the meter never accepted.
    if (!IsValidCrc(reply)) {
        txtReceived1()->SetText(QStringLiteral("Error in CRC5"));
        Pass = 0;
        Serial1()->Close();
        return;
    }
    txtReceived1()->SetText(QString::fromStdString(zuv::SpacedHex(reply)));
    if (zuv::PasswordAccepted(txtReceived1()->Text().toStdString())) {
        pbSend()->click();
        return;
    }
    txtReceived1()->SetText(QStringLiteral("Password Error"));
    Pass = 0;
    ShowMessage(QStringLiteral("Please check the password"));
    Serial1()->Close();
}
