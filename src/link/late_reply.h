#pragma once

#include <cstdint>

namespace zuv {

// A meter may still answer a request that timed out. The next request goes out only once one
// more time-out period has passed since the time-out, and what came by then is dropped, so that
// a late reply is never taken for the next request's. Returns how long the next request still
// waits, `sinceTimeOutMs` after the time-out.
std::int64_t LateReplyWaitMs(std::int64_t sinceTimeOutMs, std::int64_t timeoutPeriodMs);

}  // namespace zuv
