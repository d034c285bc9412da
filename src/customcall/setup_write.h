#pragma once

#include "customcall/groups.h"
#include "link/frames.h"
#include "link/sent_request.h"
#include "link/step_request.h"
#include "text/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuv {

// What the custom call puts on the line for the ticks of the operator's press (frame, echo in
// txtToSend, record; its catalogue row is the caller's to add), or why it sends nothing.
struct CustomSetupWrite : StepRequest {
    std::optional<std::string> refusal;  // a modal message; nothing goes out
};

inline constexpr const char* kNoGroupTicked = "Please check at least 1 value";
inline constexpr const char* kTooManyGroupsTicked = "Please only check up to 6";

// The setup write of the ticked groups, in box order, to `address` (already checked).
CustomSetupWrite SetupCustomCall(const GroupFlags& ticks, std::uint8_t address);

// The filled setup frame (function 16 at the custom-call register) for 1 to 6 items, CRC still
// zero; other counts throw std::out_of_range.
ModbusPollA SetupFrame(std::uint8_t address, const std::vector<ItemPair>& items);

}  // namespace zuv
