/*
 * Decodes the complete data dump frame into the dump window's rows. A fixed table gives each row
 * its caption, first frame byte, length and how its bytes become text. ValueOf turns one entry
 * into text, and DecodeDumpRecord first adds the tail value to the ASCII field, then walks the
 * table in order. Multi-byte fields are read big-endian.
 */
#include "replies/dump_record.h"

#include "replies/value_text.h"
#include "text/numtext.h"

#include <optional>

namespace zuv {

namespace {

enum class Kind {
    Raw,          // the hex digits as they stand
    Address,      // the hex digits, then their value in brackets
    Integer,      // decimal integer text
    Scaled,       // divided by the row's scale
    PowerFactor,  // kind byte, then hundredths: "L0.95", "C1.00", "0.87"
    Clock,
};

// One dump-window row: `row` is the window row written to, not the place in the table, which is
// why 66 follows 61. scale matters only to Scaled rows and is Scale::One by default.
struct Row {
    int row;
    const char* caption;
    int firstByte;  // 0-based frame byte
    int bytes;
    Kind kind;
    Scale scale = Scale::One;
};

using S = Scale;

// clang-format off
constexpr Row kRows[] = {
    {1, "Address", 0, 1, Kind::Address},
    {2, "Model", 3, 2, Kind::Raw},
    {3, "Firmware", 5, 1, Kind::Raw},
    {4, "ZUV Meter Number", 6, 5, Kind::Integer},
    {5, "CT Ratio", 11, 2, Kind::Raw},
    {6, "Total kWh", 13, 4, Kind::Scaled, S::CtRatio},
    {7, "Reactive Energy", 17, 4, Kind::Scaled, S::CtRatio},
    {8, "Reverse kWh Total", 21, 4, Kind::Scaled, S::CtRatio},
    {9, "L1 kWh", 25, 4, Kind::Scaled, S::CtRatio},
    {10, "L2 kWh", 29, 4, Kind::Scaled, S::CtRatio},
    {11, "L3 kWh", 33, 4, Kind::Scaled, S::CtRatio},
    {12, "L1 Reverse kWh", 37, 4, Kind::Scaled, S::CtRatio},
    {13, "L2 Reverse kWh", 41, 4, Kind::Scaled, S::CtRatio},
    {14, "L3 Reverse kWh", 45, 4, Kind::Scaled, S::CtRatio},
    {15, "Resettable kWh", 49, 4, Kind::Scaled, S::CtRatio},
    {16, "Resettable Reverse kWh", 53, 4, Kind::Scaled, S::CtRatio},
    {17, "Tariff 1 kWh", 57, 4, Kind::Scaled, S::CtRatio},
    {18, "Tariff 2 kWh", 61, 4, Kind::Scaled, S::CtRatio},
    {19, "Tariff 3 kWh", 65, 4, Kind::Scaled, S::CtRatio},
    {20, "Tariff 4 kWh", 69, 4, Kind::Scaled, S::CtRatio},
    {21, "Tariff 1 Reverse kWh", 73, 4, Kind::Scaled, S::CtRatio},
    {22, "Tariff 2 Reverse kWh", 77, 4, Kind::Scaled, S::CtRatio},
    {23, "Tariff 3 Reverse kWh", 81, 4, Kind::Scaled, S::CtRatio},
    {24, "Tariff 4 Reverse kWh", 85, 4, Kind::Scaled, S::CtRatio},
    {25, "Max Demand", 89, 4, Kind::Scaled, S::Tenths},
    {26, "Max Demand Period", 93, 1, Kind::Scaled},
    {27, "Volts L1", 94, 2, Kind::Scaled, S::Tenths},
    {28, "Volts L2", 96, 2, Kind::Scaled, S::Tenths},
    {29, "Volts L3", 98, 2, Kind::Scaled, S::Tenths},
    {30, "Amps L1", 100, 4, Kind::Scaled, S::Tenths},
    {31, "Amps L2", 104, 4, Kind::Scaled, S::Tenths},
    {32, "Amps L3", 108, 4, Kind::Scaled, S::Tenths},
    {33, "Watts L1", 112, 4, Kind::Scaled},
    {34, "Watts L2", 116, 4, Kind::Scaled},
    {35, "Watts L3", 120, 4, Kind::Scaled},
    {36, "Watts Total", 124, 4, Kind::Scaled},
    {37, "Reactive Power L1", 128, 4, Kind::Scaled},
    {38, "Reactive Power L2", 132, 4, Kind::Scaled},
    {39, "Reactive Power L3", 136, 4, Kind::Scaled},
    {40, "Reactive Power Total", 140, 4, Kind::Scaled},
    {41, "Frequency", 144, 2, Kind::Scaled, S::Hundredths},
    {42, "Power Factor L1", 146, 3, Kind::PowerFactor},
    {43, "Power Factor L2", 149, 3, Kind::PowerFactor},
    {44, "Power Factor L3", 152, 3, Kind::PowerFactor},
    {45, "Pulse 1 Input Count", 155, 4, Kind::Scaled},
    {46, "Pulse 2 Input Count", 159, 4, Kind::Scaled},
    {47, "Pulse 3 Input Count", 163, 4, Kind::Scaled},
    {48, "Pulse 1 Ratio", 167, 2, Kind::Scaled},
    {49, "Pulse 2 Ratio", 169, 2, Kind::Scaled},
    {50, "Pulse 3 Ratio", 171, 2, Kind::Scaled},
    {51, "Pulse 1 Resettable Raw Count", 173, 4, Kind::Scaled},
    {52, "Pulse 2 Resettable Raw Count", 177, 4, Kind::Scaled},
    {53, "Pulse 3 Resettable Raw Count", 181, 4, Kind::Scaled},
    {54, "Pulse Input States", 185, 1, Kind::Scaled},
    {55, "Auto Reset Demand Period", 186, 1, Kind::Scaled},
    {56, "Resettable kWh Pulse Constant", 187, 2, Kind::Scaled},
    {57, "Current Direction", 189, 1, Kind::Scaled},
    {58, "Error Byte", 190, 1, Kind::Scaled},
    {59, "kWh Decimal Place", 191, 1, Kind::Scaled},
    {60, "Error Flags", 250, 3, Kind::Raw},
    {61, "CRC", 253, 2, Kind::Raw},
    {66, "Date & Time", 192, 7, Kind::Clock},
};
// clang-format on

std::string Digits(const Bytes& reply, int firstByte, int bytes)
{
    return ReplyHexText(
        BytesAt(reply, static_cast<std::size_t>(firstByte), static_cast<std::size_t>(bytes)));
}

// Reads `bytes` bytes from firstByte as one unsigned big-endian number, e.g. bytes 01 2C give 300.
std::uint64_t Number(const Bytes& reply, int firstByte, int bytes)
{
    return BigEndianValue(reply, static_cast<std::size_t>(firstByte),
                          static_cast<std::size_t>(bytes));
}

std::string PowerFactorText(const Bytes& reply, int firstByte)
{
    const auto at = static_cast<std::size_t>(firstByte);
    // A frame too short to hold the kind byte gives no kind, which falls through to the empty
    // prefix.
    const std::optional<std::uint8_t> kind =
        at < reply.size() ? std::optional<std::uint8_t>(reply[at]) : std::nullopt;
    // 0x4C and 0x43 are the ASCII codes of 'L' and 'C', so the prefix repeats the kind byte; any
    // other byte shows no prefix.
    const char* prefix = kind == 0x4C ? "L" : kind == 0x43 ? "C" : "";
    // Unsigned hundredths: the prefix is the only mark beside the number.
    const std::uint64_t magnitude = Number(reply, firstByte + 1, 2);
    // E.g. bytes 4C 00 5F give "L" followed by the hundredths text of 95.
    return prefix + HundredthsText(magnitude);
}

// q reaches only ScaledText, for every Scaled row.
std::string ValueOf(const Row& r, const Bytes& reply, std::int64_t q)
{
    switch (r.kind) {
        case Kind::Raw:
            return Digits(reply, r.firstByte, r.bytes);
        case Kind::Address:
            return Digits(reply, r.firstByte, r.bytes) + " (" +
                   std::to_string(Number(reply, r.firstByte, r.bytes)) + ")";
        case Kind::Integer:
            return std::to_string(Number(reply, r.firstByte, r.bytes));
        case Kind::Scaled:
            return ScaledText(Number(reply, r.firstByte, r.bytes), r.scale, q);
        case Kind::PowerFactor:
            return PowerFactorText(reply, r.firstByte);
        // Reads fixed offsets, not r.firstByte, so it matches row 66 only while that entry keeps
        // 192.
        case Kind::Clock:
            // Year, month, day, then the weekday (not shown), hour, minute, second.
            return ClockText(Number(reply, 192, 1), Number(reply, 193, 1), Number(reply, 194, 1),
                             Number(reply, 196, 1), Number(reply, 197, 1), Number(reply, 198, 1));
    }
    return {};
}

// The five hex digits that start eleven digits before the end of the reply's hex text (its
// first five when it is shorter), as one number. They are counted in the text as shown, so on
// a longer reply the run starts in the middle of a byte.
std::uint64_t TailValue(const Bytes& reply)
{
    // Each byte yields two hex digits, so digit d comes from byte d/2: its high nibble on even d,
    // its low nibble on odd d.
    const std::size_t digits = 2 * reply.size();
    // Example: a 10-byte reply has 20 digits and first = 9, so digits 9 to 13 are taken: the low
    // nibble of byte 4, then bytes 5 and 6 whole.
    const std::size_t first = digits > 11 ? digits - 11 : 0;
    std::uint64_t value = 0;
    // The bound d < digits ends a short run early: a 2-byte reply has 4 digits, and only those
    // four are taken.
    for (std::size_t d = first; d < digits && d < first + 5; ++d) {
        const std::uint8_t byte = reply[d / 2];
        // Five nibbles fill at most 20 bits, so the value cannot overflow.
        value = value << 4 | (d % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
    return value;
}

}  // namespace

void DecodeDumpRecord(const Bytes& reply, const ReaderPart& part, std::int64_t q, ReplyOutcome& out)
{
    // A part without a mask adds none; the tail text is written either way.
    if (part.mask)
        out.common.masks.push_back({Control::ReceivedAscii, part.mask});
    out.common.texts.push_back(
        {Control::ReceivedAscii, NumberText(static_cast<double>(TailValue(reply)))});
    // Rows go out in table order, so row 66 comes last.
    for (const Row& r : kRows) {
        DumpRowChange change{r.row, ValueOf(r, reply, q), r.caption, std::nullopt};
        // Only the meter number row carries a mask; every other row leaves it empty.
        if (r.row == 4)
            change.mask = kMeterNumberMask;
        out.dumpRows.push_back(std::move(change));
    }
    // showDump is set on every call, whatever the frame's length.
    out.showDump = true;
}

}  // namespace zuv
