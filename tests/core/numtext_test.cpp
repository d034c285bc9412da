/*
 * Checks the number and text helpers under the reply decoders. These are a lenient reader of a
 * leading number with &h, &b and &o radix prefixes, and a conversion of a double to its low bits.
 * They also cover hex texts of byte lists, the default decimal text of a double, and three ways to
 * take hex digits out of a reply text. DigitRun and StrictHex count positions from 1; DigitRun
 * clamps a run to the text and StrictHex rejects one that doesn't fit.
 */
#include "text/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace zuv {
namespace {

TEST(Val, LenientDecimal)
{
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"- 5", 0},
        {"12", 12},
        {"  12", 12},
        {"\t7", 7},
        {"12abc", 12},
        {"12 34", 12},
        {"1,5", 1},
        {"-1", -1},
        {"+5", 5},
        {"-0", 0},
        {"3.75", 3.75},
        {".5", 0.5},
        {"5.", 5},
        {"-2.5x", -2.5},
        {"1e2", 100},
        {"1E2", 100},
        {"2e-1", 0.2},
        {"1e+3", 1000},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"7e-", 7},
        {"99999999", 99999999},
        {"4294967296", 4294967296.0},
        {"1e-400", 0},
    };
    // Val skips leading blanks, reads the longest number that starts the text, and stops at the
    // first character that can't extend it. It gives 0 when no number starts the text, so "12abc"
    // is 12 and "1,5" is 1. An exponent with no digits, as in "1e+", is ignored.
    for (const auto& c : kCases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, HugeExponentsGiveInfinities)
{
    EXPECT_EQ(Val("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("0.0001e320"), std::numeric_limits<double>::infinity());
    // Results beyond the double range saturate: 0.0001e320 is 1e316, above the largest double, and
    // 10000e-330 is 1e-326, below the smallest subnormal.
    EXPECT_EQ(Val("10000e-330"), 0);
}

TEST(Val, Radix)
{
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"&h1F", 31}, {"&HfF", 255}, {"&h03E8", 1000}, {"&h", 0},
        {"&hG1", 0},  {"&h1G", 1},   {" &h10", 16},    {"&hFFFFFFFF", 4294967295.0},
        {"&b101", 5}, {"&B102", 2},  {"&b", 0},        {"&b10000000", 128},
        {"&o17", 15}, {"&O8", 0},    {"&x12", 0},      {"&", 0},
    };
    // Digits are read until the first one invalid for the radix, so "&h1G" is 1, "&B102" is 2 and
    // "&O8" is 0. An unknown letter after '&' gives 0.
    for (const auto& c : kCases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(LowBits, TruncatesAndWraps)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int bits;
        std::uint64_t low;
    } kCases[] = {
        {300, 8, 0x2C},
        {-1, 8, 0xFF},
        {-1, 16, 0xFFFF},
        {-1, 32, 0xFFFFFFFF},
        {-1, 64, 0xFFFFFFFFFFFFFFFF},
        {5.9, 8, 5},
        {-5.9, 8, 0xFB},
        {-0.5, 8, 0},
        {0.99, 16, 0},
        {65536 + 3, 16, 3},
        {4294967296.0 + 7, 32, 7},
        {99999999, 32, 99999999},
        {-2147483648.0, 32, 0x80000000},
        {-4294967297.0, 32, 0xFFFFFFFF},
        {-9223372036854775808.0, 64, 0x8000000000000000},
        {18446744073709551616.0, 64, 0},
        {18446744073709549568.0, 64, 18446744073709549568u},
        {1e300, 32, 0},
        {-1e300, 64, 0},
        {1e20, 64, 7766279631452241920u},
        {kNaN, 8, 0},
        {kInf, 32, 0},
        {-kInf, 64, 0},
    };
    for (const auto& c : kCases) {
        // LowBits truncates toward zero, then keeps the value modulo 2 to the power bits. So -5.9
        // becomes -5, which is 0xFB in 8 bits, and 1e20 minus five times 2^64 leaves
        // 7766279631452241920. NaN and infinities give 0, as does any double large enough to be a
        // multiple of 2^bits, such as 1e300.
        EXPECT_EQ(LowBits(c.value, c.bits), c.low) << c.value << " in " << c.bits << " bits";
    }
}

