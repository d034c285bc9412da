#pragma once

#include "commands/command_table.h"
#include "replies/reply_outcome.h"
#include "text/bytes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// Registers per value for a block that starts at `firstRegister`: 2 (32-bit values) or 1
// (16-bit values); nothing for a register in no range.
std::optional<std::int64_t> RegistersPerValue(std::uint16_t firstRegister);

// Never more values than a read can carry.
inline constexpr std::int64_t kMaxValues = 125;

struct MultiRegisterRead {
    ReplyForm form;  // the row's block form
    std::uint16_t firstRegister = 0;
    std::uint16_t registerCount = 0;
    std::int64_t q = 0;
    std::string shownBefore;  // the text of txtReceivedASCII, which the values follow
};

// Decodes a block reply, value by value as the form has it (power factors wherever the block
// starts at their registers), each followed by two blanks, under the mask of the reader's
// `part`. Sets WordCount from the first register; a register in no range decodes nothing and
// leaves WordCount as it was.
void DecodeMultiRegister(const Bytes& reply, const MultiRegisterRead& read, const ReaderPart& part,
                         ReplyOutcome& out);

}  // namespace zuv
