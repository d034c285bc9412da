/*
 * Tests the custom call, in which the operator ticks up to six of eight numbered quantity boxes.
 * Command 55 writes the ticked groups' register and count pairs to register 1544. Command 56 reads
 * them back into flags and ticks. Command 57 reads the flagged groups' values in one reply and
 * decodes them in box order. A decode that fits gives up its flags and names an address for an
 * automatic re-read of the setup, whose read-back restores the flags. The cycle test follows one
 * shared GroupFlags through that loop.
 */
#include "customcall/custom_data.h"
#include "customcall/groups.h"
#include "customcall/register_list.h"
#include "customcall/setup_readback.h"
#include "customcall/setup_reread.h"
#include "customcall/setup_write.h"

#include "link/crc.h"
#include "text/numtext.h"
#include "reference_crc.h"
#include "reply_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace zuv {
namespace {

using test::CommandRequest;
using test::Framed;
using test::HexBytes;
using test::ReferenceCrc;

// Ticks or flags from the box numbers 1..8 that are set.
GroupFlags Boxes(std::initializer_list<int> boxes)
{
    // Box n sets index n - 1, so Boxes({1, 3}) sets indices 0 and 2; an empty list leaves all
    // eight false.
    GroupFlags flags{};
    for (int box : boxes)
        flags[static_cast<std::size_t>(box - 1)] = true;
    return flags;
}

// A reply from `spacedWithoutCrc` and its CRC, low byte first.
Bytes Reply(const char* spacedWithoutCrc)
{
    return Framed(spacedWithoutCrc);
}

// The records of the read-back (56) and combined-data (57) requests to meter 5.
SentRequest ReadBackRequest()
{
    // Function 3, register 1544 and count 12 match the automatic re-read's record, checked in
    // RequestAndRecord. The failure test therefore runs each reply through both records.
    return CommandRequest(56, 3, 1544, 12);
}

SentRequest CustomDataRequest()
{
    return CommandRequest(57, 4, 1544, 250);
}

std::string AsciiOf(const CustomCallChanges& changes)
{
    return changes.text.value_or("<none>");
}

// --- The groups ---------------------------------------------------------------------------

// The setup write carries these pairs and the read-back finds the registers as four hex
// digits; the register list shows them in decimal.
TEST(QuantityGroups, RegistersCountsAndCodes)
{
    // The table is in box order, so kCases[i] is box i + 1. The code is the source register as
    // four hex digits; for example, 1301 is 0x0515.
    const struct {
        const char* caption;
        std::uint16_t source;
        std::uint16_t count;
        const char* code;
    } kCases[] = {
        {"kWh", 1301, 6, "0515"},     {"Reverse kWh", 1315, 8, "0523"},
        {"Voltage", 1214, 3, "04BE"}, {"Amps", 1163, 6, "048B"},
        {"Watts", 1009, 8, "03F1"},   {"Power Factor", 1340, 3, "053C"},
        {"VARs", 1147, 8, "047B"},    {"Pulse Counts", 1504, 6, "05E0"},
    };
    // Guards the index loop below, so a table of another length fails here rather than reading
    // past kCases.
    ASSERT_EQ(std::size(kCases), kQuantityGroups.size());
    for (std::size_t i = 0; i < kQuantityGroups.size(); ++i) {
        const QuantityGroup& g = kQuantityGroups[i];
        EXPECT_STREQ(g.caption, kCases[i].caption);
        EXPECT_EQ(g.sourceRegister, kCases[i].source) << g.caption;
        EXPECT_EQ(g.registerCount, kCases[i].count) << g.caption;
        // The source register is split into its high and low bytes and rendered the way reply
        // bytes are shown.
        EXPECT_EQ(ReplyHexText({static_cast<std::uint8_t>(g.sourceRegister >> 8),
                                static_cast<std::uint8_t>(g.sourceRegister & 0xFF)}),
                  kCases[i].code)
            << g.caption;
        // GroupOfRegister maps a source register back to its zero-based box index.
        EXPECT_EQ(GroupOfRegister(g.sourceRegister), static_cast<int>(i));
    }
    // Only a group's exact source register maps back. 1302 lies inside the kWh range yet gives -1,
    // as 0 does.
    EXPECT_EQ(GroupOfRegister(1302), -1);
    EXPECT_EQ(GroupOfRegister(0), -1);
}

// --- Setup write (command 55) -------------------------------------------------------------

TEST(CustomSetupWrite, FramesOnTheWire)
{
    // For Boxes({1}) the frame reads as follows. Address 05, function 0x10, register 06 08 (1544),
    // 00 03 registers (1 + 2 × 1), 06 data bytes, item count 00 01, the kWh pair 05 15 00 06, then
    // the CRC.
    const struct {
        GroupFlags ticks;
        std::uint8_t address;
        const char* wire;
    } kCases[] = {
        {Boxes({1}), 5, "05 10 06 08 00 03 06 00 01 05 15 00 06 DB AC"},
        {Boxes({8}), 5, "05 10 06 08 00 03 06 00 01 05 E0 00 06 CB 9E"},
        {Boxes({3, 8}), 5, "05 10 06 08 00 05 0A 00 02 04 BE 00 03 05 E0 00 06 4F 53"},
        {Boxes({1, 2, 3, 4, 5, 6}), 5,
         "05 10 06 08 00 0D 1A 00 06 05 15 00 06 05 23 00 08 04 BE 00 03 04 8B 00 06 03 F1 00 "
         "08 05 3C 00 03 A0 1A"},
        {Boxes({3, 4, 5, 6, 7, 8}), 5,
         "05 10 06 08 00 0D 1A 00 06 04 BE 00 03 04 8B 00 06 03 F1 00 08 05 3C 00 03 04 7B 00 "
         "08 05 E0 00 06 C2 53"},
    };
    for (const auto& c : kCases) {
        // The echo is the frame as spaced hex, so both must equal the same wire string.
        const CustomSetupWrite w = SetupCustomCall(c.ticks, c.address);
        EXPECT_FALSE(w.refusal) << c.wire;
        EXPECT_EQ(w.echo, c.wire);
        EXPECT_EQ(SpacedHex(w.frame), c.wire);
    }
}

// Every size from one to six items: the counts follow n, the items follow box order, the CRC
// closes the frame; and the exchange is recorded as a write of 1 + 2n registers.
TEST(CustomSetupWrite, OneToSixItems)
{
    // There is one set of ticks for each size from one to six, spread over all eight boxes, so
    // each size also tests gaps between ticked boxes.
    const GroupFlags kTicks[] = {
        Boxes({7}),          Boxes({2, 5}),          Boxes({1, 4, 6}),
        Boxes({2, 3, 7, 8}), Boxes({1, 3, 5, 7, 8}), Boxes({2, 3, 4, 5, 6, 7})};
    for (const GroupFlags& ticks : kTicks) {
        const std::size_t n = static_cast<std::size_t>(CountSet(ticks));
        const CustomSetupWrite w = SetupCustomCall(ticks, 247);
        ASSERT_FALSE(w.refusal);
        const Bytes& f = w.frame;
        // The frame holds seven header bytes, the two-byte item count, four bytes per pair and the
        // two CRC bytes. For three items that is 11 + 12 = 23 bytes.
        ASSERT_EQ(f.size(), 11 + 4 * n);
        EXPECT_EQ(f[0], 247);
        EXPECT_EQ(f[1], 16);
        EXPECT_EQ(f[2] << 8 | f[3], 1544);
        EXPECT_EQ(f[4] << 8 | f[5], static_cast<int>(1 + 2 * n));
        // The data byte count is the item count's two bytes plus four per pair, which is twice the
        // register count on the line above.
        EXPECT_EQ(f[6], 2 + 4 * n);
        EXPECT_EQ(f[7] << 8 | f[8], static_cast<int>(n));
        std::size_t k = 0;
        for (std::size_t box = 0; box < 8; ++box) {
            if (!ticks[box])
                continue;
            // k advances only on a ticked box, so the pairs must sit in box order with no slot for
            // an unticked box.
            const std::size_t at = 9 + 4 * k++;
            EXPECT_EQ(f[at] << 8 | f[at + 1], kQuantityGroups[box].sourceRegister);
            EXPECT_EQ(f[at + 2] << 8 | f[at + 3], kQuantityGroups[box].registerCount);
        }
        // The CRC covers every byte before it and is stored low byte first.
        const std::uint16_t crc = ReferenceCrc(Bytes(f.begin(), f.end() - 2));
        EXPECT_EQ(f[f.size() - 2], crc & 0xFF);
        EXPECT_EQ(f[f.size() - 1], crc >> 8);

        // The record is a plain setup write rather than a re-read, and it holds the register count
        // the frame announced.
        EXPECT_EQ(w.sent.kind, 1);
        EXPECT_EQ(w.sent.address, 247);
        EXPECT_EQ(w.sent.function, 16);
        EXPECT_EQ(w.sent.firstRegister, 1544);
        EXPECT_EQ(w.sent.registerCount, 1 + 2 * n);
        EXPECT_FALSE(w.sent.customReread);
    }
}

// With no box ticked or more than six, nothing is built; the refusal text is the only output.
TEST(CustomSetupWrite, RefusesNoneAndMoreThanSix)
{
    const struct {
        GroupFlags ticks;
        const char* message;
    } kCases[] = {
        {Boxes({}), "Please check at least 1 value"},
        {Boxes({1, 2, 3, 4, 5, 6, 7}), "Please only check up to 6"},
        {Boxes({1, 2, 3, 4, 5, 6, 7, 8}), "Please only check up to 6"},
    };
    for (const auto& c : kCases) {
        const CustomSetupWrite w = SetupCustomCall(c.ticks, 5);
        EXPECT_EQ(w.refusal, c.message);
        EXPECT_TRUE(w.frame.empty());
        EXPECT_TRUE(w.echo.empty());
    }
}

// --- Read-back (command 56 and the automatic re-read) --------------------------------------

TEST(CustomSetupReadBack, FlagsAndTicksBecomeTheListedGroups)
{
    // Each reply lists register and count pairs after the 05 03 header. In the gap case, 05 23, 05
    // 3C and 05 E0 are Reverse kWh, Power Factor and Pulse Counts, which are boxes 2, 6 and 8.
    const struct {
        const char* name;
        Bytes reply;
        GroupFlags listed;
    } kCases[] = {
        {"Amps and Pulse Counts", Reply("05 03 08 04 8B 00 06 05 E0 00 06"), Boxes({4, 8})},
        {"one item", Reply("05 03 04 05 15 00 06"), Boxes({1})},
        {"six items",
         Reply("05 03 18 05 15 00 06 05 23 00 08 04 BE 00 03 04 8B 00 06 03 F1 00 "
               "08 05 3C 00 03"),
         Boxes({1, 2, 3, 4, 5, 6})},
        {"the last six",
         Reply("05 03 18 04 BE 00 03 04 8B 00 06 03 F1 00 08 05 3C 00 03 04 7B 00 "
               "08 05 E0 00 06"),
         Boxes({3, 4, 5, 6, 7, 8})},
        {"gaps between groups", Reply("05 03 0C 05 23 00 08 05 3C 00 03 05 E0 00 06"),
         Boxes({2, 6, 8})},
    };
    for (const auto& c : kCases) {
        // A plain 56 outside the second pass sets both flags and ticks to the listed groups, shows
        // the controls and writes no text.
        const CustomCallChanges o = ReadBackCustomSetup(c.reply, ReadBackRequest(), false);
        ASSERT_TRUE(o.groupFlags) << c.name;
        EXPECT_EQ(*o.groupFlags, c.listed) << c.name;
        EXPECT_EQ(o.groupTicks, c.listed) << c.name;
        EXPECT_TRUE(o.showControls) << c.name;
        EXPECT_TRUE(o.endsSecondPass) << c.name;
        EXPECT_FALSE(o.text) << c.name;
    }
}

// After the automatic re-read the ticks and flags follow the meter as after a 56, but the
// window's layout is left as the operator has it.
TEST(CustomSetupReadBack, RereadLeavesTheControlsWhereTheyAre)
{
    const Bytes reply = Reply("05 03 08 04 8B 00 06 05 E0 00 06");
    SentRequest reread = ReadBackRequest();
    reread.customReread = true;
    // A re-read record on its own, or a plain 56 during the second pass, keeps showControls false.
    // Flags and ticks still follow the reply in both.
    for (const auto& [sent, secondPass] :
         {std::pair{reread, false}, std::pair{ReadBackRequest(), true}}) {
        const CustomCallChanges o = ReadBackCustomSetup(reply, sent, secondPass);
        EXPECT_EQ(o.groupFlags, Boxes({4, 8}));
        EXPECT_EQ(o.groupTicks, Boxes({4, 8}));
        EXPECT_FALSE(o.showControls);
        EXPECT_TRUE(o.endsSecondPass);
    }
}

// A reply that does not list a valid setup changes no flag and no tick, and still ends the
// re-read's SecondPass.
TEST(CustomSetupReadBack, FailsOnAnythingButAValidSetup)
{
    // Every reply has a valid CRC, so each case fails on its content alone. In the shifted case
    // the pair 00 06 05 15 puts 00 06 where a register belongs, so it fails as an unknown register
    // even though the bytes of valid pairs are present.
    const struct {
        const char* name;
        Bytes reply;
    } kCases[] = {
        {"no items", Reply("05 03 00")},
        {"seven items", Reply("05 03 1C 05 15 00 06 05 23 00 08 04 BE 00 03 04 8B 00 06 03 F1 00 "
                              "08 05 3C 00 03 04 7B 00 08")},
        {"count not a multiple of four", Reply("05 03 06 05 15 00 06 00 00")},
        {"out of box order", Reply("05 03 08 05 E0 00 06 05 15 00 06")},
        {"a group twice", Reply("05 03 08 05 15 00 06 05 15 00 06")},
        {"unknown register", Reply("05 03 08 05 15 00 06 05 16 00 06")},
        {"fewer bytes than the count", Reply("05 03 08 05 15 00 06")},
        {"more bytes than the count", Reply("05 03 04 05 15 00 06 05 23 00 08")},
        {"exception", Reply("05 83 02")},
        {"another meter", Reply("06 03 04 05 15 00 06")},
        {"another function", Reply("05 04 04 05 15 00 06")},
        {"the counts read as registers", Reply("05 03 08 00 06 05 15 00 06 05 E0")},
        {"empty", {}},
    };
    SentRequest reread = ReadBackRequest();
    reread.customReread = true;
    for (const auto& c : kCases) {
        // Each reply runs once as a plain 56 and once as the re-read, with the second pass set to
        // match the record. Both must fail the same way and still end the second pass.
        for (const SentRequest& sent : {ReadBackRequest(), reread}) {
            const CustomCallChanges o = ReadBackCustomSetup(c.reply, sent, sent.customReread);
            EXPECT_EQ(AsciiOf(o), "Failed") << c.name;
            EXPECT_FALSE(o.groupFlags) << c.name;
            EXPECT_FALSE(o.groupTicks) << c.name;
            EXPECT_FALSE(o.showControls) << c.name;
            EXPECT_TRUE(o.endsSecondPass) << c.name;
        }
    }
}

// --- Combined data (command 57) -------------------------------------------------------------

TEST(CustomDataDecode, KwhAndVoltage)
{
    // The meter's values 123456, 100, 0 (kWh) and 2310, 2300, 2320 (tenths of a volt).
    const Bytes reply = Reply("05 04 12 00 01 E2 40 00 00 00 64 00 00 00 00 09 06 08 FC 09 10");
    // The 0x12 data bytes split into kWh's twelve bytes followed by Voltage's six, and q=10
    // divides the kWh values. The flags come back empty, so the 2000 ms timer and re-read address
    // 5 are what bring them back.
    const CustomCallChanges o = DecodeCustomData(reply, CustomDataRequest(), Boxes({1, 3}), 10);
    EXPECT_EQ(AsciiOf(o), "12345.6 kWh  10 kWh  0 kWh  231.0 Volts  230.0 Volts  232.0 Volts  ");
    EXPECT_EQ(o.groupFlags, Boxes({}));
    EXPECT_EQ(o.startTimer4Ms, 2000);
    EXPECT_EQ(o.rereadAddress, 5);
}

// Each group alone: its values, its divisor and its labels.
TEST(CustomDataDecode, EachGroup)
{
    const struct {
        int box;
        std::int64_t q;
        const char* data;
        const char* line;
    } kCases[] = {
        {1, 100, "00 00 30 39 00 00 00 01 FF FF FF FF", "123.45 kWh  0.01 kWh  42949672.95 kWh  "},
        {2, 1, "00 00 00 07 00 00 00 00 00 00 01 00 80 00 00 00",
         "7 Rev kWh  0 Rev kWh  256 Rev kWh  2147483648 Rev kWh  "},
        {3, 10, "00 05 09 06 FF FF", "0.5 Volts  231.0 Volts  6553.5 Volts  "},
        {4, 10, "00 00 00 0F 00 00 00 00 00 00 27 10", "1.5 Amps  0 Amps  1000 Amps  "},
        {5, 10, "00 00 04 D2 00 00 00 00 FF FF FF FF 00 00 00 01",
         "1234 Watts  0 Watts  4294967295 Watts  1 Watts  "},
        {6, 10, "00 63 FF 9D 00 64", "Cos\xC3\x98: 0.99  Cos\xC3\x98: -0.99  Cos\xC3\x98: 1.00  "},
        {7, 100, "00 00 00 32 00 00 00 00 00 00 27 10 00 00 00 01",
         "0.5 VARs  0 VARs  100 VARs  0.01 VARs  "},
        {8, 10, "00 00 00 0A 00 00 00 00 00 01 00 00", "10 Pulses  0 Pulses  65536 Pulses  "},
    };
    // Values are read unsigned: FF FF FF FF is 4294967295 and 80 00 00 00 is 2147483648. Power
    // Factor is read signed, in hundredths, so FF 9D is -99, shown -0.99. Voltage is always
    // tenths. Here q divides kWh, Amps and VARs, while Watts and Pulses keep their raw counts even
    // with q at 10.
    for (const auto& c : kCases) {
        // The byte count comes from the data's length, so each case lists only its data. The
        // header "05 04 XX " and its terminator fit the 16-byte buffer.
        const std::size_t bytes = HexBytes(c.data).size();
        char header[16];
        std::snprintf(header, sizeof header, "05 04 %02zX ", bytes);
        const Bytes reply = Reply((std::string(header) + c.data).c_str());
        const CustomCallChanges o =
            DecodeCustomData(reply, CustomDataRequest(), Boxes({c.box}), c.q);
        EXPECT_EQ(AsciiOf(o), c.line) << "box " << c.box;
        EXPECT_EQ(o.groupFlags, Boxes({})) << "box " << c.box;
    }
}

// Groups follow one another in box order, each from where the one before it ended.
TEST(CustomDataDecode, SixGroupsInBoxOrder)
{
    // The data bytes add up to 16 + 6 + 12 + 16 + 6 + 16 = 72, the 0x48 count. With q=1 only
    // Voltage and Power Factor are scaled; FF CE reads as -50, shown -0.50.
    const Bytes reply = Reply(
        "05 04 48"
        " 00 00 00 01 00 00 00 02 00 00 00 03"  // Reverse kWh
        " 00 00 00 04"
        " 08 FC 09 06 09 10"                                // Voltage
        " 00 00 00 05 00 00 00 06 00 00 00 07"              // Amps
        " 00 00 00 08 00 00 00 09 00 00 00 0A 00 00 00 0B"  // Watts
        " FF CE 00 00 00 62"                                // Power Factor
        " 00 00 00 0C 00 00 00 0D 00 00 00 0E 00 00 00 0F"  // VARs
    );
    const CustomCallChanges o =
        DecodeCustomData(reply, CustomDataRequest(), Boxes({2, 3, 4, 5, 6, 7}), 1);
    EXPECT_EQ(AsciiOf(o),
              "1 Rev kWh  2 Rev kWh  3 Rev kWh  4 Rev kWh  "
              "230.0 Volts  231.0 Volts  232.0 Volts  "
              "5 Amps  6 Amps  7 Amps  "
              "8 Watts  9 Watts  10 Watts  11 Watts  "
              "Cos\xC3\x98: -0.50  Cos\xC3\x98: 0.00  Cos\xC3\x98: 0.98  "
              "12 VARs  13 VARs  14 VARs  15 VARs  ");
    EXPECT_EQ(o.groupFlags, Boxes({}));
}

// Flags left over beyond six (never from a valid read-back, but the walk must not run past
// what the reply holds): only the first six are read and given up.
TEST(CustomDataDecode, AtMostSixGroups)
{
    // The 12 + 16 + 6 + 12 + 16 + 6 = 68 bytes (count 0x44) fill exactly the first six flagged
    // groups. Flags 7 and 8 are neither read nor cleared, so they come back still set.
    const Bytes reply = Reply(
        "05 04 44"
        " 00 00 00 01 00 00 00 02 00 00 00 03"              // kWh
        " 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07"  // Reverse kWh
        " 09 06 09 06 09 06"                                // Voltage
        " 00 00 00 08 00 00 00 09 00 00 00 0A"              // Amps
        " 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00 0E"  // Watts
        " 00 64 00 64 00 64"                                // Power Factor
    );
    const CustomCallChanges o =
        DecodeCustomData(reply, CustomDataRequest(), Boxes({1, 2, 3, 4, 5, 6, 7, 8}), 1);
    EXPECT_EQ(o.groupFlags, Boxes({7, 8}));
    EXPECT_EQ(AsciiOf(o),
              "1 kWh  2 kWh  3 kWh  4 Rev kWh  5 Rev kWh  6 Rev kWh  7 Rev kWh  "
              "231.0 Volts  231.0 Volts  231.0 Volts  8 Amps  9 Amps  10 Amps  "
              "11 Watts  12 Watts  13 Watts  14 Watts  "
              "Cos\xC3\x98: 1.00  Cos\xC3\x98: 1.00  Cos\xC3\x98: 1.00  ");
}

TEST(CustomDataDecode, NoFlagsAndNoData)
{
    // With nothing flagged and no data, the text is present but empty, and the re-read timer still
    // starts.
    const CustomCallChanges o =
        DecodeCustomData(Reply("05 04 00"), CustomDataRequest(), Boxes({}), 10);
    EXPECT_EQ(AsciiOf(o), "");
    EXPECT_EQ(o.groupFlags, Boxes({}));
    EXPECT_EQ(o.startTimer4Ms, 2000);
}

// A reply that does not fit the flagged groups shows "Failed" and keeps the flags; the re-read
// still follows, since the flags are what needs mending. An exception or another meter's
// reply starts nothing.
TEST(CustomDataDecode, FailsWhenTheReplyDoesNotFit)
{
    // The first three cases have the right shape but data that does not fit the flags. They carry
    // 16 bytes against the 18 that kWh and Voltage need, 18 against kWh's 12, and 6 against none,
    // and they still start the re-read. The last three fail on the reply's shape and start
    // nothing.
    const struct {
        const char* name;
        Bytes reply;
        GroupFlags flags;
        bool reread;
    } kCases[] = {
        {"one value short", Reply("05 04 10 00 01 E2 40 00 00 00 64 00 00 00 00 09 06 08 FC"),
         Boxes({1, 3}), true},
        {"a group more than flagged",
         Reply("05 04 12 00 01 E2 40 00 00 00 64 00 00 00 00 09 06 08 FC 09 10"), Boxes({1}), true},
        {"no flags, data sent", Reply("05 04 06 09 06 08 FC 09 10"), Boxes({}), true},
        {"shorter than its count", Reply("05 04 06 09 06 08 FC"), Boxes({3}), false},
        {"exception", Reply("05 84 02"), Boxes({3}), false},
        {"another meter", Reply("07 04 06 09 06 08 FC 09 10"), Boxes({3}), false},
    };
    for (const auto& c : kCases) {
        const CustomCallChanges o = DecodeCustomData(c.reply, CustomDataRequest(), c.flags, 10);
        EXPECT_EQ(AsciiOf(o), "Failed") << c.name;
        EXPECT_FALSE(o.groupFlags) << c.name;
        EXPECT_EQ(o.startTimer4Ms.has_value(), c.reread) << c.name;
    }
}

TEST(CustomDataDecode, PowerFactorsBeyondOne)
{
    // Power factors are not clamped: 0A BC is 2748, shown 27.48.
    const Bytes reply = Reply("05 04 06 00 63 FF 9D 0A BC");
    const CustomCallChanges o = DecodeCustomData(reply, CustomDataRequest(), Boxes({6}), 10);
    EXPECT_EQ(AsciiOf(o), "Cos\xC3\x98: 0.99  Cos\xC3\x98: -0.99  Cos\xC3\x98: 27.48  ");
}

// --- Automatic re-read ---------------------------------------------------------------------

TEST(CustomSetupReread, RequestAndRecord)
{
    const struct {
        std::uint8_t address;
        const char* wire;
    } kCases[] = {
        {5, "05 03 06 08 00 0C C5 01"},
        {0x2C, nullptr},
        {247, nullptr},
    };
    // Only address 5 is compared with a known wire string. 0x2C and 247 are checked for structure
    // alone: eight bytes, the address first and a valid CRC.
    for (const auto& c : kCases) {
        const CustomSetupReread r = RereadCustomSetup(c.address);
        if (c.wire) {
            EXPECT_EQ(r.echo, c.wire);
        }
        EXPECT_EQ(SpacedHex(r.frame), r.echo);
        ASSERT_EQ(r.frame.size(), 8u);
        EXPECT_EQ(r.frame[0], c.address);
        EXPECT_TRUE(IsValidCrc(r.frame));
        // Function, register and count come back as decimal text for the window's fields, and as
        // numbers in a record that is marked as a re-read.
        EXPECT_EQ(r.function, "3");
        EXPECT_EQ(r.firstRegister, "1544");
        EXPECT_EQ(r.registerCount, "12");
        EXPECT_EQ(r.sent.address, c.address);
        EXPECT_EQ(r.sent.kind, 1);
        EXPECT_EQ(r.sent.function, 3);
        EXPECT_EQ(r.sent.firstRegister, 1544);
        EXPECT_EQ(r.sent.registerCount, 12);
        EXPECT_TRUE(r.sent.customReread);
    }
}

// The cycle: 56 lists the groups, 57 decodes them and gives up their flags, the re-read
// restores them, and the next 57 decodes again. A setup changed in between takes over
// exactly, so the next decode reads the new groups under their own labels.
TEST(CustomCallCycle, ReadBackDecodeRereadDecode)
{
    GroupFlags flags{};
    // Flags change only when an outcome carries them. An outcome without groupFlags leaves them as
    // they were.
    auto apply = [&flags](const CustomCallChanges& o) {
        if (o.groupFlags)
            flags = *o.groupFlags;
    };
    const Bytes data = Reply("05 04 12 00 01 E2 40 00 00 00 64 00 00 00 00 09 06 08 FC 09 10");
    // The read-back lists kWh (05 15) and Voltage (04 BE), which flags boxes 1 and 3.
    apply(ReadBackCustomSetup(Reply("05 03 08 05 15 00 06 04 BE 00 03"), ReadBackRequest(), false));
    const CustomCallChanges first = DecodeCustomData(data, CustomDataRequest(), flags, 10);
    EXPECT_EQ(AsciiOf(first),
              "12345.6 kWh  10 kWh  0 kWh  231.0 Volts  230.0 Volts  232.0 Volts  ");
    // The decode returned empty flags, so from here all flags are clear until the re-read restores
    // them.
    apply(first);
    ASSERT_TRUE(first.rereadAddress);
    const CustomSetupReread reread = RereadCustomSetup(*first.rereadAddress);
    // The re-read's reply is read in the second pass, under the record that RereadCustomSetup
    // built.
    apply(ReadBackCustomSetup(Reply("05 03 08 05 15 00 06 04 BE 00 03"), reread.sent, true));
    EXPECT_EQ(AsciiOf(DecodeCustomData(data, CustomDataRequest(), flags, 10)), AsciiOf(first));

    // The meter now holds Voltage alone: kWh is no longer flagged.
    apply(ReadBackCustomSetup(Reply("05 03 04 04 BE 00 03"), reread.sent, true));
    // The newer read-back lists Voltage alone, so box 1 drops out rather than being merged with
    // the old flags.
    EXPECT_EQ(flags, Boxes({3}));
    EXPECT_EQ(AsciiOf(DecodeCustomData(Reply("05 04 06 09 06 08 FC 09 10"), CustomDataRequest(),
                                       flags, 10)),
              "231.0 Volts  230.0 Volts  232.0 Volts  ");
}

// --- Register list button -------------------------------------------------------------------

TEST(RegisterList, Message)
{
    // The message starts with the number of ticked boxes. Each of the eight boxes then adds one
    // space, followed by its source register in decimal when ticked, so eight unticked boxes give
    // "0" and eight spaces.
    const struct {
        GroupFlags ticks;
        const char* message;
    } kCases[] = {
        {Boxes({}), "0        "},
        {Boxes({1, 3}), "2 1301  1214     "},
        {Boxes({2, 8}), "2  1315      1504"},
        {Boxes({1, 2, 3, 4, 5, 6, 7, 8}), "8 1301 1315 1214 1163 1009 1340 1147 1504"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RegisterListMessage(c.ticks), c.message);
}

}  // namespace
}  // namespace zuv
