#pragma once

#include "customcall/groups.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// What a custom-call reply changes in the window, after the reply's own texts: in this order
// txtReceivedASCII, SecondPass, the group flags, the controls brought into view, the box ticks
// and the setup re-read started.
struct CustomCallChanges {
    std::optional<std::string> text;            // into txtReceivedASCII
    bool endsSecondPass = false;                // SecondPass cleared
    std::optional<GroupFlags> groupFlags;       // kWh .. PulseCnt
    bool showControls = false;                  // the boxes, their hint and the window widened
    std::optional<GroupFlags> groupTicks;       // CheckBoxValues(1..8)
    std::optional<std::int64_t> startTimer4Ms;  // the setup re-read, one shot
    std::optional<std::uint8_t> rereadAddress;  // the meter the re-read addresses
};

}  // namespace zuv
