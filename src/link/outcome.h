#pragma once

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

// What one reply (or time-out) means, decided by the core; the window applies it, always in this
// order: masks, texts, property changes, the message, the port closed (after its wait), then the
// Send continued or the exchange ended.
struct Outcome {
    std::vector<TextChange> texts;  // in order
    std::vector<MaskChange> masks;
    std::optional<std::int64_t> q;
    std::optional<std::int64_t> pass;
    std::optional<std::string> message;  // a modal message
    bool closePort = false;
    std::int64_t waitBeforeCloseMs = 0;
    // Runs the Send action again for the same exchange (the CT-ratio or password step is done).
    bool continueSend = false;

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
