/*
 * Decides whether a reply answers the request on record and, for reads, takes its byte count.
 */
#include "link/reply_answers.h"

namespace zuv {

namespace {

constexpr std::size_t kShortestReply = 5;  // an exception: address, function, code, CRC

}  // namespace

bool AnswersRequest(const Bytes& reply, const SentRequest& sent)
{
    return (reply[0] == sent.address || sent.anyAddress) && (reply[1] & 0x80) == 0 &&
           reply[1] == sent.function;
}

std::optional<std::size_t> ReadReplyByteCount(const Bytes& reply, const SentRequest& sent)
{
    // The five-byte minimum meets AnswersRequest's two-byte precondition and makes reply[2]
    // readable.
    if (reply.size() < kShortestReply || !AnswersRequest(reply, sent))
        return std::nullopt;
    const std::size_t byteCount = reply[2];
    // Count 4 needs 9 bytes: address, function, count, data, two CRC.
    if (reply.size() != byteCount + 5)
        return std::nullopt;
    return byteCount;
}

}  // namespace zuv
