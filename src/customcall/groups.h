#pragma once

#include "link/value_scale.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuv {

// One flag or tick per quantity group, in check-box order.
using GroupFlags = std::array<bool, 8>;

// One of the eight quantity groups the meter can deliver in the combined custom-data reply.
struct QuantityGroup {
    const char* caption;           // of its box in CheckBoxValues
    std::uint16_t sourceRegister;  // first meter register, as written into the setup
    std::uint16_t registerCount;
    int bytesPerValue;  // of one value in the combined reply: 4 or 2
    Scale scale;
    const char* mask;    // "": the default number text; else the decimals after its point
    bool signed16;       // the low 16 bits read as two's complement
    const char* before;  // text before the first value
    const char* after;   // text after every value but the last
    const char* afterLast;
};

// The groups in box order: index 0 is box 1.
inline constexpr std::array<QuantityGroup, 8> kQuantityGroups = {{
    {"kWh", 1301, 6, 4, Scale::CtRatio, "", false, "", " kWh  ", " kWh  "},
    {"Reverse kWh", 1315, 8, 4, Scale::CtRatio, "", false, "", " Rev kWh  ", " Rev kWh  "},
    {"Voltage", 1214, 3, 2, Scale::Tenths, "x00.0", false, "", " Volts  ", " Volts  "},
    {"Amps", 1163, 6, 4, Scale::CtRatio, "", false, "", " Amps  ", " Amps  "},
    {"Watts", 1009, 8, 4, Scale::One, "", false, "", " Watts  ", " Watts  "},
    {"Power Factor", 1340, 3, 2, Scale::Hundredths, "0.00", true,
     "Cos\xC3\x98: ", "  Cos\xC3\x98: ", "  "},
    {"VARs", 1147, 8, 4, Scale::CtRatio, "", false, "", " VARs  ", " VARs  "},
    {"Pulse Counts", 1504, 6, 4, Scale::One, "", false, "", " Pulses  ", " Pulses  "},
}};

// The custom setup lives here: item count, then a (source register, count) pair per item.
inline constexpr std::uint16_t kCustomCallRegister = 1544;
inline constexpr std::size_t kMaxCustomItems = 6;

// Index of the group whose source register is `sourceRegister`, or -1.
int GroupOfRegister(std::uint16_t sourceRegister);

// How many entries are set.
int CountSet(const GroupFlags& flags);

}  // namespace zuv
