#pragma once

#include "commands/command_table.h"
#include "replies/reply_outcome.h"
#include "text/bytes.h"

#include <cstdint>

namespace zuv {

// Mask of the meter number's field in the dump window.
inline constexpr const char* kMeterNumberMask = "000000000000";

// Decodes the complete data dump record from its reply: the dump tail value into
// txtReceivedASCII under the mask of the reader's `part`, rows 1 to 61 and 66 of the dump
// window in that order, then the window shown. Rows 62 to 65 are never written.
void DecodeDumpRecord(const Bytes& reply, const ReaderPart& part, std::int64_t q,
                      ReplyOutcome& out);

}  // namespace zuv
