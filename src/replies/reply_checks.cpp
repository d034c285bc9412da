#include "replies/reply_checks.h"

#include <cstddef>

namespace zuv {

namespace {

constexpr int kPingAll = 60;
constexpr std::size_t kShortestReply = 5;  // an exception: address, function, code, CRC
constexpr std::size_t kWriteEchoLength = 8;

bool IsRead(std::uint8_t function)
{
    return function == 3 || function == 4;
}

}  // namespace

bool IsCustomCallRead(const SentRequest& sent)
{
    return sent.customReread || sent.command == 56 || sent.command == 57;
}

bool IsRefusedReply(const Bytes& reply, const SentRequest& sent)
{
    if (reply.size() < kShortestReply)
        return true;
    if (reply[0] != sent.address && sent.command != kPingAll)
        return true;
    if ((reply[1] & 0x80) != 0 || reply[1] != sent.function)
        return true;
    if (IsRead(reply[1])) {
        if (IsCustomCallRead(sent))
            return false;
        const std::size_t byteCount = reply[2];
        return byteCount != 2u * sent.registerCount || reply.size() != byteCount + 5;
    }
    if (reply[1] == 16)
        return reply.size() != kWriteEchoLength;
    return false;
}

}  // namespace zuv
