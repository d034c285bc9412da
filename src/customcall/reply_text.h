#pragma once

#include "link/sent_request.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// `count` hex digits of a reply hex text from digit `from` on (counting from 1), either letter
// case; nothing when one is missing or is no hex digit.
std::optional<std::uint64_t> HexDigits(const std::string& text, std::size_t from,
                                       std::size_t count);

// The byte count of a read reply that answers `sent`: same address, same function (an
// exception or another meter's reply gives nothing), and exactly as many digits as the count
// says (address, function, count, data and CRC).
std::optional<std::size_t> ReadReplyByteCount(const std::string& replyHex, const SentRequest& sent);

}  // namespace zuv
