#include "link/waits.h"

#include <algorithm>

namespace zuv {

const std::array<RateRow, 8>& RateTable()
{
    // The periods follow no single rule, so they are listed rather than computed.
    static const std::array<RateRow, 8> kRows{{
        {"300", 300, 15000, 750, 100, 500},
        {"600", 600, 8000, 750, 100, 500},
        {"1200", 1200, 4500, 750, 100, 500},
        {"2400", 2400, 3000, 750, 100, 500},
        {"4800", 4800, 2000, 500, 100, 500},
        {"9600", 9600, 1000, 350, 50, 250},
        {"19200", 19200, 1000, 350, 50, 250},
        {"38400", 38400, 1000, 350, 50, 250},
    }};
    return kRows;
}

std::int64_t LateReplyWaitMs(std::int64_t sinceTimeOutMs, std::int64_t timeoutPeriodMs)
{
    return std::max<std::int64_t>(0, timeoutPeriodMs - std::max<std::int64_t>(0, sinceTimeOutMs));
}

}  // namespace zuv
