#include "link/ctratio.h"

#include "link/crc.h"
#include "text/numtext.h"

namespace zuv {

const char* const kNotCtRatioText = "Not a CT ratio reply";
const char* const kOtherAddressText = "Reply from another address";

ModbusPoll CtRatioRequest(std::uint8_t address)
{
    ModbusPoll frame;
    frame.Address = address;
    frame.Function = 3;
    frame.FirstRegister = 1603;
    frame.RegisterCount = 1;
    return frame;
}

CtRatioRead CtRatioStep(const CtRatioSource& meter, int command)
{
    ModbusPoll frame = CtRatioRequest(meter.address);
    CtRatioRead read;
    read.request = StepOf(frame, RequestStep::CtRatio);
    read.request.sent.command = command;
    read.meter = meter;
    return read;
}

std::string PayloadDigits(const std::string& replyHexText)
{
    if (replyHexText.size() < 6)
        return {};
    // Only the low digit of the byte count is read, as a decimal digit.
    const char countDigit = replyHexText[5];
    const std::size_t count = countDigit >= '0' && countDigit <= '9' ? countDigit - '0' : 0;
    if (replyHexText.size() <= 6)
        return {};
    return replyHexText.substr(6, 2 * count);
}

double PayloadValue(const std::string& replyHexText)
{
    return Val("&h" + PayloadDigits(replyHexText));
}

bool IsCtRatioAnswer(const Bytes& reply)
{
    return reply.size() == 7 && reply[1] == 3 && reply[2] == 2;
}

std::int64_t DivisorFromRatio(double ratio)
{
    if (ratio >= 1000)
        return 1;
    if (ratio <= 400)
        return 100;
    return 10;
}

std::int64_t DivisorFor(std::int64_t q, const std::optional<CtRatioSource>& readFrom,
                        const CtRatioSource& meter)
{
    return readFrom && !(*readFrom == meter) ? 0 : q;
}

Outcome CtRatioOutcome(const Bytes& reply, const SentRequest& sent, std::int64_t q)
{
    Outcome out;
    if (!IsValidCrc(reply)) {
        out.texts.push_back({Control::Received, "Error in CRC1"});
        out.closePort = true;
        return out;
    }
    const std::string hex = ReplyHexText(reply);
    out.texts.push_back({Control::Received, hex});
    // Only this meter's answer to the CT-ratio read may fix the divisor for the whole run; an
    // exception or another meter's answer would scale every energy wrongly.
    const char* refusal = !IsCtRatioAnswer(reply)    ? kNotCtRatioText
                          : reply[0] != sent.address ? kOtherAddressText
                                                     : nullptr;
    if (refusal) {
        out.texts.push_back({Control::ReceivedAscii, refusal});
        out.closePort = true;
        return out;
    }
    const std::string ratio = NumberText(PayloadValue(hex));
    out.texts.push_back({Control::ReceivedAscii, ratio});
    if (q == 0) {
        out.q = DivisorFromRatio(Val(ratio));
        out.continueSend = true;
    }
    return out;
}

}  // namespace zuv
