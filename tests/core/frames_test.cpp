/*
 * Checks the Modbus request frames. Each ModbusPoll shape holds address, function, first register,
 * register count and, for writes, a byte count and payload, with a CRC at the end. BuildRequest
 * turns a filled struct into wire bytes. StringValue serializes the struct as it stands, with true
 * giving the byte-swapped view, and EndianSwap swaps the stored fields. Expected wire texts are
 * given whole in one test and as a body that test::WithCrc completes in another, so one test fixes
 * the CRC and the other fixes where each field sits.
 */
#include "link/frames.h"

#include "text/numtext.h"
#include "reference_crc.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace zuv {
namespace {

// Each case builds inside a lambda, so every frame starts from a fresh struct.
TEST(BuildRequest, FramesOnTheWire)
{
    const struct {
        const char* name;
        std::function<Bytes()> build;
        const char* wire;
    } kCases[] = {
        {"CT-ratio read",
         [] {
             ModbusPoll f;
             // 1603 is 0x0643, sent as 06 43, then count 00 01, then CRC 74 D2 with its low byte
             // first.
             f.Address = 5, f.Function = 3, f.FirstRegister = 1603, f.RegisterCount = 1;
             return BuildRequest(f);
         },
         "05 03 06 43 00 01 74 D2"},
        {"two input registers from 1205",
         [] {
             ModbusPoll f;
             f.Address = 5, f.Function = 4, f.FirstRegister = 1205, f.RegisterCount = 2;
             return BuildRequest(f);
         },
         "05 04 04 B5 00 02 60 99"},
        {"Ping-All",
         [] {
             ModbusPoll f;
             // Address 254 goes out as FE; the rest of the frame is laid out as for any read.
             f.Address = 254, f.Function = 4, f.FirstRegister = 1, f.RegisterCount = 2;
             return BuildRequest(f);
         },
         "FE 04 00 01 00 02 34 04"},
        {"32-bit value most significant byte first",
         [] {
             ModbusPoll2 f;
             f.Address = 5, f.Function = 16, f.FirstRegister = 100, f.RegisterCount = 2;
             f.ByteCount = 4, f.Value = 0x01020304;
             return BuildRequest(f);
         },
         "05 10 00 64 00 02 04 01 02 03 04 40 4B"},
        {"display items 1, 2 and 53",
         [] {
             ModbusPoll7 f;
             // 24 registers are the 48 payload bytes at two bytes each.
             f.Address = 5, f.Function = 16, f.FirstRegister = 1546, f.RegisterCount = 24;
             f.ByteCount = 48;
             f.SetValues({});
             // Values() returns codes only up to the first zero, so each pass appends after the
             // previous code: 1, 2, then 53 (0x35), with the rest of the 48 bytes left zero.
             for (std::uint8_t code : {1, 2, 53}) {
                 Bytes values = f.Values();
                 values.push_back(code);
                 f.SetValues(values);
             }
             return BuildRequest(f);
         },
         "05 10 06 0A 00 18 30 01 02 35 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D4 61"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SpacedHex(c.build()), c.wire) << c.name;
    }
}

// The other frame shapes: every field in its place, most significant byte first, ended by
// the CRC of the bytes before it, low byte first.
TEST(BuildRequest, FieldLayoutOfEveryShape)
{
    const struct {
        const char* name;
        std::function<Bytes()> build;
        const char* body;  // everything before the CRC
    } kCases[] = {
        {"ModbusPoll1",
         [] {
             ModbusPoll1 f;
             f.Address = 5, f.Function = 16, f.FirstRegister = 0x1234, f.RegisterCount = 1;
             f.ByteCount = 2, f.Value = 0xABCD;
             return BuildRequest(f);
         },
         "05 10 12 34 00 01 02 AB CD"},
        {"ModbusPoll5 date bytes go out as stored",
         [] {
             ModbusPoll5 f;
             f.Address = 5, f.Function = 16, f.FirstRegister = 1556, f.RegisterCount = 4;
             f.ByteCount = 8, f.DateTime = {1, 2, 3, 4, 5, 6, 7, 8};
             return BuildRequest(f);
         },
         "05 10 06 14 00 04 08 01 02 03 04 05 06 07 08"},
        {"ModbusPoll6",
         [] {
             ModbusPoll6 f;
             f.Address = 7, f.Function = 16, f.FirstRegister = 0x0102, f.RegisterCount = 2;
             f.ByteCount = 4, f.State = 0xA1B2, f.Seconds = 0xC3D4;
             return BuildRequest(f);
         },
         "07 10 01 02 00 02 04 A1 B2 C3 D4"},
        {"ModbusPollA, one item",
         [] {
             ModbusPollA f(1);
             f.Address = 5, f.Function = 16, f.FirstRegister = 1544, f.RegisterCount = 3;
             // Register count 3 is one word for the item count plus two per item; six items give 1
             // + 12 = 13 registers and 26 bytes.
             f.ByteCount = 6, f.Items[0] = {1205, 2};
             return BuildRequest(f);
         },
         "05 10 06 08 00 03 06 00 01 04 B5 00 02"},
        {"ModbusPollA, six items",
         [] {
             ModbusPollA f(6);
             f.Address = 5, f.Function = 16, f.FirstRegister = 1544, f.RegisterCount = 13;
             f.ByteCount = 26;
             const ItemPair pairs[] = {{0x0101, 0x0202}, {0x0303, 0x0404}, {0x0505, 0x0606},
                                       {0x0708, 0x090A}, {0x0B0C, 0x0D0E}, {0x0F10, 0x1112}};
             for (std::size_t i = 0; i < 6; ++i)
                 f.Items[i] = pairs[i];
             return BuildRequest(f);
         },
         "05 10 06 08 00 0D 1A 00 06 01 01 02 02 03 03 04 04 05 05 06 06 "
         "07 08 09 0A 0B 0C 0D 0E 0F 10 11 12"},
    };
    for (const auto& c : kCases) {
        // Both sides go through SpacedHex, so a mismatch prints as readable hex.
        EXPECT_EQ(SpacedHex(c.build()), SpacedHex(test::WithCrc(c.body))) << c.name;
    }
}

TEST(Frames, SizesOfEveryShape)
{
    // Sizes include the two CRC bytes. Six header bytes plus 2 give ModbusPoll its 8. A byte count
    // and a two-byte value make ModbusPoll1 11. 48 value bytes make ModbusPoll7 6 + 1 + 48 + 2 =
    // 57.
    EXPECT_EQ(ModbusPoll{}.StringValue(false).size(), 8u);
    EXPECT_EQ(ModbusPoll1{}.StringValue(false).size(), 11u);
    EXPECT_EQ(ModbusPoll2{}.StringValue(false).size(), 13u);
    EXPECT_EQ(ModbusPoll5{}.StringValue(false).size(), 17u);
    EXPECT_EQ(ModbusPoll6{}.StringValue(false).size(), 13u);
    EXPECT_EQ(ModbusPoll7{}.StringValue(false).size(), 57u);
    for (std::size_t n = 1; n <= 6; ++n) {
        const ModbusPollA f(n);
        // 11 + 4n is 6 header bytes, 1 byte count, 2 for the item count, 4 per item and 2 of CRC;
        // the swapped view has the same length.
        EXPECT_EQ(f.StringValue(false).size(), 11 + 4 * n) << n;
        EXPECT_EQ(f.StringValue(true).size(), 11 + 4 * n) << n;
    }
}

TEST(Frames, CustomSetupHoldsOneToSixItems)
{
    // Only 1 to 6 items are allowed; the constructor throws for anything else.
    for (std::size_t n : {0u, 7u, 100u})
        EXPECT_THROW(ModbusPollA{n}, std::out_of_range) << n;

    ModbusPollA f(3);
    EXPECT_EQ(f.ItemCount, 3);
    EXPECT_EQ(f.Items.size(), 3u);
    // Items is bounds-checked: index 3 of a three-item set throws rather than read past it.
    EXPECT_THROW(f.Items[3], std::out_of_range);  // no pair beyond the count

    // The item count and each pair go out most significant byte first.
    f.Items[2] = {0x1234, 0x0056};
    const Bytes wire = f.StringValue(false);
    // From byte 7 up to the CRC come the item count 00 03 and then three pairs, the last one 12 34
    // 00 56.
    EXPECT_EQ(SpacedHex(Bytes(wire.begin() + 7, wire.end() - 2)),
              "00 03 00 00 00 00 00 00 00 00 12 34 00 56");
}

TEST(Frames, StringValueKeepsTheStructureUnchanged)
{
    ModbusPoll f;
    f.Address = 5, f.Function = 3, f.FirstRegister = 1603, f.RegisterCount = 1;
    // The return value is discarded: BuildRequest has stored the CRC in f, and StringValue then
    // shows it.
    BuildRequest(f);
    // With true, every two-byte field comes out low byte first, the CRC included. Calling both
    // views in either order gives the same result each time, so neither view changes the fields.
    EXPECT_EQ(SpacedHex(f.StringValue(true)), "05 03 43 06 01 00 D2 74");
    EXPECT_EQ(SpacedHex(f.StringValue(false)), "05 03 06 43 00 01 74 D2");
    EXPECT_EQ(SpacedHex(f.StringValue(false)), "05 03 06 43 00 01 74 D2");
    EXPECT_EQ(SpacedHex(f.StringValue(true)), "05 03 43 06 01 00 D2 74");
}

TEST(Frames, EndianSwapReversesEveryMultiByteField)
{
    ModbusPoll2 f;
    f.Address = 1, f.Function = 2, f.FirstRegister = 0x0304, f.RegisterCount = 0x0506;
    f.ByteCount = 7, f.Value = 0x08090A0B, f.CRC = 0x0C0D;
    // The fields are set to already-swapped values, so the swapped view after EndianSwap gives
    // back their natural order; single-byte fields are untouched.
    f.EndianSwap();
    EXPECT_EQ(SpacedHex(f.StringValue(true)), "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D");
}

TEST(Frames, ValuesFieldHoldsAtMost48BytesBeforeTheFirstZero)
{
    ModbusPoll7 f;
    EXPECT_TRUE(f.Values().empty());
    // A zero ends the list: {1, 0, 3} keeps only 1.
    f.SetValues({1, 0, 3});
    EXPECT_EQ(f.Values(), Bytes{1});

    Bytes sixty(60);
    for (std::size_t i = 0; i < sixty.size(); ++i)
        sixty[i] = static_cast<std::uint8_t>(i + 1);
    f.SetValues(sixty);
    // Sixty codes are cut to the first 48.
    EXPECT_EQ(f.Values(), Bytes(sixty.begin(), sixty.begin() + 48));
    f.CRC = 0xBEEF;
    const Bytes wire = f.StringValue(false);
    ASSERT_EQ(wire.size(), 57u);
    // Offset 54 is 7 + 47, the 48th code; the CRC follows, high byte first in the unswapped view.
    EXPECT_EQ(wire[54], 48);  // the last code that fits
    EXPECT_EQ(wire[55], 0xBE);
    EXPECT_EQ(wire[56], 0xEF);

    f.SetValues({9});  // a shorter set clears what was there
    EXPECT_EQ(f.Values(), Bytes{9});
    // Offset 8 is the slot after the code 9, zero again now that the shorter set has replaced the
    // 48 codes.
    EXPECT_EQ(f.StringValue(true)[8], 0);
}

TEST(Frames, NumbersFromTextKeepTheirLowBits)
{
    const struct {
        const char* text;
        std::uint8_t address;
    } kCases[] = {{"300", 0x2C}, {"-1", 0xFF}, {"5", 5}, {"5.9", 5}, {"abc", 0}, {"1e20", 0}};
    for (const auto& c : kCases) {
        ModbusPoll f;
        // Val, then LowBits, keeps the low 8 bits: 300 is 256 + 44, so 0x2C, and −1 becomes 0xFF.
        // "5.9" gives 5, not 6, and text that is not a number gives 0.
        f.Address = static_cast<std::uint8_t>(LowBits(Val(c.text), 8));
        EXPECT_EQ(f.StringValue(false)[0], c.address) << c.text;
    }
}

}  // namespace
}  // namespace zuv
