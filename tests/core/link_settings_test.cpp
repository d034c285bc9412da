/*
 * Checks the baud-rate table behind the speed chooser, the centring of a window on a screen, and
 * the parsing of a typed device address.
 */
#include "link/device_address.h"
#include "link/placement.h"
#include "link/waits.h"

#include <gtest/gtest.h>

#include <string>

namespace zuv {
namespace {

TEST(RateTable, RowsInChooserOrder)
{
    const RateRow kExpected[] = {
        {"300", 300, 15000, 750, 100, 500},   {"600", 600, 8000, 750, 100, 500},
        {"1200", 1200, 4500, 750, 100, 500},  {"2400", 2400, 3000, 750, 100, 500},
        {"4800", 4800, 2000, 500, 100, 500},  {"9600", 9600, 1000, 350, 50, 250},
        {"19200", 19200, 1000, 350, 50, 250}, {"38400", 38400, 1000, 350, 50, 250},
    };
    const auto& rows = RateTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RateRow& row = rows[i];
        const RateRow& want = kExpected[i];
        EXPECT_EQ(std::string(row.text), want.text) << i;
        // Each row's text must be its rate in decimal. Below 9600 the time-out grows as the rate
        // falls, from 2000 ms at 4800 to 15000 ms at 300, while 9600 and up share 1000 ms and
        // shorter timers.
        EXPECT_EQ(row.text, std::to_string(row.rate)) << i;
        EXPECT_EQ(row.rate, want.rate) << i;
        EXPECT_EQ(row.timeoutMs, want.timeoutMs) << i;
        EXPECT_EQ(row.timer1Ms, want.timer1Ms) << i;
        EXPECT_EQ(row.timer2Ms, want.timer2Ms) << i;
        EXPECT_EQ(row.timer3Ms, want.timer3Ms) << i;
    }
}

TEST(CentredPlacement, DropsFractionsTowardZero)
{
    const struct {
        int sw, sh, ww, wh, left, top;
    } kCases[] = {
        {1440, 900, 497, 439, 471, 250},
        {1920, 1080, 497, 439, 711, 340},
        {400, 900, 497, 439, -48, 250},
        {497, 439, 497, 439, 0, 20},
        // Lower than the window: -1.5 + 20 = 18.5 gives 18, not -1 + 20.
        {1440, 436, 497, 439, 471, 18},
        {1440, 300, 497, 439, 471, -49},
    };
    for (const auto& c : kCases) {
        // Left is half the spare width, and top is half the spare height plus 20, each truncated
        // toward zero after the sum. For example (1440 - 497) / 2 = 471.5 gives 471, and (900 -
        // 439) / 2 + 20 = 250.5 gives 250.
        const Placement p = CentredPlacement(c.sw, c.sh, c.ww, c.wh);
        EXPECT_EQ(p.left, c.left) << c.sw << "x" << c.sh;
        EXPECT_EQ(p.top, c.top) << c.sw << "x" << c.sh;
    }
}

TEST(DeviceAddress, WholeNumbersFrom0To247)
{
    const struct {
        const char* text;
        int address;
    } kCases[] = {
        {"5", 5},     {"0", 0},    {"247", 247},
        {" 12 ", 12}, {"\t9", 9},  {"007", 7},
        {"248", -1},  {"254", -1}, {"300", -1},
        {"-1", -1},   {"+5", -1},  {"5.5", -1},
        {"5.0", -1},  {"", -1},    {"  ", -1},
        {"abc", -1},  {"5a", -1},  {"1e2", -1},
        {"&h5", -1},  {"1 2", -1}, {"99999999999999999999", -1},
    };
    for (const auto& c : kCases) {
        // Only decimal digits are accepted, with optional blanks around them and leading zeros. A
        // sign, fraction, exponent, radix prefix, inner blank, value above 247 or value too long
        // for an integer gives no address.
        const auto address = DeviceAddress(c.text);
        if (c.address < 0) {
            EXPECT_FALSE(address.has_value()) << '"' << c.text << '"';
        } else {
            ASSERT_TRUE(address.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*address, c.address);
        }
    }
    EXPECT_STREQ(kDeviceAddressMessage, "Please enter a device address from 0 to 247");
}

}  // namespace
}  // namespace zuv
