#include "customcall/reply_text.h"

#include "text/numtext.h"

namespace zuv {
std::optional<std::size_t> ReadReplyByteCount(const std::string& replyHex, const SentRequest& sent)
{
    const auto address = StrictHex(replyHex, 1, 2);
    const auto function = StrictHex(replyHex, 3, 2);
    const auto byteCount = StrictHex(replyHex, 5, 2);
    if (!address || !function || !byteCount || *address != sent.address ||
        *function != sent.function)
        return std::nullopt;
    if (replyHex.size() != 2 * (5 + *byteCount))
        return std::nullopt;
    return static_cast<std::size_t>(*byteCount);
}

}  // namespace zuv
