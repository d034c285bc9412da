#pragma once

#include "link/sent_request.h"
#include "text/bytes.h"

namespace zuv {

// True when a reply with a good CRC still carries nothing for `sent`: an exception (function
// byte with its top bit set), another function than the request's, another meter's address (the
// Ping-All excepted, which asks for it), fewer than 5 bytes, a read whose byte count is not
// twice the registers asked for or whose length disagrees with its byte count, or a write echo
// that is not 8 bytes or names other registers than the request's first register and count. The
// custom-call replies (56, 57, the automatic re-read) leave their byte count to the custom call.
bool IsRefusedReply(const Bytes& reply, const SentRequest& sent);

// The custom-call read replies, whose data the custom call checks itself.
bool IsCustomCallRead(const SentRequest& sent);

}  // namespace zuv
