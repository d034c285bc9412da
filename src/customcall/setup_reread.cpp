/*
 * Builds the automatic re-read of the custom setup: a function-3 poll of 12 registers at the
 * custom-call register, plus the texts for the function, first-register and count fields.
 */
#include "customcall/setup_reread.h"

#include "customcall/groups.h"
#include "link/frames.h"
#include "link/step_request.h"

namespace zuv {

CustomSetupReread RereadCustomSetup(std::uint8_t address)
{
    constexpr std::uint8_t kFunction = 3;
    constexpr std::uint16_t kRegisters = 12;

    CustomSetupReread reread;
    ModbusPoll frame;
    frame.Address = address;
    frame.Function = kFunction;
    frame.FirstRegister = kCustomCallRegister;
    frame.RegisterCount = kRegisters;
    // Assigning through the base reference fills only the StepRequest part; the text members are
    // filled below.
    StepRequest& step = reread;
    step = StepOf(frame);
    reread.function = std::to_string(kFunction);
    reread.firstRegister = std::to_string(kCustomCallRegister);
    reread.registerCount = std::to_string(kRegisters);

    reread.sent.kind = 1;
    // The read-back sees this mark and keeps the custom-call controls hidden.
    reread.sent.customReread = true;
    return reread;
}

}  // namespace zuv
