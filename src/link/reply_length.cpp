/*
 * Predicts a reply's full length from its first bytes, so a reader knows when to stop.
 */
#include "link/reply_length.h"

namespace zuv {

std::optional<std::size_t> ExpectedReplyLength(const Bytes& bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const std::uint8_t function = bytes[1];
    if ((function & 0x80) != 0)
        return 5;
    switch (function) {
        case 3:
        case 4:
            // Before the count arrives, 5 is a lower bound; count 10 gives 15.
            return bytes.size() < 3 ? 5 : 5 + std::size_t{bytes[2]};
        case 16:
            return 8;
        default:
            return std::nullopt;
    }
}

}  // namespace zuv
