/*
 * Reads fixed-position hex fields from a reply's hex text, and checks that a read reply answers
 * the request sent before returning its data byte count.
 */
#include "customcall/reply_text.h"

namespace zuv {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::uint64_t> HexDigits(const std::string& text, std::size_t from, std::size_t count)
{
    // `from` counts from 1, so 0 is refused; more than 16 digits would overflow 64 bits.
    if (from < 1 || count > 16 || text.size() < from - 1 + count)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = from - 1; i < from - 1 + count; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<std::size_t> ReadReplyByteCount(const std::string& replyHex, const SentRequest& sent)
{
    const auto address = HexDigits(replyHex, 1, 2);
    const auto function = HexDigits(replyHex, 3, 2);
    const auto byteCount = HexDigits(replyHex, 5, 2);
    if (!address || !function || !byteCount || *address != sent.address ||
        *function != sent.function)
        return std::nullopt;
    // Two digits per byte over address, function, count byte, data and two CRC bytes: a count of
    // 12 needs 2 * (5 + 12) = 34 digits.
    if (replyHex.size() != 2 * (5 + *byteCount))
        return std::nullopt;
    return static_cast<std::size_t>(*byteCount);
}

}  // namespace zuv
