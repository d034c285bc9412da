/*
 * Turns the ticked boxes into a function-16 write of the custom setup: an item count, then one
 * (source register, register count) pair per ticked group in box order.
 */
#include "customcall/setup_write.h"

#include "link/step_request.h"

#include <cstddef>

namespace zuv {

ModbusPollA SetupFrame(std::uint8_t address, const std::vector<ItemPair>& items)
{
    const std::size_t n = items.size();
    ModbusPollA frame(n);
    frame.Address = address;
    frame.Function = 16;
    frame.FirstRegister = kCustomCallRegister;
    // One register holds the item count and each item takes two, with twice as many bytes: 3 items
    // give 7 registers and 2 + 4 * 3 = 14 bytes.
    frame.RegisterCount = static_cast<std::uint16_t>(1 + 2 * n);
    frame.ByteCount = static_cast<std::uint8_t>(2 + 4 * n);
    frame.ItemCount = static_cast<std::uint16_t>(n);
    for (std::size_t k = 0; k < n; ++k)
        frame.Items[k] = items[k];
    return frame;
}

CustomSetupWrite SetupCustomCall(const GroupFlags& ticks, std::uint8_t address)
{
    CustomSetupWrite write;
    const int n = CountSet(ticks);
    // None ticked or more than six ticked are refused before any frame is built, so SetupFrame
    // only ever gets 1 to 6 items here.
    if (n == 0) {
        write.refusal = kNoGroupTicked;
        return write;
    }
    if (n > static_cast<int>(kMaxCustomItems)) {
        write.refusal = kTooManyGroupsTicked;
        return write;
    }
    std::vector<ItemPair> items;
    // Box order is kept so the setup lists groups in the order the read-back and combined-data
    // decode require.
    for (std::size_t box = 0; box < ticks.size(); ++box)
        if (ticks[box])
            items.push_back(
                {kQuantityGroups[box].sourceRegister, kQuantityGroups[box].registerCount});
    ModbusPollA frame = SetupFrame(address, items);
    StepRequest& step = write;
    step = StepOf(frame);
    write.sent.kind = 1;
    return write;
}

}  // namespace zuv
