#pragma once

#include "link/sent_request.h"
#include "replies/reply_outcome.h"
#include "text/bytes.h"

#include <string>

namespace bench {

// The meter's complete data record as a master on the line gets it, with the request it
// answers and what its decoding gives.
struct DumpRecord {
    bool ok = false;
    zuv::Bytes reply;
    zuv::SentRequest sent;
    zuv::ReplyOutcome outcome;
    std::string error;
};

// Asks the meter at `portPath` for its complete data record on a raw line of our own.
DumpRecord AskDumpRecord(const std::string& portPath);

struct DumpDecodeTiming {
    bool ok = false;
    double medianMs = 0;  // one decode of the reply
    double slowestMs = 0;
    int decodes = 0;
    std::string error;
};

// Times the core's decoding of the record's 255-byte reply, `decodes` times.
DumpDecodeTiming TimeDumpDecode(const DumpRecord& record, int decodes);

}  // namespace bench
