#pragma once

#include "text/bytes.h"

#include <cstdint>

namespace zuv::test {

// Straightforward bitwise CRC-16/MODBUS, written apart from the tool's table-driven one.
inline std::uint16_t ReferenceCrc(const Bytes& bytes)
{
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// Bytes from a text of spaced hex pairs, "05 03 06".
inline Bytes HexBytes(const char* text)
{
    Bytes bytes;
    unsigned value = 0;
    int digits = 0;
    for (const char* p = text;; ++p) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) {
            value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            ++digits;
        } else if (digits > 0) {
            bytes.push_back(static_cast<std::uint8_t>(value));
            value = 0;
            digits = 0;
        }
        if (c == '\0')
            break;
    }
    return bytes;
}

// `frame` followed by its CRC, low byte first: a frame as a meter sends it.
inline Bytes WithCrc(const Bytes& frame)
{
    Bytes bytes = frame;
    const std::uint16_t crc = ReferenceCrc(frame);
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    return bytes;
}

// The bytes of `text` followed by their CRC, low byte first.
inline Bytes WithCrc(const char* text)
{
    return WithCrc(HexBytes(text));
}

}  // namespace zuv::test
