#pragma once

#include "link/sent_request.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zuv {

// The byte count of a read reply that answers `sent`: same address, same function (an
// exception or another meter's reply gives nothing), and exactly as many digits as the count
// says (address, function, count, data and CRC).
std::optional<std::size_t> ReadReplyByteCount(const std::string& replyHex, const SentRequest& sent);

}  // namespace zuv
