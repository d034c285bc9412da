#pragma once

#include "customcall/custom_call_changes.h"
#include "dumpwindow/dump_layout.h"
#include "link/outcome.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zuv {

// The custom-call reader that takes a reply after the decoder, with what the window holds.
enum class CustomCallReader {
    None,
    ReadBack,  // GetCustomSettings: the setup read back (56, and the automatic re-read)
    Data,      // ReadCustomData: the combined data (57)
};

// What one reply to a command means. The window applies it in this order: the texts and masks
// and the common property changes, WordCount, the dump rows (then the dump window shown), the
// custom call's changes, then the common end (message, port closed after its wait, the exchange
// continued or ended).
struct ReplyOutcome {
    Outcome common;
    std::optional<std::int64_t> wordCount;
    std::vector<DumpRowChange> dumpRows;
    bool showDump = false;
    CustomCallReader customCallReader = CustomCallReader::None;
    CustomCallChanges customCall;  // what that reader found
};

}  // namespace zuv
