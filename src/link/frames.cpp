#include "link/frames.h"

namespace zuv {
namespace {

std::uint16_t Swapped(std::uint16_t v)
{
    return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}

std::uint32_t Swapped(std::uint32_t v)
{
    return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8) |
           ((v & 0xFF000000u) >> 24);
}

// Appends fields in stored (little-endian) order.
void Put(Bytes& out, std::uint8_t v)
{
    out.push_back(v);
}

void Put(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put(Bytes& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

template <std::size_t N>
void Put(Bytes& out, const std::array<std::uint8_t, N>& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

// --- ModbusPoll -------------------------------------------------------------------------------

void ModbusPoll::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    CRC = Swapped(CRC);
}

Bytes ModbusPoll::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPoll copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, CRC);
    return out;
}

// --- ModbusPoll1 ------------------------------------------------------------------------------

void ModbusPoll1::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    Value = Swapped(Value);
    CRC = Swapped(CRC);
}

Bytes ModbusPoll1::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPoll1 copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, ByteCount);
    Put(out, Value);
    Put(out, CRC);
    return out;
}

// --- ModbusPoll2 ------------------------------------------------------------------------------

void ModbusPoll2::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    Value = Swapped(Value);
    CRC = Swapped(CRC);
}

Bytes ModbusPoll2::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPoll2 copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, ByteCount);
    Put(out, Value);
    Put(out, CRC);
    return out;
}

// --- ModbusPoll5 ------------------------------------------------------------------------------

void ModbusPoll5::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    CRC = Swapped(CRC);
}

Bytes ModbusPoll5::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPoll5 copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, ByteCount);
    Put(out, DateTime);
    Put(out, CRC);
    return out;
}

// --- ModbusPoll6 ------------------------------------------------------------------------------

void ModbusPoll6::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    State = Swapped(State);
    Seconds = Swapped(Seconds);
    CRC = Swapped(CRC);
}

Bytes ModbusPoll6::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPoll6 copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, ByteCount);
    Put(out, State);
    Put(out, Seconds);
    Put(out, CRC);
    return out;
}

// --- ModbusPoll7 ------------------------------------------------------------------------------

Bytes ModbusPoll7::Values() const
{
    Bytes values;
    for (std::uint8_t byte : values_) {
        if (byte == 0)
            break;
        values.push_back(byte);
    }
    return values;
}

void ModbusPoll7::SetValues(const Bytes& values)
{
    values_.fill(0);
    for (std::size_t i = 0; i < values.size() && i < values_.size(); ++i)
        values_[i] = values[i];
}

void ModbusPoll7::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    CRC = Swapped(CRC);
}

Bytes ModbusPoll7::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPoll7 copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, ByteCount);
    Put(out, values_);
    Put(out, CRC);
    return out;
}

// --- ModbusPollA<N> ---------------------------------------------------------------------------

template <std::size_t N>
void ModbusPollA<N>::EndianSwap()
{
    FirstRegister = Swapped(FirstRegister);
    RegisterCount = Swapped(RegisterCount);
    ItemCount = Swapped(ItemCount);
    for (ItemPair& item : Items) {
        item.SourceRegister = Swapped(item.SourceRegister);
        item.RegisterCount = Swapped(item.RegisterCount);
    }
    CRC = Swapped(CRC);
}

template <std::size_t N>
Bytes ModbusPollA<N>::StringValue(bool littleEndian) const
{
    if (!littleEndian) {
        ModbusPollA copy = *this;
        copy.EndianSwap();
        return copy.StringValue(true);
    }
    Bytes out;
    Put(out, Address);
    Put(out, Function);
    Put(out, FirstRegister);
    Put(out, RegisterCount);
    Put(out, ByteCount);
    Put(out, ItemCount);
    for (const ItemPair& item : Items) {
        Put(out, item.SourceRegister);
        Put(out, item.RegisterCount);
    }
    Put(out, CRC);
    return out;
}

template struct ModbusPollA<1>;
template struct ModbusPollA<2>;
template struct ModbusPollA<3>;
template struct ModbusPollA<4>;
template struct ModbusPollA<5>;
template struct ModbusPollA<6>;

}  // namespace zuv
