#pragma once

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

// The frame of request kind 1 to 4, 6 or 7 (CommandType) from the request fields, CRC
// included. `lcdCodes` are the item codes of kind 6; `dateTime` the eight texts of the
// date-and-time bytes of kind 7. Any other kind has no frame: empty.
Bytes BuildCommandFrame(int kind, std::uint8_t address, const RequestFields& fields,
                        const Bytes& lcdCodes = {},
                        const std::array<std::string, 8>& dateTime = {});

// The complete data dump read: function 4, 125 registers from `firstRegister`.
Bytes BuildDumpFrame(std::uint8_t address, const std::string& firstRegister);

}  // namespace zuv
