#pragma once

#include "text/bytes.h"
#include "link/crc.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuv {

// Request frame structures. Fields hold their values natively; StringValue(true) gives the
// bytes in stored (little-endian) order, StringValue(false) the wire order, where every
// multi-byte field goes out most significant byte first and the CRC field, which holds the
// value of AddCrc, goes out CRC low byte first. A default-constructed frame is all zeros.

// Read request (function 3 or 4), 8 bytes.
struct ModbusPoll {
    static constexpr std::size_t kSize = 8;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint16_t CRC = 0;

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;
};

// Write of one 16-bit register, 11 bytes.
struct ModbusPoll1 {
    static constexpr std::size_t kSize = 11;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t Value = 0;
    std::uint16_t CRC = 0;

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;
};

// Write of one 32-bit value over two registers, 13 bytes.
struct ModbusPoll2 {
    static constexpr std::size_t kSize = 13;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint32_t Value = 0;
    std::uint16_t CRC = 0;

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;
};

// Write of the date and time, eight single bytes, 17 bytes.
struct ModbusPoll5 {
    static constexpr std::size_t kSize = 17;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::array<std::uint8_t, 8> DateTime{};
    std::uint16_t CRC = 0;

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;
};

// Relay switching with a time, 13 bytes.
struct ModbusPoll6 {
    static constexpr std::size_t kSize = 13;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t State = 0;
    std::uint16_t Seconds = 0;
    std::uint16_t CRC = 0;

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;
};

// Write of the LCD display item codes, a 48-byte field, 57 bytes.
struct ModbusPoll7 {
    static constexpr std::size_t kSize = 57;
    static constexpr std::size_t kValuesSize = 48;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t CRC = 0;

    // The stored bytes before the first zero byte.
    Bytes Values() const;
    // Stores the first 48 bytes of `values` and zeros after them; bytes beyond 48 are dropped.
    void SetValues(const Bytes& values);

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;

private:
    std::array<std::uint8_t, kValuesSize> values_{};
};

// One quantity group of the custom call: its source register and register count.
struct ItemPair {
    std::uint16_t SourceRegister = 0;
    std::uint16_t RegisterCount = 0;
};

// Custom-call setup write with N item pairs (1..6), 11 + 4N bytes.
template <std::size_t N>
struct ModbusPollA {
    static_assert(N >= 1 && N <= 6, "the custom call holds 1 to 6 items");
    static constexpr std::size_t kSize = 11 + 4 * N;
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t ItemCount = 0;
    std::array<ItemPair, N> Items{};
    std::uint16_t CRC = 0;

    void EndianSwap();
    Bytes StringValue(bool littleEndian) const;
};

using ModbusPollA1 = ModbusPollA<1>;
using ModbusPollA2 = ModbusPollA<2>;
using ModbusPollA3 = ModbusPollA<3>;
using ModbusPollA4 = ModbusPollA<4>;
using ModbusPollA5 = ModbusPollA<5>;
using ModbusPollA6 = ModbusPollA<6>;

extern template struct ModbusPollA<1>;
extern template struct ModbusPollA<2>;
extern template struct ModbusPollA<3>;
extern template struct ModbusPollA<4>;
extern template struct ModbusPollA<5>;
extern template struct ModbusPollA<6>;

// Serialises a filled frame, stores its CRC and returns the finished frame in wire order.
template <class Frame>
Bytes BuildRequest(Frame& frame, CrcTable& crcTable)
{
    Bytes buffer = frame.StringValue(false);
    frame.CRC = AddCrc(buffer, crcTable);
    return frame.StringValue(false);
}

template <class Frame>
Bytes BuildRequest(Frame& frame)
{
    Bytes buffer = frame.StringValue(false);
    frame.CRC = AddCrc(buffer);
    return frame.StringValue(false);
}

}  // namespace zuv
