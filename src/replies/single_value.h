#pragma once

#include "link/outcome.h"
#include "replies/reader_profile.h"
#include "text/bytes.h"

#include <cstdint>
#include <string>

namespace zuv {

// The decoders of a reply that carries one value, each reading a reply already checked against
// its request and adding its texts and masks to `out`.

// The single-value chain: each step tested in turn on `command` (only 42 meets two, a count and
// then its acknowledgement).
void DecodeSingleValue(const Bytes& reply, int command, std::int64_t q,
                       const ReaderProfile& profile, Outcome& out);

// Power factor of one line (18 without "Multi Register Reads*", 19, 20): signed hundredths
// with the pattern "-0.00"; the mask stays as it is.
void DecodePowerFactorRead(const Bytes& reply, Outcome& out);

// The Ping-All answer: the answering address in decimal, into txtReceivedASCII and txtDevID.
void DecodePingAll(const Bytes& reply, Outcome& out);

}  // namespace zuv
