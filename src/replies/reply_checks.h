#pragma once

#include "link/sent_request.h"
#include "text/bytes.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zuv {

// Shown in txtReceivedASCII for a reply that carries no value for the request it answers.
inline constexpr const char* kFailedText = "Failed";

// True when a reply with a good CRC still carries nothing for `sent`: an exception (function
// byte with its top bit set), another function than the request's, another meter's address (the
// Ping-All excepted, which asks for it), fewer than 5 bytes, a read whose byte count is not
// twice the registers asked for or whose length disagrees with its byte count, or a write echo
// that is not 8 bytes or names other registers than the request's first register and count. The custom-call replies (56, 57, the automatic re-read) leave their byte
// count to the custom call.
bool IsRefusedReply(const Bytes& reply, const SentRequest& sent);

// The data byte count of a read reply that answers `sent`: from the meter asked (any meter for
// the Ping-All), with the request's function (no exception), and exactly as long as its count
// says (address, function, count, data and CRC). Nothing otherwise.
std::optional<std::size_t> ReadReplyByteCount(const Bytes& reply, const SentRequest& sent);

// The same for a reply as its hex text shows it; nothing when the text is no such hex text.
std::optional<std::size_t> ReadReplyByteCount(const std::string& replyHex, const SentRequest& sent);

// The custom-call read replies, whose data the custom call checks itself.
bool IsCustomCallRead(const SentRequest& sent);

}  // namespace zuv
