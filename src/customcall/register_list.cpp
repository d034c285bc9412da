/*
 * Builds the register-list message text from the box ticks.
 */
#include "customcall/register_list.h"

#include <cstddef>

namespace zuv {

std::string RegisterListMessage(const GroupFlags& ticks)
{
    std::string list;
    for (std::size_t box = 0; box < ticks.size(); ++box) {
        // Every box adds a blank, ticked or not, so ticks on boxes 1 and 3 give "2 1301  1214"
        // followed by five more blanks.
        list += ' ';
        if (ticks[box])
            list += std::to_string(kQuantityGroups[box].sourceRegister);
    }
    return std::to_string(CountSet(ticks)) + list;
}

}  // namespace zuv
