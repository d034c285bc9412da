/*
 * Checks crc16 against fixed values and a bitwise reference CRC on random and single-byte inputs.
 * Also covered are the table builder and the bit-text helpers reflect, fill and BitText. AddCrc
 * must strip its zero placeholder and return the CRC byte-swapped, and IsValidCrc must accept
 * frames ending in their own CRC without changing them.
 */
#include "link/crc.h"

#include "reference_crc.h"

#include <gtest/gtest.h>

#include <random>

namespace zuv {
namespace {

using test::HexBytes;
using test::ReferenceCrc;

TEST(Crc16, KnownValues)
{
    // "123456789" is the usual CRC check input; an empty input returns the starting register,
    // FFFF, unchanged.
    EXPECT_EQ(crc16(Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0x4B37);
    EXPECT_EQ(crc16(Bytes{}), 0xFFFF);
    // Low byte first on the wire: C5 CD.
    EXPECT_EQ(crc16(HexBytes("01 03 00 00 00 0A")), 0xCDC5);
}

TEST(Crc16, EqualsBitwiseReferenceOnRandomInputs)
{
    // A fixed seed repeats the same inputs on every run, and lengths from 0 include the empty
    // input.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 300);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(static_cast<std::size_t>(length(random)));
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(byte(random));
        ASSERT_EQ(crc16(bytes), ReferenceCrc(bytes)) << "round " << round;
    }
}

TEST(Crc16, EveryByteValueAlone)
{
    for (int v = 0; v <= 255; ++v) {
        const Bytes one{static_cast<std::uint8_t>(v)};
        ASSERT_EQ(crc16(one), ReferenceCrc(one)) << v;
    }
}

TEST(Crc16, TableOverwritesEveryEntryTheSameWay)
{
    CrcTable t{};
    // Filling with -7 first shows that table writes every entry rather than adding to what was
    // there; building the table again must give the same result.
    t.fill(-7);  // whatever was there is overwritten
    table(0x8005, t);
    const struct {
        int index;
        std::int64_t entry;
    } kEntries[] = {{0, 0x0000}, {1, 0x8005},   {2, 0x800F},
                    {3, 0x000A}, {128, 0x8303}, {255, 0x0202}};
    for (const auto& e : kEntries)
        EXPECT_EQ(t[e.index], e.entry) << e.index;
    const CrcTable first = t;
    table(0x8005, t);
    EXPECT_EQ(t, first);
}

TEST(Crc16, TableEntriesAreSixteenBit)
{
    CrcTable t{};
    table(0x8005, t);
    // Entries are held as int64 but must stay within 16 bits.
    for (std::int64_t entry : t) {
        ASSERT_GE(entry, 0);
        ASSERT_LE(entry, 0xFFFF);
    }
}

TEST(BitTexts, Reflect)
{
    const struct {
        const char* bits;
        std::int64_t width;
        const char* mirrored;
    } kCases[] = {
        {"11111111", 8, "11111111"},
        {"1", 8, "10000000"},
        {"1", 16, "1000000000000000"},
        {"1101", 8, "10110000"},
        {"0", 8, "00000000"},
        {"10000000", 8, "00000001"},
        {"1100000000000001", 16, "1000000000000011"},
    };
    // The bit text is padded to the width and then mirrored: "1101" at width 8 is 00001101, which
    // reverses to 10110000.
    for (const auto& c : kCases)
        EXPECT_EQ(reflect(c.bits, c.width), c.mirrored) << c.bits;
}

TEST(BitTexts, Fill)
{
    // The text is repeated n times; zero or a negative count gives empty text.
    EXPECT_EQ(fill("0", 0), "");
    EXPECT_EQ(fill("0", -3), "");
    EXPECT_EQ(fill("0", 7), "0000000");
    EXPECT_EQ(fill("ab", 3), "ababab");
}

TEST(BitTexts, BitText)
{
    // Binary with no leading zeros; 0 is "0".
    EXPECT_EQ(BitText(0), "0");
    EXPECT_EQ(BitText(1), "1");
    EXPECT_EQ(BitText(13), "1101");
    EXPECT_EQ(BitText(0xFFFF), "1111111111111111");
}

TEST(AddCrc, DropsTheZeroFieldAndReturnsTheCrcSwapped)
{
    // The frame ends in a two-byte zero placeholder. AddCrc drops it and returns the CRC
    // byte-swapped: the wire order is 74 D2, the CRC itself D274, and the return value 74D2.
    Bytes buffer = HexBytes("05 03 06 43 00 01 00 00");
    EXPECT_EQ(AddCrc(buffer), 0x74D2);
    EXPECT_EQ(buffer, HexBytes("05 03 06 43 00 01"));
}

TEST(IsValidCrc, Cases)
{
    const struct {
        const char* reply;
        bool valid;
    } kCases[] = {
        {"05 03 06 43 00 01 74 D2", true},
        {"05 03 02 03 E8 49 3A", true},
        {"05 10 05 F0 00 02 40 B3", true},
        {"05 03 06 43 00 01 D2 74", false},  // CRC high byte first
        // A zero byte after a frame cannot be told apart: the CRC of the frame up to its CRC
        // low byte is that CRC's high byte, so "D2 00" is again a valid CRC.
        {"05 03 06 43 00 01 74 D2 00", true},
        {"05 03 06 43 00 01 74 D2 05", false},
        {"05 03 06 43 00 01 74 D3", false},
        {"FF FF", false},  // CRC of nothing is FFFF, but two bytes are too few
        {"00", false},
        {"", false},
    };
    // Checks the verdict and that the reply bytes are left as they were.
    for (const auto& c : kCases) {
        const Bytes reply = HexBytes(c.reply);
        const Bytes before = reply;
        EXPECT_EQ(IsValidCrc(reply), c.valid) << c.reply;
        EXPECT_EQ(reply, before);
    }
}

TEST(IsValidCrc, AcceptsEveryFrameEndedByItsReferenceCrc)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Bodies are 1 to 60 bytes long. Flipping one bit somewhere, CRC bytes included, must
        // always turn the frame invalid, since a CRC catches every single-bit error.
        Bytes body(static_cast<std::size_t>(1 + round % 60));
        for (auto& b : body)
            b = static_cast<std::uint8_t>(random());
        Bytes frame = test::WithCrc(body);
        ASSERT_TRUE(IsValidCrc(frame));
        frame[round % frame.size()] ^= 0x01;
        ASSERT_FALSE(IsValidCrc(frame));
    }
}

}  // namespace
}  // namespace zuv
