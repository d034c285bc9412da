#pragma once

#include "commands/command_table.h"
#include "link/waits.h"

namespace zuv {

// What tells the two reply readers apart: the one driven by the serial data event and the one
// bound to Timer1. Both decode through the same functions; this is all they differ in.
struct ReaderProfile {
    ReaderWaits waits;
    ReaderPart ReplyForm::*part;  // what it makes of each reply form
};

// ReadData, entered from the serial data event.
inline constexpr ReaderProfile kDataEventReader{kDataEventReaderWaits, &ReplyForm::dataEvent};
// Timer1_Action: no wait at its start and none before a dump, fewer decodings and masks.
inline constexpr ReaderProfile kTimerReader{kTimerReaderWaits, &ReplyForm::timer};

}  // namespace zuv
