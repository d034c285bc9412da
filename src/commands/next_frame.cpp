/*
 * Picks the next frame by priority: the CT-ratio read while no divisor is known, then the password
 * for an unlocked protected command, else the command.
 */
#include "commands/next_frame.h"

#include "commands/protected_commands.h"

namespace zuv {

NextFrame NextFrameOf(int command, std::int64_t q, std::int64_t pass)
{
    if (q == 0)
        return NextFrame::CtRatio;
    if (pass == 0 && IsProtectedCommand(command))
        return NextFrame::Password;
    return NextFrame::Command;
}

}  // namespace zuv
