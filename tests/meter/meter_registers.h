#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

namespace meter {

constexpr int kRegisterCount = 65536;

// Registers with a meaning of their own on the meter's side.
constexpr int kPasswordRegister = 1520;     // unlock: the 32-bit password
constexpr int kNewPasswordRegister = 1522;  // write-only: the next password
constexpr int kCustomRegister = 1544;       // custom call: setup (holding) and data (input)
constexpr int kLcdItemsRegister = 1546;     // write-only: 48 display item codes
constexpr int kDateTimeRegister = 1556;     // 8 bytes: spare, year, month, day, weekday, h, m, s
constexpr int kCtRatioRegister = 1603;
constexpr int kProtocolRegister = 1529;        // write-only: 0 leaves Modbus
constexpr int kWarmResetRegister = 1534;       // write-only: 0 restarts
constexpr int kPasswordSwitchRegister = 1528;  // 0 writes need the password, 1 they do not
constexpr int kAddressRegister = 1652;         // write-only: the meter's Modbus address
constexpr int kDumpRegister = 1800;            // 125 input registers, the complete data record
constexpr int kDumpRegisterCount = 125;

// The meter's two register tables (libmodbus's, indexed by register number) and which of
// their registers exist. Reading a register that does not exist, or writing one that is not
// writable, is refused with an exception, as a meter does.
struct RegisterTables {
    std::uint16_t* holding;
    std::uint16_t* input;
    std::bitset<kRegisterCount>* holdingKnown;
    std::bitset<kRegisterCount>* inputKnown;
    std::bitset<kRegisterCount>* writable;  // holding registers an ordinary write may change
};

// A running three-phase meter: about 230 V, 16 A and 0.98 lagging per line, 50 Hz,
// 123456 kWh in total, a clock, relays, pulse inputs and the settings the commands read.
void FillRunningMeter(const RegisterTables& tables);

// Copies the values that the complete data record repeats (energies, voltages, clock...)
// from their own registers into registers 1800 to 1924, so the record always agrees with
// the single reads. The record's other bytes (model, tariffs, error flags...) stay as set.
void RefreshDumpRecord(const std::uint16_t* holding, std::uint16_t* input);

// The exception code with which the meter refuses an ordinary write of `values` from
// register `first` on, or nothing when it takes it.
std::optional<int> WriteRefusal(const RegisterTables& tables, int first,
                                const std::vector<std::uint16_t>& values);

}  // namespace meter
