#pragma once

#include <cstdint>
#include <vector>

namespace zuv {

// One frame or reply on the wire, one element per byte.
using Bytes = std::vector<std::uint8_t>;

}  // namespace zuv
