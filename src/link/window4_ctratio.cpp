#include "app/window4.h"

#include "link/crc.h"
#include "link/ctratio.h"
#include "link/frames.h"
#include "text/numtext.h"
#include "platform/text_field.h"

#include <QPushButton>
#include <QTimer>

void Window4::GetCTRatio()
{
    const std::optional<std::uint8_t> address = CheckedDeviceAddress();
    if (!address)
        return;
    zuv::ModbusPoll request = zuv::CtRatioRequest(*address);
    const zuv::Bytes frame = zuv::BuildRequest(request);
    Transmit(frame, txtToSend(), QString::fromStdString(zuv::SpacedHex(frame)));
}

void Window4::GetData()
{
    TimerTimeout()->stop();
    Sleep(500);
    HandleCtRatioReply();
}

// Never started; reads whatever has arrived when it fires.
void Window4::Timer3_Action(QTimer*)
{
    TimerTimeout()->stop();
    HandleCtRatioReply();
}

void Window4::HandleCtRatioReply()
{
    const zuv::Bytes reply = Serial1()->ReadAll();
    if (!IsValidCrc(reply)) {
        txtReceived()->SetText(QStringLiteral("Error in CRC1"));
        Serial1()->Close();
        return;
    }
    txtReceived()->SetText(QString::fromStdString(zuv::ReplyHexText(reply)));
    // Only the answer to the CT-ratio read may fix the divisor for the whole run; an exception
    // or another meter's answer would scale every energy wrongly.
    if (!zuv::IsCtRatioAnswer(reply)) {
        txtReceivedASCII()->SetText(QString::fromUtf8(zuv::kNotCtRatioText));
        Serial1()->Close();
        return;
    }
    const double ratio = zuv::PayloadValue(txtReceived()->Text().toStdString());
    txtReceivedASCII()->SetText(QString::fromStdString(zuv::NumberText(ratio)));
    if (q != 0)
        return;
    q = zuv::DivisorFromRatio(zuv::Val(txtReceivedASCII()->Text().toStdString()));
    pbSend()->click();
}
