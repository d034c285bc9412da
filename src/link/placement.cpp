#include "link/placement.h"

#include <cmath>

namespace zuv {

Placement CentredPlacement(int screenWidth, int screenHeight, int windowWidth, int windowHeight)
{
    // Halve exactly and drop the fraction only after the 20 is added: on a screen lower than
    // the window, integer halving first would round the top edge the other way.
    const double left = (screenWidth - windowWidth) / 2.0;
    const double top = (screenHeight - windowHeight) / 2.0 + 20;
    return {static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top))};
}

}  // namespace zuv
