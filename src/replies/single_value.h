#pragma once

#include "commands/command_table.h"
#include "link/outcome.h"
#include "text/bytes.h"

#include <cstdint>

namespace zuv {

// The value of a reply already checked against its request, as the row's reply `form` has it
// read and with what the reader's `part` of the form sets: its mask, then its texts, into `out`.
// `q` is the energy divisor (0 while no CT ratio has been read).
void DecodeSingleValue(const Bytes& reply, const ReplyForm& form, const ReaderPart& part,
                       std::int64_t q, Outcome& out);

}  // namespace zuv
