#pragma once

#include "link/waits.h"

#include <cstdint>

namespace zuv {

// What tells the two reply readers apart: the one driven by the serial data event and the one
// bound to Timer1. Both decode through the same functions; this is all they differ in.
struct ReaderProfile {
    ReaderWaits waits;
    bool resettableEnergyText;  // 29, 72, 73 and 74 decoded (under "0.0000")
    bool clockText;             // 78 decoded
    bool temperatureText;       // 80 decoded (mask cleared first)
    bool singleValueMasks;      // "####" on counts, "0.00" on energies and frequency
    bool dumpTailMask;          // "####" on the dump tail value
};

// ReadData, entered from the serial data event.
inline constexpr ReaderProfile kDataEventReader{kDataEventReaderWaits, true, true, true, true, true};
// Timer1_Action: no wait at its start and none before a dump, fewer decodings and masks.
inline constexpr ReaderProfile kTimerReader{kTimerReaderWaits, false, false, false, false, false};

}  // namespace zuv
