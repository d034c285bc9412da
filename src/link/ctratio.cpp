/*
 * Builds the one-register read of a meter's CT ratio and judges its reply. The CRC is checked
 * first, then the answer's shape and sender, and only then is the ratio shown and turned into the
 * energy divisor. DivisorFor lets a divisor read earlier serve only the meter it came from.
 */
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

Bytes Payload(const Bytes& reply)
{
    constexpr std::size_t kCountByte = 2;
    if (reply.size() <= kCountByte)
        return {};
    // Only the low digit of the byte count is read, as a decimal digit.
    const std::size_t countDigit = reply[kCountByte] & 0x0F;
    return BytesAt(reply, kCountByte + 1, countDigit <= 9 ? countDigit : 0);
}

std::uint64_t PayloadValue(const Bytes& reply)
{
    return BigEndianValue(Payload(reply));
}

bool IsCtRatioAnswer(const Bytes& reply)
{
    return reply.size() == 7 && reply[1] == 3 && reply[2] == 2;
}

std::int64_t DivisorFromRatio(double ratio)
{
    // A ratio of 400 gives 100, 401 and 999.5 give 10, and 1000 gives 1.
    if (ratio >= 1000)
        return 1;
    if (ratio <= 400)
        return 100;
    return 10;
}

std::int64_t DivisorFor(std::int64_t q, const std::optional<CtRatioSource>& readFrom,
                        const CtRatioSource& meter)
{
    // A divisor with no recorded meter, where readFrom is empty, passes through unchanged.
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
    out.texts.push_back({Control::Received, ReplyHexText(reply)});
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
    // The ratio goes to text and back through Val, so the divisor is chosen from the number shown.
    // A payload of 0x01F4 shows 500 and gives a divisor of 10.
    const std::string ratio = NumberText(static_cast<double>(PayloadValue(reply)));
    out.texts.push_back({Control::ReceivedAscii, ratio});
    // A divisor that is already known is left as it is, and the Send is not marked to continue
    // here.
    if (q == 0) {
        out.q = DivisorFromRatio(Val(ratio));
        out.continueSend = true;
    }
    return out;
}

}  // namespace zuv
