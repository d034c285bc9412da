#include "customcall/setup_readback.h"

#include "customcall/groups.h"
#include "link/reply_answers.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zuv {
namespace {

constexpr std::size_t kBytesPerItem = 4;

// The groups a read-back lists, or nothing unless it lists 1 to 6 known groups, each after
// the one before it in box order (the combined-data decode relies on that order).
std::optional<GroupFlags> ListedGroups(const Bytes& reply, const SentRequest& sent)
{
    const std::optional<std::size_t> byteCount = ReadReplyByteCount(reply, sent);
    if (!byteCount || *byteCount == 0 || *byteCount % kBytesPerItem != 0 ||
        *byteCount / kBytesPerItem > kMaxCustomItems)
        return std::nullopt;
    GroupFlags listed{};
    int previous = -1;
    for (std::size_t k = 0; k < *byteCount / kBytesPerItem; ++k) {
        const auto code =
            static_cast<std::uint16_t>(BigEndianValue(reply, 3 + kBytesPerItem * k, 2));
        const int group = GroupOfRegister(code);
        if (group <= previous)
            return std::nullopt;
        listed[static_cast<std::size_t>(group)] = true;
        previous = group;
    }
    return listed;
}

}  // namespace

CustomCallChanges ReadBackCustomSetup(const Bytes& reply, const SentRequest& sent, bool secondPass)
{
    CustomCallChanges changes;
    changes.endsSecondPass = true;
    const std::optional<GroupFlags> listed = ListedGroups(reply, sent);
    if (!listed) {
        changes.text = kFailedText;
        return changes;
    }
    changes.groupFlags = *listed;
    changes.groupTicks = *listed;
    changes.showControls = !(sent.customReread || secondPass);
    return changes;
}

}  // namespace zuv
