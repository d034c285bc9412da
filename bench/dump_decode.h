#pragma once

#include <string>

namespace bench {

struct DumpDecodeTiming {
    bool ok = false;
    double medianMs = 0;  // one decode of the reply
    double slowestMs = 0;
    int decodes = 0;
    std::string error;
};

// Asks the meter at `portPath` for its complete data record as a master on the line would,
// then times the core's decoding of that 255-byte reply, `decodes` times.
DumpDecodeTiming TimeDumpDecode(const std::string& portPath, int decodes);

}  // namespace bench
