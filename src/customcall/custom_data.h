#pragma once

#include "customcall/groups.h"
#include "customcall/custom_call_changes.h"
#include "link/sent_request.h"
#include "text/bytes.h"

#include <cstdint>

namespace zuv {

// The combined custom-data reply (command 57) as one line of labelled values, for the groups
// whose flags are set (the first six in box order, which is the order of the reply). Decoded
// groups give up their flags and the setup re-read is started. A reply whose byte count does
// not fit those groups shows "Failed" and keeps the flags, but still starts the re-read that
// brings them in line with the meter; an exception or another meter's reply shows "Failed" and
// starts nothing.
CustomCallChanges DecodeCustomData(const Bytes& reply, const SentRequest& sent,
                                   const GroupFlags& flags, std::int64_t q);

}  // namespace zuv
