#include "replies/reply_checks.h"

#include "commands/command_table.h"
#include "link/reply_answers.h"

#include <cstddef>
#include <cstdint>

namespace zuv {

namespace {

constexpr std::size_t kShortestReply = 5;  // an exception: address, function, code, CRC
constexpr std::size_t kWriteEchoLength = 8;

bool IsRead(std::uint8_t function)
{
    return function == 3 || function == 4;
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
    const ReplyKind kind = ReplyOf(sent.command).kind;
    return sent.customReread || kind == ReplyKind::CustomSetup || kind == ReplyKind::CustomData;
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
