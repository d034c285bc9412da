#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zuv {

// One frame or reply on the wire, one element per byte.
using Bytes = std::vector<std::uint8_t>;

// `count` bytes from `first`, fewer where `bytes` end sooner, none from past the end.
inline Bytes BytesAt(const Bytes& bytes, std::size_t first, std::size_t count)
{
    if (first >= bytes.size())
        return {};
    const std::size_t end = first + count < bytes.size() ? first + count : bytes.size();
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                 bytes.begin() + static_cast<std::ptrdiff_t>(end));
}

// `count` bytes from `first`, as far as `bytes` hold them, read as one unsigned big-endian
// number, 0 when there are none; more than eight keep the value of their last eight.
inline std::uint64_t BigEndianValue(const Bytes& bytes, std::size_t first, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t i = first; i < bytes.size() && i - first < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

inline std::uint64_t BigEndianValue(const Bytes& bytes)
{
    return BigEndianValue(bytes, 0, bytes.size());
}

}  // namespace zuv
