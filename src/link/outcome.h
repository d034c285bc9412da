#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuv {

// The text controls of the main window that a reply can write to.
enum class Control {
    Received,       // txtReceived
    ReceivedAscii,  // txtReceivedASCII
    Received1,      // txtReceived1, the password reply
    DevId,          // txtDevID
};

struct TextChange {
    Control control;
    std::string text;
};

struct MaskChange {
    Control control;
    std::string mask;
};

// One row of the dump window: its value field gets `mask` (when given) and then `value`, then its
// caption label gets `caption`.
struct DumpRowChange {
    int row = 0;
    std::string value;
    std::string caption;
    std::optional<std::string> mask;
};

// The custom-call decoder that takes a reply after its texts are shown.
enum class CustomCall {
    None,
    ReadBack,  // GetCustomSettings: the setup read back (56, and the automatic re-read)
    Data,      // ReadCustomData: the combined data (57)
};

// What one reply means, decided by the core; the window applies it, always in this order:
// texts and masks, property changes, the dump rows and the custom call, the message, the port
// closed (after its wait), then the Send continued or the exchange ended.
struct Outcome {
    std::vector<TextChange> texts;  // in order
    std::vector<MaskChange> masks;
    std::optional<std::int64_t> q;
    std::optional<std::int64_t> pass;
    std::optional<std::int64_t> wordCount;
    std::optional<bool> secondPass;
    std::optional<std::string> message;  // a modal message
    bool closePort = false;
    std::int64_t waitBeforeCloseMs = 0;
    // Runs the Send action again for the same exchange (the CT-ratio or password step is done).
    bool continueSend = false;
    // Rows of the dump window, filled in this order through its instance, then the window is
    // shown when showDump is set.
    std::vector<DumpRowChange> dumpRows;
    bool showDump = false;
    // Run after the texts and masks above are applied (the decoder reads txtReceived back).
    CustomCall customCall = CustomCall::None;

    // The custom call.
    std::optional<std::array<bool, 8>> groupFlags;  // kWh .. PulseCnt, all eight set
    std::optional<std::array<bool, 8>> groupTicks;  // CheckBoxValues(1..8), all eight set
    bool showCustomCallControls = false;            // the boxes, their hint and the window widened
    std::optional<std::int64_t> startTimer4Ms;      // the setup re-read, one shot
    std::optional<std::uint8_t> rereadAddress;      // the meter the re-read addresses

    // The last text this outcome writes to `control`, if any.
    std::optional<std::string> TextOf(Control control) const
    {
        std::optional<std::string> last;
        for (const TextChange& change : texts)
            if (change.control == control)
                last = change.text;
        return last;
    }
};

}  // namespace zuv
