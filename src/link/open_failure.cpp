/*
 * Builds the text shown when the serial port fails to open.
 */
#include "link/open_failure.h"

namespace zuv {

std::string OpenFailureText(const std::optional<std::string>& portName, const char* noPortText)
{
    return portName ? "Could not open " + *portName : std::string(noPortText);
}

}  // namespace zuv
