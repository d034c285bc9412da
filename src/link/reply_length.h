#pragma once

#include "text/bytes.h"

#include <cstddef>
#include <optional>

namespace zuv {

// The length of the reply frame that `bytes` begin, as far as they tell it: an exception
// (function with its top bit set) is 5 bytes, a read (function 3 or 4) 5 plus its byte count,
// a multiple write (function 16) 8. A read whose byte count has not arrived yet is at least 5.
// Nothing when fewer than two bytes are in or the function gives no length.
std::optional<std::size_t> ExpectedReplyLength(const Bytes& bytes);

}  // namespace zuv
