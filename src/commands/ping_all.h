#pragma once

#include "link/frames.h"

namespace zuv {

// The read that every meter on the line answers with its own address.
ModbusPoll PingAllRequest();

}  // namespace zuv
