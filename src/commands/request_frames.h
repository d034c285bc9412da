#pragma once

#include "link/frames.h"
#include "link/step_request.h"
#include "text/bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// The texts of the request fields as a command writes them; an absent field is not written
// and keeps what it showed.
struct RequestFields {
    std::optional<std::string> function;       // txtFunction
    std::optional<std::string> firstRegister;  // txtMsg1stAddr
    std::optional<std::string> registerCount;  // txtNumReg
    std::optional<std::string> bytes;          // txtBytes
    std::optional<std::string> values;         // txtValues
    std::optional<std::string> values1;        // txtValues1
};

// A request field's text as a frame field of `bits` bits (8, 16 or 32): the lenient numeric
// conversion, truncated toward zero, low bits kept in two's complement. A number beyond the
// signed 32-bit range (64-bit for a 32-bit field) gives 0.
std::uint32_t FieldNumber(const std::string& text, int bits);

// The request of kind 1 to 4 or 6 (CommandType) to `address` from the request fields: its frame
// with the CRC, echoed in full, and its record. `lcdCodes` are the item codes of kind 6. Any
// other kind has no frame: empty.
StepRequest CommandFrame(int kind, std::uint8_t address, const RequestFields& fields,
                         const Bytes& lcdCodes = {});

// The date-and-time write (kind 7) but for the clock: its first date-and-time byte from
// `leadText`; the other seven are stamped as it goes out.
ModbusPoll5 DateTimeFrame(std::uint8_t address, const RequestFields& fields,
                          const std::string& leadText);

// The date-and-time frame with `clockTexts` (year, month, day, day of week, hour, minute,
// second) as its last seven date-and-time bytes, CRC included.
Bytes StampClock(ModbusPoll5 frame, const std::array<std::string, 7>& clockTexts);

// The complete data dump read: function 4, 125 registers from `firstRegister`.
StepRequest DumpFrame(std::uint8_t address, const std::string& firstRegister);

}  // namespace zuv
