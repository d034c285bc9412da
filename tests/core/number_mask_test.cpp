/*
 * Checks MaskedDisplay, which shows a text under a numeric display mask without changing its
 * value, and PatternText, which writes a number into a pattern and rounds it. Every MaskCase row
 * runs through one parameterized test, and each suite groups one rule. Masks pad but never round,
 * and a sign and every digit survive. Grouping and sign places in the mask are honoured. Anything
 * that is not wholly a number, or a mask without digit places, leaves the text as it was.
 */
#include "text/number_mask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row: the raw text, the mask placed over it, and what the field must display.
struct MaskCase {
    const char* text;
    const char* mask;
    const char* shown;
};

// Lets googletest print a failing parameter as its text and mask instead of as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" under \"" << c.mask << '"';
}

// Holds no state of its own; it only hands each instantiated suite's MaskCase to the test body.
class MaskedDisplayTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedDisplayTest, ShowsTextUnderMask)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(zuv::MaskedDisplay(c.text, c.mask), c.shown)
        << "text \"" << c.text << "\" mask \"" << c.mask << "\"";
}

// The masks the decoders use, over the values they produce.
INSTANTIATE_TEST_SUITE_P(
    MasksInUse, MaskedDisplayTest,
    ::testing::Values(MaskCase{"1234.5", "0.00", "1234.50"}, MaskCase{"0.98", "0.00", "0.98"},
                      MaskCase{"0", "0.00", "0.00"}, MaskCase{"-12.5", "0.00", "-12.50"},
                      MaskCase{"-0.5", "-0.00", "-0.50"}, MaskCase{"0.5", "-0.00", "0.50"},
                      MaskCase{"12", "000000000000", "000000000012"},
                      MaskCase{"123456789012", "000000000000", "123456789012"},
                      MaskCase{"999999999999", "000000000000", "999999999999"},
                      MaskCase{"7", "00", "07"}, MaskCase{"123", "00", "123"},
                      MaskCase{"123456", "#########00", "123456"},
                      MaskCase{"5", "#########00", "05"}, MaskCase{"0", "#########00", "00"},
                      MaskCase{"49.98", "###.#", "49.98"}, MaskCase{"50.04", "###.#", "50.04"},
                      MaskCase{"49.96", "###.#", "49.96"}, MaskCase{"49.91", "###.#", "49.91"},
                      MaskCase{"0.5", "###.#", "0.5"}, MaskCase{"1234.5", "###.#", "1234.5"},
                      MaskCase{"0.98765", "0.0000", "0.98765"}, MaskCase{"1", "0.0000", "1.0000"},
                      MaskCase{"1500", "####", "1500"}, MaskCase{"15", "####", "15"},
                      MaskCase{"230.44", "x00.0", "230.44"}, MaskCase{"5", "x00.0", "x05.0"}));

// A mask never rounds: a number it would round shows as written.
INSTANTIATE_TEST_SUITE_P(
    Rounding, MaskedDisplayTest,
    ::testing::Values(MaskCase{"2.675", "0.00", "2.675"}, MaskCase{"-2.675", "0.00", "-2.675"},
                      MaskCase{"2.674999", "0.00", "2.674999"}, MaskCase{"0.995", "0.00", "0.995"},
                      MaskCase{"9.99", "0.0", "9.99"}, MaskCase{"999.95", "###.#", "999.95"},
                      MaskCase{"0.5", "00", "0.5"}, MaskCase{"-0.5", "00", "-0.5"},
                      MaskCase{"0.49", "00", "0.49"},
                      MaskCase{"99999999999.5", "000000000000", "99999999999.5"},
                      MaskCase{"-0.004", "0.00", "-0.004"}, MaskCase{"-0.004", "-0.00", "-0.004"}));

// A number never loses its minus sign, its leading digits or its magnitude.
INSTANTIATE_TEST_SUITE_P(
    NeverAWrongNumber, MaskedDisplayTest,
    ::testing::Values(MaskCase{"-5", "00", "-05"}, MaskCase{"-5", "####", "-5"},
                      MaskCase{"-5", "x00.0", "x-05.0"},
                      MaskCase{"12345678901234567890", "0", "12345678901234567890"},
                      MaskCase{"1234567890123", "000000000000", "1234567890123"},
                      MaskCase{"0", "####", "0"}, MaskCase{"0.04", "###.#", "0.04"},
                      MaskCase{"1.5e3", "0.00", "1.5e3"}, MaskCase{"2.5E-2", "0.00", "2.5E-2"},
                      MaskCase{"12.5", ".0", "12.5"}));

// A '+' place shows the sign either way, while a '+' in the text is dropped. A trailing '-' place
// puts the minus after the digits and shows nothing for a positive number.
INSTANTIATE_TEST_SUITE_P(Signs, MaskedDisplayTest,
                         ::testing::Values(MaskCase{"5", "+0", "+5"}, MaskCase{"-5", "+0", "-5"},
                                           MaskCase{"+5", "0.0", "5.0"}, MaskCase{"5", "0-", "5"},
                                           MaskCase{"-5", "0-", "5-"}));

