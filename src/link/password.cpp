#include "link/password.h"

#include "link/crc.h"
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
    // From byte 7 on the frame is the password and the CRC computed over it; neither goes on
    // screen.
    constexpr std::size_t kFirstValueByte = 7;
    std::string echo;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (i > 0)
            echo.push_back(' ');
        if (i >= kFirstValueByte)
            echo += "**";
        else
            echo += SpacedHex(Bytes{frame[i]});
    }
    return echo;
}

PasswordWrite PasswordStep(std::uint8_t address, const std::string& passwordText, int command)
{
    ModbusPoll2 frame = PasswordRequest(address, passwordText);
    PasswordWrite write;
    write.request = StepOf(frame, RequestStep::Password);
    write.request.echo = MaskedPasswordEcho(write.request.frame);
    write.request.sent.command = command;
    return write;
}

bool PasswordAccepted(const Bytes& reply)
{
    return reply.size() >= 3 && reply[1] == 0x10 && reply[2] == 0x05;
}

Outcome PasswordOutcome(const Bytes& reply, const SentRequest& sent)
{
    Outcome out;
    // A failed exchange ends the password phase, so the next protected command is unlocked
    // again rather than sent on the strength of a password the meter never accepted.
    if (!IsValidCrc(reply)) {
        out.texts.push_back({Control::Received1, "Error in CRC5"});
        out.pass = 0;
        out.closePort = true;
        return out;
    }
    out.texts.push_back({Control::Received1, SpacedHex(reply)});
    if (PasswordAccepted(reply) && reply[0] == sent.address) {
        out.continueSend = true;
        return out;
    }
    out.texts.push_back({Control::Received1, "Password Error"});
    out.pass = 0;
    out.message = "Please check the password";
    out.closePort = true;
    return out;
}

}  // namespace zuv
