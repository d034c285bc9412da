#include "link/ctratio.h"

#include "text/numtext.h"

namespace zuv {

const char* const kNotCtRatioText = "Not a CT ratio reply";

ModbusPoll CtRatioRequest(std::uint8_t address)
{
    ModbusPoll frame;
    frame.Address = address;
    frame.Function = 3;
    frame.FirstRegister = 1603;
    frame.RegisterCount = 1;
    return frame;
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

}  // namespace zuv
