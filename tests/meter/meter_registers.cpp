#include "meter/meter_registers.h"

#include <ctime>
#include <initializer_list>
#include <modbus/modbus.h>

namespace meter {
namespace {

constexpr int kDumpBytes = 2 * kDumpRegisterCount;

void Put32(std::uint16_t* table, int reg, std::uint32_t value)
{
    table[reg] = static_cast<std::uint16_t>(value >> 16);
    table[reg + 1] = static_cast<std::uint16_t>(value & 0xFFFF);
}

// The meter numbers the days of the week from Sunday, 1, to Saturday, 7.
int SundayFirstWeekday(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    std::mktime(&date);
    return date.tm_wday + 1;
}

void Mark(std::bitset<kRegisterCount>& known, int first, int count)
{
    for (int reg = first; reg < first + count; ++reg)
        known.set(static_cast<std::size_t>(reg));
}

// The record as bytes: data byte d is the high (even d) or low (odd d) byte of register
// 1800 + d / 2.
using Record = std::vector<std::uint8_t>;

Record ReadRecord(const std::uint16_t* input)
{
    Record record(kDumpBytes);
    for (int i = 0; i < kDumpRegisterCount; ++i) {
        record[2 * i] = static_cast<std::uint8_t>(input[kDumpRegister + i] >> 8);
        record[2 * i + 1] = static_cast<std::uint8_t>(input[kDumpRegister + i] & 0xFF);
    }
    return record;
}

void WriteRecord(const Record& record, std::uint16_t* input)
{
    for (int i = 0; i < kDumpRegisterCount; ++i)
        input[kDumpRegister + i] =
            static_cast<std::uint16_t>(record[2 * i] << 8 | record[2 * i + 1]);
}

// Puts the low `size` bytes of value at data byte `at`, most significant first.
void PutBytes(Record& record, int at, int size, std::uint64_t value)
{
    for (int i = size - 1; i >= 0; --i) {
        record[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

std::uint32_t Get32(const std::uint16_t* table, int reg)
{
    return std::uint32_t{table[reg]} << 16 | table[reg + 1];
}

// A power factor in the record: 'L' lagging or 'C' leading, or a blank at unity, then the
// magnitude in hundredths.
void PutPowerFactor(Record& record, int at, std::uint16_t reg)
{
    const int value = static_cast<std::int16_t>(reg);
    const int magnitude = value < 0 ? -value : value;
    const std::uint8_t indicator = magnitude == 100 || value == 0 ? ' ' : value > 0 ? 'L' : 'C';
    record[static_cast<std::size_t>(at)] = indicator;
    PutBytes(record, at + 1, 2, static_cast<std::uint64_t>(magnitude));
}

// Record bytes that repeat no register of their own: model, tariffs, raw pulse counts,
// constants and error flags.
void PutRecordOwnBytes(std::uint16_t* input)
{
    Record record(kDumpBytes);
    PutBytes(record, 0, 2, 0x0A21);  // model
    const std::uint32_t tariffs[] = {61728, 37037, 24691, 0};
    const std::uint32_t reverseTariffs[] = {20, 10, 6, 0};
    for (int i = 0; i < 4; ++i) {
        PutBytes(record, 54 + 4 * i, 4, tariffs[i]);
        PutBytes(record, 70 + 4 * i, 4, reverseTariffs[i]);
    }
    const std::uint32_t rawCounts[] = {152, 0, 3881};
    for (int i = 0; i < 3; ++i)
        PutBytes(record, 170 + 4 * i, 4, rawCounts[i]);
    PutBytes(record, 184, 2, 1000);  // resettable kWh pulse constant
    PutBytes(record, 188, 1, 1);     // kWh decimal place
    WriteRecord(record, input);
}

}  // namespace

void FillRunningMeter(const RegisterTables& t)
{
    std::uint16_t* in = t.input;
    std::uint16_t* hold = t.holding;

    // Input registers: measurements.
    Mark(*t.inputKnown, 1, 2);  // what the Ping-All reads; only the answering address matters
    Put32(in, 1009, 11146);     // watts: total, L1, L2, L3
    Put32(in, 1011, 3690);
    Put32(in, 1013, 3522);
    Put32(in, 1015, 3934);
    Mark(*t.inputKnown, 1009, 8);
    in[1033] = 5002;  // 50.02 Hz
    Mark(*t.inputKnown, 1033, 1);
    Put32(in, 1147, 2192);  // VARs: total, L1, L2, L3
    Put32(in, 1149, 749);
    Put32(in, 1151, 883);
    Put32(in, 1153, 560);
    Mark(*t.inputKnown, 1147, 8);
    Put32(in, 1163, 163);  // amps x10
    Put32(in, 1165, 158);
    Put32(in, 1167, 171);
    Mark(*t.inputKnown, 1163, 6);
    Put32(in, 1205, 123456);  // total kWh
    Mark(*t.inputKnown, 1205, 2);
    in[1214] = 2310;  // volts x10
    in[1215] = 2298;
    in[1216] = 2324;
    Mark(*t.inputKnown, 1214, 3);
    Put32(in, 1301, 41200);  // kWh per line
    Put32(in, 1303, 40950);
    Put32(in, 1305, 41306);
    Put32(in, 1315, 36);  // reverse kWh: total, L1, L2, L3
    Put32(in, 1317, 12);
    Put32(in, 1319, 11);
    Put32(in, 1321, 13);
    Put32(in, 1323, 15432);  // total reactive kWh
    Mark(*t.inputKnown, 1301, 24);
    in[1340] = 98;  // power factor x100, negative when leading
    in[1341] = 97;
    in[1342] = 99;
    Mark(*t.inputKnown, 1340, 3);
    in[1500] = 0x0002;  // pulse inputs' state: input 2 closed
    Mark(*t.inputKnown, 1500, 1);
    Put32(in, 1504, 1520);  // pulse counts
    Put32(in, 1506, 0);
    Put32(in, 1508, 38811);
    Mark(*t.inputKnown, 1504, 6);
    in[1530] = 0x0000;  // meter number 201234567, 48 bits
    Put32(in, 1531, 201234567);
    Mark(*t.inputKnown, 1530, 3);
    in[1548] = 312;  // 31.2 degrees C
    Mark(*t.inputKnown, 1548, 1);
    in[1708] = 0x0105;  // firmware version
    Mark(*t.inputKnown, 1708, 1);

    // Holding registers: counters that can be zeroed, and settings.
    Put32(hold, 1173, 142);       // maximum demand x10
    Put32(hold, 1201, 23456789);  // resettable kWh x10000
    Put32(hold, 1313, 8);         // resettable reverse kWh
    hold[1501] = 1000;            // pulse input ratios
    hold[1502] = 100;
    hold[1503] = 1;
    hold[1516] = 0;  // relay 1 off, indefinitely
    hold[1517] = 0;
    hold[1518] = 1;  // relay 2 on, indefinitely
    hold[1519] = 0;
    hold[1526] = 5;  // 9600 bit/s
    hold[1527] = 0;  // reply delay, ms
    hold[kPasswordSwitchRegister] = 0;
    Put32(hold, 1540, 1001);     // user data
    Put32(hold, 1550, 7891234);  // resettable kWh per line x10000
    Put32(hold, 1552, 7765432);
    Put32(hold, 1554, 7800123);
    hold[1556] = 0x001A;  // spare, 2026; December 12; Saturday (7), 14 h; 30 min 00 s
    hold[1557] = 0x0C0C;
    hold[1558] = 0x070E;
    hold[1559] = 0x1E00;
    hold[1610] = 2;  // demand period: 30 minutes
    for (auto [first, count] : {std::pair{1173, 2},
                                {1201, 2},
                                {1313, 2},
                                {1501, 3},
                                {1516, 4},
                                {1526, 3},
                                {1540, 2},
                                {1550, 6},
                                {1556, 4},
                                {1603, 1},
                                {1610, 1}}) {
        Mark(*t.holdingKnown, first, count);
        Mark(*t.writable, first, count);
    }

    PutRecordOwnBytes(in);
    Mark(*t.inputKnown, kDumpRegister, kDumpRegisterCount);
    RefreshDumpRecord(t.holding, t.input);
}

void RefreshDumpRecord(const std::uint16_t* hold, std::uint16_t* in)
{
    Record record = ReadRecord(in);

    PutBytes(record, 2, 1, in[1708] & 0xFF);
    PutBytes(record, 3, 5, (std::uint64_t{in[1530]} << 32 | Get32(in, 1531)) & 0xFFFFFFFFFFull);
    PutBytes(record, 8, 2, hold[kCtRatioRegister]);
    // Four-byte values, in record order, from the registers that hold them on their own.
    const struct {
        int at;
        const std::uint16_t* table;
        int reg;
    } kWide[] = {
        {10, in, 1205},   {14, in, 1323},   {18, in, 1315},  {22, in, 1301},  {26, in, 1303},
        {30, in, 1305},   {34, in, 1317},   {38, in, 1319},  {42, in, 1321},  {46, hold, 1201},
        {50, hold, 1313}, {86, hold, 1173}, {97, in, 1163},  {101, in, 1165}, {105, in, 1167},
        {109, in, 1011},  {113, in, 1013},  {117, in, 1015}, {121, in, 1009}, {125, in, 1149},
        {129, in, 1151},  {133, in, 1153},  {137, in, 1147}, {152, in, 1504}, {156, in, 1506},
        {160, in, 1508},
    };
    for (const auto& w : kWide)
        PutBytes(record, w.at, 4, Get32(w.table, w.reg));
    PutBytes(record, 90, 1, hold[1610] & 0xFF);
    for (int line = 0; line < 3; ++line) {
        PutBytes(record, 91 + 2 * line, 2, in[1214 + line]);
        PutPowerFactor(record, 143 + 3 * line, in[1340 + line]);
        PutBytes(record, 164 + 2 * line, 2, hold[1501 + line]);
    }
    PutBytes(record, 141, 2, in[1033]);
    PutBytes(record, 182, 1, in[1500] & 0xFF);
    // The clock: year, month, day, weekday, hour, minute, second.
    for (int i = 0; i < 7; ++i) {
        const int byte = i + 1;  // byte 0 of the clock registers is the spare
        const std::uint16_t reg = hold[kDateTimeRegister + byte / 2];
        PutBytes(record, 189 + i, 1, byte % 2 == 0 ? reg >> 8 : reg & 0xFF);
    }
    WriteRecord(record, in);
}

std::optional<int> WriteRefusal(const RegisterTables& t, int first,
                                const std::vector<std::uint16_t>& values)
{
    const int count = static_cast<int>(values.size());
    for (int reg = first; reg < first + count; ++reg) {
        if (reg >= kRegisterCount || !t.writable->test(static_cast<std::size_t>(reg)))
            return MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS;
    }
    if (first == kDateTimeRegister) {
        if (count != 4)
            return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
        const int year = 2000 + (values[0] & 0xFF);
        const int month = values[1] >> 8, day = values[1] & 0xFF;
        const int weekday = values[2] >> 8;
        const int hour = values[2] & 0xFF, minute = values[3] >> 8, second = values[3] & 0xFF;
        const bool valid = month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 &&
                           minute < 60 && second < 60 &&
                           weekday == SundayFirstWeekday(year, month, day);
        return valid ? std::nullopt : std::optional<int>(MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    }
    for (int i = 0; i < count; ++i) {
        const int reg = first + i;
        const int v = values[static_cast<std::size_t>(i)];
        bool valid = true;
        if (reg == 1173 || reg == 1174 || reg == 1201 || reg == 1202 || reg == 1313 ||
            reg == 1314 || (reg >= 1550 && reg <= 1555))
            valid = v == 0;  // counters can only be zeroed
        else if (reg >= 1501 && reg <= 1503)
            valid = v >= 1 && v <= 9999;
        else if (reg == 1516 || reg == 1518)
            valid = v <= 1;
        else if (reg == 1526)
            valid = v <= 7;
        else if (reg == 1527)
            valid = v <= 999;
        else if (reg == kPasswordSwitchRegister)
            valid = v <= 1;
        else if (reg == kCtRatioRegister)
            valid = v != 0;
        else if (reg == 1610)
            valid = v == 1 || v == 2 || v == 4;
        if (!valid)
            return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    return std::nullopt;
}

}  // namespace meter
