#include "link/waits.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

TEST(LateReplyWait, LastsOneTimeOutPeriodFromTheTimeOut)
{
    const struct {
        std::int64_t sinceTimeOutMs;
        std::int64_t periodMs;
        std::int64_t waitMs;
    } kCases[] = {
        {0, 1000, 1000},   // Send pressed at once
        {100, 1000, 900},  // after the port closed
        {999, 1000, 1},   {1000, 1000, 0}, {60000, 1000, 0}, {0, 15000, 15000},  // 300 bit/s
        {-5, 1000, 1000},  // a clock that went back waits no longer than a period
    };
    for (const auto& c : kCases)
        EXPECT_EQ(LateReplyWaitMs(c.sinceTimeOutMs, c.periodMs), c.waitMs)
            << c.sinceTimeOutMs << " ms after, period " << c.periodMs;
}

}  // namespace
}  // namespace zuv
