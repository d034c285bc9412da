#pragma once

#include "link/sent_request.h"
#include "text/bytes.h"

#include <cstddef>
#include <optional>

namespace zuv {

// Shown in txtReceivedASCII for a reply that carries no value for the request it answers.
inline constexpr const char* kFailedText = "Failed";

// From the meter asked (any meter when the request says so), with the request's own function
// (no exception); `reply` holds at least two bytes.
bool AnswersRequest(const Bytes& reply, const SentRequest& sent);

// The data byte count of a read reply that answers `sent` and is exactly as long as its count
// says (address, function, count, data and CRC). Nothing otherwise.
std::optional<std::size_t> ReadReplyByteCount(const Bytes& reply, const SentRequest& sent);

}  // namespace zuv
