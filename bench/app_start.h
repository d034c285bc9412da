#pragma once

#include <string>

namespace bench {

struct AppRun {
    bool ok = false;
    double shownMs = 0;  // from starting the process to its main window's first frame
    long peakKb = 0;     // VmHWM once the window has been shown and left idle a while
    std::string error;
};

// Runs the application as the operator does, without a display (offscreen), and ends it once
// its main window has shown its first frame and then idled for lingerMs. The first frame is
// told by the widget painting log, which Qt writes to standard error when asked.
AppRun RunApplication(const std::string& binary, int lingerMs);

}  // namespace bench
