/*
 * Accessors and range checks for the frame types.
 */
#include "link/frames.h"

#include <stdexcept>
#include <string>

namespace zuv {

Bytes ModbusPoll7::Values() const
{
    Bytes values;
    for (std::uint8_t byte : values_) {
        // The stored values end at the first zero byte, so a zero inside them cuts Values() short
        // there.
        if (byte == 0)
            break;
        values.push_back(byte);
    }
    return values;
}

void ModbusPoll7::SetValues(const Bytes& values)
{
    // The buffer is zero-filled first, so earlier values leave nothing behind, and bytes beyond
    // its capacity are dropped.
    values_.fill(0);
    for (std::size_t i = 0; i < values.size() && i < values_.size(); ++i)
        values_[i] = values[i];
}

ItemPairs::ItemPairs(std::size_t count) : count_(count)
{
    if (count < 1 || count > kMaxCount)
        throw std::out_of_range("a custom call holds 1 to 6 items, not " + std::to_string(count));
}

ItemPair& ItemPairs::operator[](std::size_t index)
{
    // Delegates to the const overload so that both share the bounds check.
    return const_cast<ItemPair&>(static_cast<const ItemPairs&>(*this)[index]);
}

const ItemPair& ItemPairs::operator[](std::size_t index) const
{
    if (index >= count_)
        throw std::out_of_range("item " + std::to_string(index) + " of " + std::to_string(count_));
    return pairs_[index];
}

ModbusPollA::ModbusPollA(std::size_t itemCount)
    : ItemCount(static_cast<std::uint16_t>(itemCount)), Items(itemCount)
{
}

}  // namespace zuv
