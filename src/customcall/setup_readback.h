#pragma once

#include "customcall/custom_call_changes.h"
#include "link/sent_request.h"
#include "text/bytes.h"

namespace zuv {

// The meter's custom setup read back (command 56, or the automatic re-read when `sent` is
// that re-read or `secondPass` is set) from its reply. The flags and ticks become
// exactly the listed groups; a reply that lists no valid setup shows "Failed" and changes
// neither. A command-56 reply also brings the custom-call controls into view. SecondPass ends
// here either way.
CustomCallChanges ReadBackCustomSetup(const Bytes& reply, const SentRequest& sent, bool secondPass);

}  // namespace zuv
