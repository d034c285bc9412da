#pragma once

#include "link/outcome.h"
#include "replies/reader_profile.h"

class Window4;

// Takes the reply to the command the exchange awaits (the profile's waits, then framed by its
// length), decodes it against the recorded request and applies the outcome.
void ReadCommandReply(Window4& window, const zuv::ReaderProfile& profile);

// The parts of a reply's outcome beyond its texts: the dump window's rows and its showing, and
// the custom-call decoder. Run by Window4::Apply after the texts, before the common end.
void ApplyReplyParts(Window4& window, const zuv::Outcome& outcome);
