/*
 * Maps a meter register back to its group's box index by linear search, and counts set flags.
 */
#include "customcall/groups.h"

namespace zuv {

int GroupOfRegister(std::uint16_t sourceRegister)
{
    for (std::size_t i = 0; i < kQuantityGroups.size(); ++i)
        if (kQuantityGroups[i].sourceRegister == sourceRegister)
            return static_cast<int>(i);
    // No matching group gives -1.
    return -1;
}

int CountSet(const GroupFlags& flags)
{
    int count = 0;
    for (bool flag : flags)
        count += flag ? 1 : 0;
    return count;
}

}  // namespace zuv
