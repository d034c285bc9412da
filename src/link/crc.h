#pragma once

#include "text/bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace zuv {

// Most-significant-bit-first CRC-16 lookup table, indices 0..255.
using CrcTable = std::array<std::int64_t, 256>;

// Base-2 digits of value, most significant first, no leading zeros ("0" for 0).
std::string BitText(std::uint64_t value);

// Fills every entry of `table` for the generator `polynomial` (0x8005 for CRC-16/MODBUS).
void table(std::int64_t polynomial, CrcTable& table);

// The last `width` digits of `bits` (left-filled with zeros) in reverse order.
std::string reflect(const std::string& bits, std::int64_t width);

// `text` repeated `count` times; empty when count < 1.
std::string fill(const std::string& text, std::int64_t count);

// CRC-16/MODBUS of `bytes`, 0..0xFFFF, on a table built once for the polynomial 0x8005.
std::int64_t crc16(const Bytes& bytes);

// Drops the last two bytes of `frame` (its zero CRC field) and returns the CRC of the rest with
// its two bytes exchanged, ready to be stored in a frame's native-order CRC field.
std::uint16_t AddCrc(Bytes& frame);

// True when `reply` holds more than two bytes and ends with the CRC of the bytes before,
// low byte first. `reply` is not changed.
bool IsValidCrc(const Bytes& reply);

}  // namespace zuv
