#pragma once

#include "link/sent_request.h"
#include "link/step_request.h"
#include "text/bytes.h"

#include <cstdint>
#include <string>

namespace zuv {

// The automatic re-read of the custom setup: the command-56 read (function 3, 12 registers at
// the custom-call register), an exchange of its own; its echo goes into txtToSend.
struct CustomSetupReread : StepRequest {
    // txtFunction, txtMsg1stAddr and txtNumReg, in that order
    std::string function, firstRegister, registerCount;
};

// The re-read addressed to `address`, the meter whose combined data started it.
CustomSetupReread RereadCustomSetup(std::uint8_t address);

}  // namespace zuv
