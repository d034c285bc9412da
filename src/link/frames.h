#pragma once

#include "text/bytes.h"
#include "link/crc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zuv {

// Request frame structures. Fields hold their values natively; StringValue(true) gives the
// bytes in stored (little-endian) order, StringValue(false) the wire order, where every
// multi-byte field goes out most significant byte first and the CRC field, which holds the
// value of AddCrc, goes out CRC low byte first. A default-constructed frame is all zeros.
//
// Each frame lists its fields once, in wire order, in a static `Fields(frame, visit)`;
// EndianSwap and StringValue below serve every frame from that one list.

namespace frame_detail {

inline void Swap(std::uint8_t&) {}
inline void Swap(std::uint16_t& v)
{
    v = static_cast<std::uint16_t>((v >> 8) | (v << 8));
}
inline void Swap(std::uint32_t& v)
{
    v = ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8) |
        ((v & 0xFF000000u) >> 24);
}
// Byte fields go out as stored.
template <std::size_t N>
void Swap(std::array<std::uint8_t, N>&)
{
}

// Appends a field in stored (little-endian) order.
template <class Int, std::enable_if_t<std::is_integral<Int>::value, int> = 0>
void Put(Bytes& out, Int v)
{
    for (std::size_t i = 0; i < sizeof(Int); ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
template <std::size_t N>
void Put(Bytes& out, const std::array<std::uint8_t, N>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace frame_detail

// The operations every frame shares, written once for all of them.
template <class Frame>
struct WireFrame {
    // Reverses the byte order of every multi-byte field in place.
    void EndianSwap()
    {
        Frame::Fields(static_cast<Frame&>(*this), [](auto& field) { frame_detail::Swap(field); });
    }

    // The frame's bytes as stored (true) or in wire order (false); the frame is not changed.
    Bytes StringValue(bool littleEndian) const
    {
        if (!littleEndian) {
            Frame copy = static_cast<const Frame&>(*this);
            copy.EndianSwap();
            return copy.StringValue(true);
        }
        Bytes out;
        Frame::Fields(static_cast<const Frame&>(*this),
                      [&out](const auto& field) { frame_detail::Put(out, field); });
        return out;
    }
};

// Read request (function 3 or 4), 8 bytes.
struct ModbusPoll : WireFrame<ModbusPoll> {
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint16_t CRC = 0;

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.CRC);
    }
};

// Write of one 16-bit register, 11 bytes.
struct ModbusPoll1 : WireFrame<ModbusPoll1> {
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t Value = 0;
    std::uint16_t CRC = 0;

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.ByteCount),
            v(f.Value), v(f.CRC);
    }
};

// Write of one 32-bit value over two registers, 13 bytes.
struct ModbusPoll2 : WireFrame<ModbusPoll2> {
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint32_t Value = 0;
    std::uint16_t CRC = 0;

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.ByteCount),
            v(f.Value), v(f.CRC);
    }
};

// Write of the date and time, eight single bytes, 17 bytes.
struct ModbusPoll5 : WireFrame<ModbusPoll5> {
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::array<std::uint8_t, 8> DateTime{};
    std::uint16_t CRC = 0;

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.ByteCount),
            v(f.DateTime), v(f.CRC);
    }
};

// Relay switching with a time, 13 bytes.
struct ModbusPoll6 : WireFrame<ModbusPoll6> {
    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t State = 0;
    std::uint16_t Seconds = 0;
    std::uint16_t CRC = 0;

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.ByteCount),
            v(f.State), v(f.Seconds), v(f.CRC);
    }
};

// Write of the LCD display item codes, a 48-byte field, 57 bytes.
struct ModbusPoll7 : WireFrame<ModbusPoll7> {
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

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.ByteCount),
            v(f.values_), v(f.CRC);
    }

private:
    std::array<std::uint8_t, kValuesSize> values_{};
};

// One quantity group of the custom call: its source register and register count.
struct ItemPair {
    std::uint16_t SourceRegister = 0;
    std::uint16_t RegisterCount = 0;
};

// The item pairs of a custom-call setup write: a count fixed at construction, 1 to 6.
class ItemPairs {
public:
    static constexpr std::size_t kMaxCount = 6;

    // Throws std::out_of_range unless 1 <= count <= 6.
    explicit ItemPairs(std::size_t count);

    std::size_t size() const { return count_; }
    // Throws std::out_of_range for an index at or beyond size().
    ItemPair& operator[](std::size_t index);
    const ItemPair& operator[](std::size_t index) const;
    ItemPair* begin() { return pairs_.data(); }
    ItemPair* end() { return pairs_.data() + count_; }
    const ItemPair* begin() const { return pairs_.data(); }
    const ItemPair* end() const { return pairs_.data() + count_; }

private:
    std::array<ItemPair, kMaxCount> pairs_{};
    std::size_t count_;
};

// Custom-call setup write with N item pairs (N = 1..6, given at run time), 11 + 4N bytes:
// header, byte count, 16-bit item count, N pairs of (source register, register count), CRC.
struct ModbusPollA : WireFrame<ModbusPollA> {
    // Throws std::out_of_range unless 1 <= itemCount <= 6; ItemCount starts at itemCount.
    explicit ModbusPollA(std::size_t itemCount);

    std::uint8_t Address = 0;
    std::uint8_t Function = 0;
    std::uint16_t FirstRegister = 0;
    std::uint16_t RegisterCount = 0;
    std::uint8_t ByteCount = 0;
    std::uint16_t ItemCount = 0;
    ItemPairs Items;
    std::uint16_t CRC = 0;

    template <class Self, class Visit>
    static void Fields(Self& f, Visit&& v)
    {
        v(f.Address), v(f.Function), v(f.FirstRegister), v(f.RegisterCount), v(f.ByteCount),
            v(f.ItemCount);
        for (auto& item : f.Items)
            v(item.SourceRegister), v(item.RegisterCount);
        v(f.CRC);
    }
};

// Serialises a filled frame, stores its CRC and returns the finished frame in wire order.
template <class Frame>
Bytes BuildRequest(Frame& frame)
{
    Bytes buffer = frame.StringValue(false);
    frame.CRC = AddCrc(buffer);
    return frame.StringValue(false);
}

}  // namespace zuv
