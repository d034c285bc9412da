#pragma once

#include "replies/reader_profile.h"
#include "replies/reply_outcome.h"

class Window4;

// Takes the reply to the command the exchange awaits (the profile's waits, then framed by its
// length), decodes it against the recorded request, lets the custom call read it when it is
// the custom call's, and applies the outcome.
void ReadCommandReply(Window4& window, const zuv::ReaderProfile& profile);

// The dump window's rows of a reply's outcome, filled through its instance, then the window
// shown when the outcome says so.
void ShowDumpRows(const zuv::ReplyOutcome& outcome);
