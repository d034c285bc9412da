#include "customcall/setup_write.h"

#include "text/numtext.h"

#include <cassert>
#include <cstddef>

namespace zuv {
namespace {

template <std::size_t N>
Bytes BuildSetupFrame(std::uint8_t address, const std::vector<ItemPair>& items)
{
    ModbusPollA<N> frame;
    frame.Address = address;
    frame.Function = 16;
    frame.FirstRegister = kCustomCallRegister;
    frame.RegisterCount = static_cast<std::uint16_t>(1 + 2 * N);
    frame.ByteCount = static_cast<std::uint8_t>(2 + 4 * N);
    frame.ItemCount = static_cast<std::uint16_t>(N);
    for (std::size_t k = 0; k < N; ++k)
        frame.Items[k] = items[k];
    return BuildRequest(frame);
}

}  // namespace

Bytes SetupFrame(std::uint8_t address, const std::vector<ItemPair>& items)
{
    switch (items.size()) {
        case 1:
            return BuildSetupFrame<1>(address, items);
        case 2:
            return BuildSetupFrame<2>(address, items);
        case 3:
            return BuildSetupFrame<3>(address, items);
        case 4:
            return BuildSetupFrame<4>(address, items);
        case 5:
            return BuildSetupFrame<5>(address, items);
        case 6:
            return BuildSetupFrame<6>(address, items);
        default:
            assert(false && "the custom setup holds 1 to 6 items");
            return {};
    }
}

CustomSetupWrite SetupCustomCall(const GroupFlags& ticks, std::uint8_t address)
{
    CustomSetupWrite write;
    const int n = CountSet(ticks);
    if (n == 0) {
        write.refusal = kNoGroupTicked;
        return write;
    }
    if (n > static_cast<int>(kMaxCustomItems)) {
        write.refusal = kTooManyGroupsTicked;
        return write;
    }
    std::vector<ItemPair> items;
    for (std::size_t box = 0; box < ticks.size(); ++box)
        if (ticks[box])
            items.push_back(
                {kQuantityGroups[box].sourceRegister, kQuantityGroups[box].registerCount});
    write.frame = SetupFrame(address, items);
    write.echo = SpacedHex(write.frame);
    write.sent.step = RequestStep::Command;
    write.sent.address = address;
    write.sent.command = kSetupCustomCallCommand;
    write.sent.kind = 1;
    write.sent.function = 16;
    write.sent.firstRegister = kCustomCallRegister;
    write.sent.registerCount = static_cast<std::uint16_t>(1 + 2 * n);
    return write;
}

}  // namespace zuv
