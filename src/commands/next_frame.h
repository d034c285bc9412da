#pragma once

#include <cstdint>

namespace zuv {

// Which frame a Send puts on the line next, once its command is known not to be refused.
enum class NextFrame {
    CtRatio,   // no energy divisor yet: the CT ratio is read first
    Password,  // a protected command not yet unlocked in this exchange
    Command,   // the command itself
};

// The next frame for `command` with the divisor `q` (0 while no CT ratio has been read) and the
// exchange's password state `pass` (0 while no password frame has gone out for it).
NextFrame NextFrameOf(int command, std::int64_t q, std::int64_t pass);

}  // namespace zuv
