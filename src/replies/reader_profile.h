#pragma once

#include <cstdint>

namespace zuv {

// What tells the two reply readers apart: the one driven by the serial data event and the one
// bound to Timer1. Both decode through the same functions; this is all they differ in.
struct ReaderProfile {
    std::int64_t startWaitMs;   // after the time-out is stopped, before anything else
    std::int64_t replyWaitMs;   // then, before a reply other than a dump is taken
    std::int64_t dumpWaitMs;    // then, before a dump reply is taken
    bool resettableEnergyText;  // 29, 72, 73 and 74 decoded (under "0.0000")
    bool clockText;             // 78 decoded
    bool temperatureText;       // 80 decoded (mask cleared first)
    bool singleValueMasks;      // "####" on counts, "0.00" on energies and frequency
    bool dumpTailMask;          // "####" on the dump tail value
};

// ReadData, entered from the serial data event.
inline constexpr ReaderProfile kDataEventReader{50, 200, 500, true, true, true, true, true};
// Timer1_Action: no wait at its start and none before a dump, fewer decodings and masks.
inline constexpr ReaderProfile kTimerReader{0, 200, 0, false, false, false, false, false};

}  // namespace zuv
