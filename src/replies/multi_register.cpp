/*
 * Decodes a block read of several registers. The block's first register picks, from a fixed range
 * table, how many registers make one value. Each value is read big-endian from byte 3 on and
 * appended as text to what the ASCII field already shows.
 */
#include "replies/multi_register.h"

#include "replies/value_text.h"

#include <algorithm>

namespace zuv {

namespace {

struct WidthRange {
    std::uint16_t first;
    std::uint16_t last;
    std::int64_t width;
};

// Ranges are checked in order and the first match wins; a register in none gets no width.
constexpr WidthRange kWidthRanges[] = {
    {1009, 1015, 2}, {1147, 1205, 2}, {1301, 1323, 2}, {1504, 1514, 2},
    {1214, 1216, 1}, {1340, 1342, 1}, {1500, 1503, 1},
};

bool IsPowerFactorBlock(std::uint16_t firstRegister)
{
    return firstRegister >= 1340 && firstRegister <= 1342;
}

std::string ValueText(const ReplyForm& form, bool powerFactors, std::uint64_t value, std::int64_t q)
{
    if (powerFactors)
        return SignedHundredthsText(value);
    if (form.kind == ReplyKind::Scaled)
        return ScaledText(value, form.scale, q);
    return std::to_string(value);
}

}  // namespace

std::optional<std::int64_t> RegistersPerValue(std::uint16_t firstRegister)
{
    for (const WidthRange& range : kWidthRanges)
        if (firstRegister >= range.first && firstRegister <= range.last)
            return range.width;
    return std::nullopt;
}

void DecodeMultiRegister(const Bytes& reply, const MultiRegisterRead& read, const ReaderPart& part,
                         ReplyOutcome& out)
{
    const std::optional<std::int64_t> width = RegistersPerValue(read.firstRegister);
    if (!width)
        return;
    out.wordCount = *width;
    // Example: 10 registers at width 2 give 5 values; an odd count drops the leftover register,
    // and 250 registers at width 1 stop at 125.
    const std::int64_t count = std::min<std::int64_t>(read.registerCount / *width, kMaxValues);
    if (count == 0)
        return;
    const bool powerFactors = IsPowerFactorBlock(read.firstRegister);
    // Power-factor blocks never get the part's mask.
    if (!powerFactors && part.mask)
        out.common.masks.push_back({Control::ReceivedAscii, part.mask});

    const auto bytes = static_cast<std::size_t>(2 * *width);
    std::string text = read.shownBefore;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint64_t value =
            BigEndianValue(reply, 3 + bytes * static_cast<std::size_t>(i), bytes);
        text += ValueText(read.form, powerFactors, value, read.q) + "  ";
    }
    out.common.texts.push_back({Control::ReceivedAscii, text});
}

}  // namespace zuv
