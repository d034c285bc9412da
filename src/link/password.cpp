#include "link/password.h"

#include "text/numtext.h"

namespace zuv {

ModbusPoll2 PasswordRequest(std::uint8_t address, const std::string& passwordText)
{
    ModbusPoll2 frame;
    frame.Address = address;
    frame.Function = 16;
    frame.FirstRegister = 1520;
    frame.RegisterCount = 2;
    frame.ByteCount = 4;
    frame.Value = static_cast<std::uint32_t>(LowBits(Val(passwordText), 32));
    return frame;
}

std::string MaskedPasswordEcho(const Bytes& frame)
{
    // Bytes 7..10 carry the password itself; it never goes on screen.
    constexpr std::size_t kFirstValueByte = 7;
    constexpr std::size_t kLastValueByte = 10;
    std::string echo;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (i > 0)
            echo.push_back(' ');
        if (i >= kFirstValueByte && i <= kLastValueByte)
            echo += "**";
        else
            echo += SpacedHex(Bytes{frame[i]});
    }
    return echo;
}

bool PasswordAccepted(const std::string& spacedReply)
{
    return spacedReply.size() >= 8 && spacedReply.compare(3, 5, "10 05") == 0;
}

}  // namespace zuv