// Commas in the mask group thousands, as in -1000 becoming -1,000. The first row stays as written
// because two decimal places would have to round .891.
INSTANTIATE_TEST_SUITE_P(Grouping, MaskedDisplayTest,
                         ::testing::Values(MaskCase{"1234567.891", "#,##0.00", "1234567.891"},
                                           MaskCase{"999", "#,##0", "999"},
                                           MaskCase{"-1000", "#,##0", "-1,000"},
                                           MaskCase{"5", "0,000", "0,005"}));

// What is not wholly a number, or a mask without digit places, leaves the text as it stands.
INSTANTIATE_TEST_SUITE_P(
    TextUnchanged, MaskedDisplayTest,
    ::testing::Values(MaskCase{"abc", "0.00", "abc"}, MaskCase{"", "0.00", ""},
                      MaskCase{"   ", "0.00", "   "}, MaskCase{"12 V", "0.00", "12 V"},
                      MaskCase{"1.2.3", "0.00", "1.2.3"}, MaskCase{"-", "0.00", "-"},
                      MaskCase{".", "0.00", "."}, MaskCase{"1e", "0.00", "1e"},
                      MaskCase{"1e999", "0.00", "1e999"}, MaskCase{"&h10", "0.00", "&h10"},
                      MaskCase{"0x10", "0.00", "0x10"}, MaskCase{"1,234", "0.00", "1,234"},
                      MaskCase{"nan", "0.00", "nan"}, MaskCase{"inf", "0.00", "inf"},
                      MaskCase{"Timeout", "000000000000", "Timeout"},
                      MaskCase{"1234.5", "", "1234.5"}, MaskCase{"12", "x", "12"}));

// A mask stays on a field from one reply to the next and meets texts it was not made for.
INSTANTIATE_TEST_SUITE_P(
    LeftByAnEarlierReply, MaskedDisplayTest,
    ::testing::Values(MaskCase{"231", "###.#", "231"}, MaskCase{"1", "0.00", "1.00"},
                      MaskCase{"12345", "#########00", "12345"}, MaskCase{"0.98", "####", "0.98"},
                      MaskCase{"0102", "0.00", "0102"}, MaskCase{"1.50", "0.0", "1.50"},
                      MaskCase{"007", "000", "007"},
                      MaskCase{"1100  400  ", "###.#", "1100  400  "},
                      MaskCase{"Success!", "####", "Success!"},
                      MaskCase{"Date/Time:  3/15/21----14:05:09", "0.00",
                               "Date/Time:  3/15/21----14:05:09"},
                      MaskCase{"20C / 68F", "###.#", "20C / 68F"}, MaskCase{"0E05", "####", "0E05"},
                      MaskCase{"1E05", "0.00", "1E05"}));

// Blanks around a number are dropped before masking, so " 12 " pads to twelve digits and keeps no
// blank.
INSTANTIATE_TEST_SUITE_P(BlanksAroundANumber, MaskedDisplayTest,
                         ::testing::Values(MaskCase{" 12 ", "000000000000", "000000000012"},
                                           MaskCase{"\t0.5\n", "0.00", "0.50"}));

// Patterns write a number into text, so unlike a mask they round, half away from zero on the
// decimal digits of the number's default text.
TEST(PatternText, WritesTheNumberWithThePattern)
{
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } kCases[] = {
        {-0.5, "-0.00", "-0.50"},
        {0.98, "-0.00", "0.98"},
        {-327.68, "-0.00", "-327.68"},
        {327.67, "-0.00", "327.67"},
        {1, "-0.00", "1.00"},
        {0, "-0.00", "0.00"},
        {-0.004, "-0.00", "0.00"},
        {0.95, "0.00", "0.95"},
        {655.35, "0.00", "655.35"},
        {2.675, "0.00", "2.68"},
        {-2.675, "0.00", "-2.68"},
        {0.995, "0.00", "1.00"},
        {7, "00", "07"},
        {23, "00", "23"},
        {0, "00", "00"},
        {255, "00", "255"},
        {0.5, "00", "01"},
        {-0.5, "00", "-01"},
        {0.49, "00", "00"},
        {99999999999.5, "000000000000", "100000000000"},
        {999.95, "###.#", "1000"},
        {9.99, "0.0", "10.0"},
    };
    // Rounding is half away from zero on the decimal digits, so 2.675 gives 2.68 and -0.5 under
    // "00" gives -01. A result that rounds to zero loses its minus, so -0.004 under "-0.00" gives
    // 0.00. Optional '#' places vanish when they would hold only zeros, so 999.95 under "###.#"
    // becomes 1000.
    for (const auto& c : kCases)
        EXPECT_EQ(zuv::PatternText(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    // The text overload rounds the digits as written, and 2.674999 stays below the half, giving
    // 2.67.
    EXPECT_EQ(zuv::PatternText("2.674999", "0.00"), "2.67");
    // An exponent counts as part of the number, so 1.5e3 is written as 1500.00.
    EXPECT_EQ(zuv::PatternText("1.5e3", "0.00"), "1500.00");
    // A text that is not a number comes back unchanged.
    EXPECT_EQ(zuv::PatternText("Failed", "0.00"), "Failed");
}

}  // namespace
