#pragma once

#include <string>
#include <vector>

class Window4;

namespace bench {

struct DumpRecord;

// One step that every exchange of some kind takes, timed on its own.
struct PartTiming {
    std::string name;
    double medianMs = 0;
    double slowestMs = 0;
};

// Times, on the user-interface thread and with no exchange running, the steps that make up
// most of an exchange's overhead: opening and closing the window's port, how late a wait of
// the window ends, and the dump window built anew and filled from `record` as the reply
// decoder fills it (when the record was read).
std::vector<PartTiming> TimeExchangeParts(Window4& window, const DumpRecord& record,
                                          int repetitions);

void PrintParts(const std::vector<PartTiming>& parts);

}  // namespace bench
