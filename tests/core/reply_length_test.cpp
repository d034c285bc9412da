/*
 * Checks that ExpectedReplyLength predicts a whole reply's length from its first bytes: 5 for a
 * read until its byte count, 3 + count + 2 after it (7 for 02, 255 for 0xFA), 8 for a write, 5 for
 * an exception, and no length for one byte or an unknown function.
 */
#include "link/reply_length.h"

#include "reference_crc.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

TEST(ReplyLength, KnownFromTheFirstBytes)
{
    const std::optional<std::size_t> unknown;
    const struct {
        const char* bytes;
        std::optional<std::size_t> length;
    } kCases[] = {
        {"", unknown},
        {"05", unknown},
        {"05 03", 5},  // a read, its byte count still to come
        {"05 03 02", 7},
        {"05 04 04 00", 9},
        {"05 04 FA", 255},  // the complete data dump
        {"05 04 00", 5},
        {"05 10", 8},
        {"05 10 05 F0 00 02 40 B3 00", 8},
        {"05 83", 5},
        {"05 90 02", 5},
        {"05 FF", 5},
        {"05 06 00 01", unknown},
        {"05 00", unknown},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ExpectedReplyLength(test::HexBytes(c.bytes)), c.length) << c.bytes;
}

}  // namespace
}  // namespace zuv
