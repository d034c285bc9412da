/*
 * Computes the CRC-16/MODBUS checksum with a most-significant-bit-first table on 0x8005. Each byte
 * is bit-reversed before the table loop and the 16-bit result is reversed after it, the reversals
 * done on text digits through BitText, reflect and the "&b" parse. With a start value of 0xFFFF,
 * this matches the usual reflected form of the algorithm. AddCrc and IsValidCrc apply it to
 * outgoing frames and incoming replies.
 */
#include "link/crc.h"

#include "text/numtext.h"

#include <cstddef>

namespace zuv {
namespace {

// Left(text, count) and Right(text, count) of the byte-string text services.
std::string Left(const std::string& text, std::int64_t count)
{
    if (count <= 0)
        return {};
    return text.substr(0, static_cast<std::size_t>(count));
}

std::string Right(const std::string& text, std::int64_t count)
{
    if (count <= 0)
        return {};
    const auto size = static_cast<std::int64_t>(text.size());
    return count >= size ? text : text.substr(static_cast<std::size_t>(size - count));
}

// A bit text read back as a number, as the "&b" parse gives it.
std::int64_t BitValue(const std::string& bits)
{
    return static_cast<std::int64_t>(Val("&b" + bits));
}

}  // namespace

std::string BitText(std::uint64_t value)
{
    if (value == 0)
        return "0";
    std::string bits;
    for (; value != 0; value >>= 1)
        bits.insert(bits.begin(), (value & 1) != 0 ? '1' : '0');
    return bits;
}

void table(std::int64_t polynomial, CrcTable& crcTable)
{
    for (std::int64_t i = 0; i <= 255; ++i) {
        // The index goes into the high byte of a 16-bit register, followed by eight shifts, each
        // XORing in the polynomial when bit 15 is set. Bits pushed above 16 never reach the test
        // and are masked off at the end. For i = 1 the single bit reaches 0x8000 after seven
        // shifts, and the eighth gives 0x10000 ^ 0x8005, stored as 0x8005.
        std::int64_t v = i * 256;
        for (int bit = 0; bit < 8; ++bit) {
            v = (v & 0x8000) != 0 ? (v * 2) ^ polynomial : v * 2;
        }
        crcTable[static_cast<std::size_t>(i)] = v & 0xFFFF;
    }
}

std::string fill(const std::string& text, std::int64_t count)
{
    std::string result;
    for (std::int64_t i = 0; i < count; ++i)
        result += text;
    return result;
}

std::string reflect(const std::string& bits, std::int64_t width)
{
    const std::string zeros = fill("0", width - 1);
    // For "110" at width 8, padded is "00000110", and the loop takes its last digit, then its
    // second-last and so on, giving "01100000". Input longer than width loses its leading digits,
    // since Left then yields nothing.
    const std::string padded = Left(zeros, width - static_cast<std::int64_t>(bits.size())) + bits;
    std::string mirrored;
    for (std::int64_t i = 1; i <= width; ++i)
        mirrored += Left(Right(padded, i), 1);
    return mirrored;
}

namespace {

// Built once, on first use, and never written again.
const CrcTable& ModbusTable()
{
    static const CrcTable built = [] {
        CrcTable t{};
        table(0x8005, t);
        return t;
    }();
    return built;
}

}  // namespace

std::int64_t crc16(const Bytes& bytes)
{
    const CrcTable& crcTable = ModbusTable();

    Bytes mirrored;
    mirrored.reserve(bytes.size());
    for (std::uint8_t byte : bytes) {
        mirrored.push_back(static_cast<std::uint8_t>(BitValue(reflect(BitText(byte), 8))));
    }

    std::int64_t crc = 0xFFFF;
    for (std::uint8_t c : mirrored) {
        // The register's high byte XORed with the next byte picks the table entry. An empty input
        // leaves the register at 0xFFFF.
        const std::int64_t index = ((crc / 256) ^ c) & 0xFF;
        crc = (crcTable[static_cast<std::size_t>(index)] ^ (crc * 256)) & 0xFFFF;
    }

    return BitValue(reflect(BitText(static_cast<std::uint64_t>(crc)), 16));  // no final XOR
}

std::uint16_t AddCrc(Bytes& frame)
{
    frame.resize(frame.size() >= 2 ? frame.size() - 2 : 0);
    const auto crc = static_cast<std::uint16_t>(crc16(frame));
    // A frame of fewer than two bytes becomes empty. A CRC of 0x1234 comes back as 0x3412.
    return static_cast<std::uint16_t>(((crc & 0xFF) << 8) | (crc >> 8));
}

bool IsValidCrc(const Bytes& reply)
{
    if (reply.size() <= 2)
        return false;
    const Bytes covered(reply.begin(), reply.end() - 2);
    const std::int64_t crc = crc16(covered);
    return reply[reply.size() - 2] == (crc & 0xFF) && reply[reply.size() - 1] == (crc >> 8);
}

}  // namespace zuv
