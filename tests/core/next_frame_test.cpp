#include "commands/next_frame.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

// The CT ratio comes before everything, the password before a protected command, and a
// password already sent in this exchange is not sent again.
TEST(NextFrame, CtRatioThenPasswordThenCommand)
{
    const struct {
        int command;
        std::int64_t q;
        std::int64_t pass;
        NextFrame next;
    } kCases[] = {
        {0, 0, 0, NextFrame::CtRatio},   {58, 0, 0, NextFrame::CtRatio},
        {58, 0, 1, NextFrame::CtRatio},  {58, 10, 0, NextFrame::Password},
        {58, 1, 1, NextFrame::Command},  {28, 100, 0, NextFrame::Password},
        {0, 10, 0, NextFrame::Command},  {0, 10, 1, NextFrame::Command},
        {56, 10, 0, NextFrame::Command},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(NextFrameOf(c.command, c.q, c.pass), c.next)
            << c.command << " q " << c.q << " pass " << c.pass;
}

}  // namespace
}  // namespace zuv
