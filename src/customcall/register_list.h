#pragma once

#include "customcall/groups.h"

#include <string>

namespace zuv {

// The register list button's message: how many boxes are ticked, then for each box a blank and
// its group's source register when ticked (nothing when not).
std::string RegisterListMessage(const GroupFlags& ticks);

}  // namespace zuv
