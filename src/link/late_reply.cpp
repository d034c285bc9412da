/*
 * Gives the wait still due before the next request after a time-out.
 */
#include "link/late_reply.h"

#include <algorithm>

namespace zuv {

std::int64_t LateReplyWaitMs(std::int64_t sinceTimeOutMs, std::int64_t timeoutPeriodMs)
{
    // Period 1000 ms, 300 ms since: 700; past 1000, or a negative input, clamps.
    return std::max<std::int64_t>(0, timeoutPeriodMs - std::max<std::int64_t>(0, sinceTimeOutMs));
}

}  // namespace zuv
