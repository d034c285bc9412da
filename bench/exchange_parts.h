#pragma once

#include <string>
#include <vector>

class Window4;

namespace bench {

// One step that every exchange of some kind takes, timed on its own.
struct PartTiming {
    std::string name;
    double medianMs = 0;
    double slowestMs = 0;
};

// Times, on the user-interface thread and with no exchange running, the steps that make up
// most of an exchange's overhead: opening and closing the window's port, how late a wait of
// the window ends, and building the dump window anew.
std::vector<PartTiming> TimeExchangeParts(Window4& window, int repetitions);

void PrintParts(const std::vector<PartTiming>& parts);

}  // namespace bench
