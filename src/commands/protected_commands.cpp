/*
 * Reports whether a command code is one of 26 fixed codes by a linear search of a constant list;
 * an unknown code gives false.
 */
#include "commands/protected_commands.h"

#include <algorithm>
#include <array>

namespace zuv {

bool IsProtectedCommand(int command)
{
    static constexpr std::array<int, 26> kProtected = {28, 30, 32, 38, 40, 42, 44, 46, 48,
                                                       49, 51, 52, 54, 55, 58, 61, 62, 63,
                                                       65, 68, 70, 71, 75, 76, 77, 79};
    return std::find(kProtected.begin(), kProtected.end(), command) != kProtected.end();
}

}  // namespace zuv
