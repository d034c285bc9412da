/*
 * Feeds a synthetic data dump record through DecodeReply and DecodeDumpRecord and checks the rows
 * the dump window is given. Record writes the body big-endian, field by field at fixed offsets,
 * and passes it to Framed, which brings it to 255 bytes. kRecordRows then lists, for each window
 * row, the caption and the text its field should decode to. The tests cover the full reply path
 * with its port handling, how energies depend on the divisor passed in, and how a power factor's
 * leading byte chooses its letter.
 */
#include "replies/decode_reply.h"
#include "replies/dump_record.h"

#include "reply_support.h"
#include "text/numtext.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuv {
namespace {

using test::AsciiMask;
using test::CommandRequest;
using test::Framed;

// A complete data dump record with a distinct value in every field, CRC included.
Bytes Record()
{
    // 253 body bytes; Framed adds two, as the size check in the first test shows.
    Bytes r(253, 0);
    // Writes value into width bytes at offset at, most significant byte first, keeping only the
    // low 8 × width bits; put(3, 2, 0x1A2B) stores 1A then 2B, shown as Model "1A2B".
    auto put = [&r](std::size_t at, std::size_t width, std::uint64_t value) {
        for (std::size_t i = 0; i < width; ++i)
            r[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    };
    put(0, 3, 0x0504FA);
    put(3, 2, 0x1A2B);
    put(5, 1, 0x21);
    put(6, 5, 12345);
    put(11, 2, 0x0190);
    // Nineteen energies 1111 apart. With a divisor of 10, k = 0 gives 12345 → "1234.5", and k = 5
    // gives 17900 → "1790" with the trailing zero dropped.
    for (std::size_t k = 0; k < 19; ++k)
        put(13 + 4 * k, 4, 12345 + 1111 * k);
    put(89, 4, 2345);
    put(93, 1, 15);
    put(94, 2, 2301);
    put(96, 2, 2312);
    put(98, 2, 2299);
    put(100, 4, 52);
    put(104, 4, 61);
    put(108, 4, 70);
    put(112, 4, 1200);
    // All bits set, shown as Watts L2 "4294967295", so this field is read unsigned.
    put(116, 4, 0xFFFFFFFF);
    put(120, 4, 1000);
    put(124, 4, 3400);
    put(128, 4, 10);
    put(132, 4, 20);
    put(136, 4, 30);
    put(140, 4, 60);
    // Frequency shows 5002 as "50.02", with two decimal places.
    put(144, 2, 5002);
    // Each power factor is a kind byte followed by a two-byte magnitude in hundredths: 0x4C with
    // 0x005F gives "L0.95".
    put(146, 3, 0x4C005F);
    put(149, 3, 0x430064);
    put(152, 3, 0x200057);
    put(155, 4, 100);
    put(159, 4, 200);
    put(163, 4, 300);
    put(167, 2, 1000);
    put(169, 2, 100);
    put(171, 2, 10);
    put(173, 4, 7);
    put(177, 4, 8);
    put(181, 4, 9);
    put(185, 1, 5);
    put(186, 1, 30);
    put(187, 2, 3200);
    put(189, 1, 1);
    put(190, 1, 0);
    put(191, 1, 2);
    put(192, 7, 0x180C1F03090507);  // 24-12-31, weekday 3, 09:05:07
    // Bytes 199 to 248 are filled with 0xEE and appear in no expected row.
    for (std::size_t i = 199; i < 249; ++i)
        r[i] = 0xEE;
    // The last three of these bytes are the Error Flags "0A0B0C".
    put(249, 4, 0xE70A0B0C);
    return Framed(r);
}

struct Row {
    int row;
    const char* caption;
    const char* value;
};

// Rows 62 to 65 have no entry: the decoded list goes straight from CRC at row 61 to the date at
// row 66.
const std::vector<Row> kRecordRows = {
    {1, "Address", "05 (5)"},
    {2, "Model", "1A2B"},
    {3, "Firmware", "21"},
    {4, "ZUV Meter Number", "12345"},
    {5, "CT Ratio", "0190"},
    {6, "Total kWh", "1234.5"},
    {7, "Reactive Energy", "1345.6"},
    {8, "Reverse kWh Total", "1456.7"},
    {9, "L1 kWh", "1567.8"},
    {10, "L2 kWh", "1678.9"},
    {11, "L3 kWh", "1790"},
    {12, "L1 Reverse kWh", "1901.1"},
    {13, "L2 Reverse kWh", "2012.2"},
    {14, "L3 Reverse kWh", "2123.3"},
    {15, "Resettable kWh", "2234.4"},
    {16, "Resettable Reverse kWh", "2345.5"},
    {17, "Tariff 1 kWh", "2456.6"},
    {18, "Tariff 2 kWh", "2567.7"},
    {19, "Tariff 3 kWh", "2678.8"},
    {20, "Tariff 4 kWh", "2789.9"},
    {21, "Tariff 1 Reverse kWh", "2901"},
    {22, "Tariff 2 Reverse kWh", "3012.1"},
    {23, "Tariff 3 Reverse kWh", "3123.2"},
    {24, "Tariff 4 Reverse kWh", "3234.3"},
    {25, "Max Demand", "234.5"},
    {26, "Max Demand Period", "15"},
    {27, "Volts L1", "230.1"},
    {28, "Volts L2", "231.2"},
    {29, "Volts L3", "229.9"},
    {30, "Amps L1", "5.2"},
    {31, "Amps L2", "6.1"},
    {32, "Amps L3", "7"},
    {33, "Watts L1", "1200"},
    {34, "Watts L2", "4294967295"},
    {35, "Watts L3", "1000"},
    {36, "Watts Total", "3400"},
    {37, "Reactive Power L1", "10"},
    {38, "Reactive Power L2", "20"},
    {39, "Reactive Power L3", "30"},
    {40, "Reactive Power Total", "60"},
    {41, "Frequency", "50.02"},
    {42, "Power Factor L1", "L0.95"},
    {43, "Power Factor L2", "C1.00"},
    {44, "Power Factor L3", "0.87"},
    {45, "Pulse 1 Input Count", "100"},
    {46, "Pulse 2 Input Count", "200"},
    {47, "Pulse 3 Input Count", "300"},
    {48, "Pulse 1 Ratio", "1000"},
    {49, "Pulse 2 Ratio", "100"},
    {50, "Pulse 3 Ratio", "10"},
    {51, "Pulse 1 Resettable Raw Count", "7"},
    {52, "Pulse 2 Resettable Raw Count", "8"},
    {53, "Pulse 3 Resettable Raw Count", "9"},
    {54, "Pulse Input States", "5"},
    {55, "Auto Reset Demand Period", "30"},
    {56, "Resettable kWh Pulse Constant", "3200"},
    {57, "Current Direction", "1"},
    {58, "Error Byte", "0"},
    {59, "kWh Decimal Place", "2"},
    {60, "Error Flags", "0A0B0C"},
    {61, "CRC", "DB02"},
    {66, "Date & Time", "12/31/24----09:05:07"},
};

// The request record the reply is decoded against, with kind 5 set on top of CommandRequest's
// fields.
const SentRequest kDumpRequest = [] {
    SentRequest sent = CommandRequest(59, 4, 1800, 125);
    sent.kind = 5;
    return sent;
}();

TEST(DumpRecord, AllRowsInOrderThenTheWindowShown)
{
    const Bytes record = Record();
    ASSERT_EQ(record.size(), 255u);
    const ReplyOutcome out = DecodeReply(record, kDumpRequest, {10, ""}, kDataEventReader);

    // 510 is twice the 255 bytes received.
    EXPECT_EQ(out.common.TextOf(Control::Received)->size(), 510u);
    // (byte 249 mod 16) x 65536 + byte 250 x 256 + byte 251
    EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "461323");
    EXPECT_EQ(AsciiMask(out.common), "####");
    ASSERT_EQ(out.dumpRows.size(), kRecordRows.size());
    for (std::size_t i = 0; i < kRecordRows.size(); ++i) {
        const DumpRowChange& row = out.dumpRows[i];
        EXPECT_EQ(row.row, kRecordRows[i].row);
        EXPECT_EQ(row.caption, kRecordRows[i].caption) << row.row;
        EXPECT_EQ(row.value, kRecordRows[i].value) << row.row;
        // Only the meter number row carries a mask, twelve zeros; every other row leaves the mask
        // unset.
        EXPECT_EQ(row.mask,
                  row.row == 4 ? std::optional<std::string>("000000000000") : std::nullopt)
            << row.row;
    }
    // After the rows, the window is shown and the port is closed after a 100 ms wait.
    EXPECT_TRUE(out.showDump);
    EXPECT_TRUE(out.common.closePort);
    EXPECT_EQ(out.common.waitBeforeCloseMs, 100);
}

TEST(DumpRecord, EnergiesFollowTheDivisor)
{
    const struct {
        std::int64_t q;
        const char* totalKwh;
    } kCases[] = {{1, "12345"}, {10, "1234.5"}, {100, "123.45"}, {0, "Failed"}};
    for (const auto& c : kCases) {
        ReplyOutcome out;
        DecodeDumpRecord(Record(), forms::kDataRecord.dataEvent, c.q, out);
        // dumpRows[5] is row 6, Total kWh; dumpRows[24] is row 25, Max Demand, raw 2345.
        EXPECT_EQ(out.dumpRows[5].value, c.totalKwh) << c.q;
        EXPECT_EQ(out.dumpRows[24].value, "234.5") << "Max Demand is divided by 10 alone";
    }
}

// Only the capital letters mark a power factor's kind.
TEST(DumpRecord, PowerFactorKinds)
{
    // A lower-case 0x6C, a space or a zero gives the bare number. 0xFFFF shows the magnitude is
    // unsigned: 65535 hundredths is "L655.35".
    const struct {
        std::uint8_t kind;
        std::uint16_t magnitude;
        const char* text;
    } kCases[] = {
        {0x4C, 0x005F, "L0.95"}, {0x6C, 0x005F, "0.95"}, {0x43, 0x0064, "C1.00"},
        {0x20, 0x0064, "1.00"},  {0x00, 0x0064, "1.00"}, {0x4C, 0xFFFF, "L655.35"},
    };
    for (const auto& c : kCases) {
        Bytes record = Record();
        // Overwrites bytes 146 to 148, Power Factor L1, which comes out as dumpRows[41], row 42.
        record[146] = c.kind;
        record[147] = static_cast<std::uint8_t>(c.magnitude >> 8);
        record[148] = static_cast<std::uint8_t>(c.magnitude & 0xFF);
        ReplyOutcome out;
        DecodeDumpRecord(record, forms::kDataRecord.dataEvent, 10, out);
        EXPECT_EQ(out.dumpRows[41].value, c.text) << int{c.kind} << " " << c.magnitude;
    }
}

}  // namespace
}  // namespace zuv
