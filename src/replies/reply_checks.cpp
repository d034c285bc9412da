#include "replies/reply_checks.h"

#include "commands/protected_commands.h"
#include "customcall/groups.h"
#include "text/numtext.h"

#include <cstddef>

namespace zuv {

namespace {

constexpr std::size_t kShortestReply = 5;  // an exception: address, function, code, CRC
constexpr std::size_t kWriteEchoLength = 8;

bool IsRead(std::uint8_t function)
{
    return function == 3 || function == 4;
}

// From the meter asked (any meter for the Ping-All), with the request's own function (no
// exception); `reply` holds at least two bytes.
bool AnswersRequest(const Bytes& reply, const SentRequest& sent)
{
    return (reply[0] == sent.address || sent.command == kPingAllCommand) &&
           (reply[1] & 0x80) == 0 && reply[1] == sent.function;
}

std::uint16_t WordAt(const Bytes& reply, std::size_t at)
{
    return static_cast<std::uint16_t>(reply[at] << 8 | reply[at + 1]);
}

// The echo of a multiple write names the registers written: the request's first register and
// count. Anything else acknowledges some other write.
bool EchoesWrite(const Bytes& reply, const SentRequest& sent)
{
    return reply.size() == kWriteEchoLength && WordAt(reply, 2) == sent.firstRegister &&
           WordAt(reply, 4) == sent.registerCount;
}

}  // namespace

bool IsCustomCallRead(const SentRequest& sent)
{
    return sent.customReread || sent.command == kReadCustomSetupCommand ||
           sent.command == kReadCustomDataCommand;
}

std::optional<std::size_t> ReadReplyByteCount(const Bytes& reply, const SentRequest& sent)
{
    if (reply.size() < kShortestReply || !AnswersRequest(reply, sent))
        return std::nullopt;
    const std::size_t byteCount = reply[2];
    if (reply.size() != byteCount + 5)
        return std::nullopt;
    return byteCount;
}

std::optional<std::size_t> ReadReplyByteCount(const std::string& replyHex, const SentRequest& sent)
{
    const std::optional<Bytes> reply = HexTextBytes(replyHex);
    if (!reply)
        return std::nullopt;
    return ReadReplyByteCount(*reply, sent);
}

bool IsRefusedReply(const Bytes& reply, const SentRequest& sent)
{
    if (reply.size() < kShortestReply || !AnswersRequest(reply, sent))
        return true;
    if (IsRead(reply[1])) {
        if (IsCustomCallRead(sent))
            return false;
        const std::optional<std::size_t> byteCount = ReadReplyByteCount(reply, sent);
        return !byteCount || *byteCount != 2u * sent.registerCount;
    }
    if (reply[1] == 16)
        return !EchoesWrite(reply, sent);
    return false;
}

}  // namespace zuv