TEST(HexTexts, ReplyAndEcho)
{
    EXPECT_EQ(ReplyHexText({}), "");
    EXPECT_EQ(SpacedHex({}), "");
    // ReplyHexText writes two upper-case digits per byte with no separator; SpacedHex puts one
    // blank between bytes and none at the ends.
    EXPECT_EQ(ReplyHexText({0x05, 0x03, 0x02, 0x03, 0xE8, 0x49, 0x3A}), "05030203E8493A");
    EXPECT_EQ(SpacedHex({0x05}), "05");
    EXPECT_EQ(SpacedHex({0x05, 0xab, 0x00}), "05 AB 00");
}

TEST(NumberText, DefaultText)
{
    const struct {
        double value;
        const char* text;
    } kCases[] = {
        {1000, "1000"},
        {0, "0"},
        {-0.0, "0"},
        {-5, "-5"},
        {4294967295.0, "4294967295"},
        {123456789012345.0, "123456789012345"},
        {18446744073709551616.0, "18446744073709551616"},
        {0.5, "0.5"},
        {12.34, "12.34"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.3333333333333333"},
        {100.01, "100.01"},
        {1e21, "1000000000000000000000"},
        {1234.56, "1234.56"},
        {123456.0 / 100, "1234.56"},
        {4294967295.0 / 100, "42949672.95"},
        {12345.0 / 10000, "1.2345"},
        {0.0001, "0.0001"},
        {-1e-7, "-0.0000001"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(DigitRun, ClampedToTheText)
{
    const std::string text = "0504020062";
    const struct {
        std::size_t first;
        std::size_t count;
        const char* run;
    } kCases[] = {
        {1, 2, "05"}, {7, 4, "0062"}, {9, 4, "62"}, {10, 4, "2"},          {11, 4, ""},
        {500, 2, ""}, {0, 2, ""},     {3, 0, ""},   {1, 99, "0504020062"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(DigitRun(text, c.first, c.count), c.run) << c.first << "," << c.count;
}

TEST(UnsignedHex, SixteenDigitsExact)
{
    const struct {
        const char* digits;
        std::uint64_t value;
    } kCases[] = {
        {"", 0},
        {"15", 0x15},
        {"fF", 255},
        {"FFFFFFFF", 4294967295u},
        {"000000003039", 12345},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFu},
        {"8000000000000001", 0x8000000000000001u},
        {"123456789ABCDEF01", 0x23456789ABCDEF01u},
        {"12G4", 0x12},
        {"-1", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(UnsignedHex(c.digits), c.value) << c.digits;
}

// Reply fields: every digit must be there and be a hex digit, unlike UnsignedHex.
TEST(StrictHex, ExactlyTheDigitsAsked)
{
    const std::string text = "0503fF8000000000000001";
    const struct {
        std::size_t first;
        std::size_t count;
        std::optional<std::uint64_t> value;
    } kCases[] = {
        {1, 2, 0x05},          {5, 2, 0xFF},
        {1, 6, 0x0503FF},      {7, 16, 0x8000000000000001u},
        {21, 2, 0x01},         {22, 2, std::nullopt},  // runs past the end
        {7, 17, std::nullopt},                         // more than 16 digits
        {0, 2, std::nullopt},  {23, 0, 0},
        {24, 0, std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(StrictHex(text, c.first, c.count), c.value) << c.first << "," << c.count;
    for (const char* bad : {"0G", " 5", "5 ", "-1", "+1", "x1"})
        EXPECT_EQ(StrictHex(bad, 1, 2), std::nullopt) << bad;
}

TEST(HexTextBytes, TwoDigitsPerByte)
{
    EXPECT_EQ(HexTextBytes(""), Bytes{});
    EXPECT_EQ(HexTextBytes("0503fF00"), (Bytes{0x05, 0x03, 0xFF, 0x00}));
    EXPECT_EQ(HexTextBytes(ReplyHexText({0x00, 0x7F, 0x80, 0xFF})),
              (Bytes{0x00, 0x7F, 0x80, 0xFF}));
    // An odd digit count, a blank or a non-hex character fails the whole text rather than giving
    // some of the bytes.
    for (const char* bad : {"050", "05 03", "050G", "05-3"})
        EXPECT_EQ(HexTextBytes(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace zuv
