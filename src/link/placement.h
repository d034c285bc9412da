#pragma once

namespace zuv {

struct Placement {
    int left;
    int top;
};

// Centres the window horizontally and puts it 20 pixels below the vertical centre; fractions
// are dropped toward zero.
Placement CentredPlacement(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

}  // namespace zuv
