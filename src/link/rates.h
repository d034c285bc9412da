#pragma once

#include <array>

namespace zuv {

// One row of the rate chooser: the rate and the timer periods (ms) that go with it.
struct RateRow {
    const char* text;
    int rate;
    int timeoutMs;  // TimerTimeout
    int timer1Ms;
    int timer2Ms;
    int timer3Ms;
};

// The eight rows of the rate chooser, in row order ("300" .. "38400").
const std::array<RateRow, 8>& RateTable();

}  // namespace zuv
