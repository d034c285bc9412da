/*
 * Decodes a custom-call reply into changes for the window. The groups flagged in the boxes, capped
 * at kMaxCustomItems in box order, must account exactly for the reply's byte count. Their values
 * are then read big-endian in turn, starting at offset 3, and formatted into one text line. A
 * missing byte count or a non-positive divisor fails outright; a count mismatch fails the text but
 * still schedules the setup re-read. Decoded groups are cleared from the returned flags.
 */
#include "customcall/custom_data.h"

#include "link/reply_answers.h"
#include "text/numtext.h"
#include "link/waits.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <vector>

namespace zuv {
namespace {

// The flagged groups the reply holds, in box order: at most six.
std::vector<std::size_t> GroupsInReply(const GroupFlags& flags)
{
    std::vector<std::size_t> groups;
    // Flagged boxes past the cap are neither expected in the reply nor cleared from the flags.
    for (std::size_t box = 0; box < flags.size() && groups.size() < kMaxCustomItems; ++box)
        if (flags[box])
            groups.push_back(box);
    return groups;
}

// Digits after the point that a mask shows; the mask's other characters are not shown.
int MaskDecimals(const std::string& mask)
{
    const std::size_t point = mask.find('.');
    // Counts every character after the first point: "0.00" has size 4 and point at 1, giving 2
    // decimals; a mask without a point gives 0.
    return point == std::string::npos ? 0 : static_cast<int>(mask.size() - point - 1);
}

std::string FixedText(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // result.ptr marks the end of what to_chars wrote, so the string holds exactly the formatted
    // digits.
    return std::string(buffer, result.ptr);
}

CustomCallChanges Failed()
{
    CustomCallChanges changes;
    changes.text = kFailedText;
    return changes;
}

// One value of `group`, read from the reply as the number `raw`, as text.
std::string GroupValueText(const QuantityGroup& group, std::uint64_t raw, std::int64_t q)
{
    // A signed group reinterprets the low 16 bits as signed, so raw 0xFFFE reads as -2; other
    // groups use the raw number unsigned.
    const double value = group.signed16 ? static_cast<double>(static_cast<std::int16_t>(
                                              static_cast<std::uint16_t>(raw & 0xFFFF)))
                                        : static_cast<double>(raw);
    const double divisor = static_cast<double>(Divisor(group.scale, q));
    const std::string mask = group.mask;
    // With no mask the quotient goes out in NumberText's form; otherwise with the mask's count of
    // decimals.
    if (mask.empty())
        return NumberText(value / divisor);
    return FixedText(value / divisor, MaskDecimals(mask));
}

}  // namespace

CustomCallChanges DecodeCustomData(const Bytes& reply, const SentRequest& sent,
                                   const GroupFlags& flags, std::int64_t q)
{
    const std::optional<std::size_t> byteCount = ReadReplyByteCount(reply, sent);
    // A divisor of 0 or less means no CT ratio is known; no re-read is scheduled in that case.
    if (!byteCount || q <= 0)
        return Failed();

    CustomCallChanges changes;
    // The re-read is scheduled whenever the byte count could be read, including the mismatch case
    // below.
    changes.startTimer4Ms = kSetupRereadDelayMs;
    changes.rereadAddress = sent.address;

    const std::vector<std::size_t> groups = GroupsInReply(flags);
    std::size_t registers = 0;
    for (std::size_t box : groups)
        registers += kQuantityGroups[box].registerCount;
    // For example, flagged groups of 2 and 4 registers need a byte count of exactly 12.
    if (*byteCount != 2 * registers) {
        changes.text = kFailedText;
        return changes;
    }

    // The byte count matches the groups, so every value below lies within the data.
    std::string line;
    GroupFlags left = flags;
    std::size_t at = 3;
    for (std::size_t box : groups) {
        const QuantityGroup& group = kQuantityGroups[box];
        const auto bytes = static_cast<std::size_t>(group.bytesPerValue);
        // Values per group are its data bytes divided by the bytes per value: 2 registers of
        // 4-byte values give 1 value.
        const std::size_t values = 2 * group.registerCount / bytes;
        line += group.before;
        for (std::size_t i = 0; i < values; ++i) {
            line += GroupValueText(group, BigEndianValue(reply, at, bytes), q);
            // Between values the group's separator goes in; after the last one its closing text
            // goes in instead.
            line += i + 1 < values ? group.after : group.afterLast;
            at += bytes;
        }
        // Only decoded boxes are cleared, so any flagged box beyond the cap stays set in the
        // returned flags.
        left[box] = false;
    }
    changes.text = line;
    changes.groupFlags = left;
    return changes;
}

}  // namespace zuv
