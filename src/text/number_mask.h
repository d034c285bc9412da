#pragma once

#include <string>

namespace zuv {

// The text a field shows for `text` under the number mask `mask` ("0.00", "###.#",
// "000000000000", ...). An empty mask shows the text as it is; so does a text that is not a number.
std::string MaskedDisplay(const std::string& text, const std::string& mask);

}  // namespace zuv
