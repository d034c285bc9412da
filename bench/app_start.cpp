/*
 * Starts a binary as a child with the offscreen platform and Qt's widget painting log piped from
 * its standard error, then times from just before the fork to the first log line that reports a
 * main-window flush. The child then runs lingerMs more while the log is drained. Its peak resident
 * memory is read from /proc, and it is stopped with SIGTERM and reaped. The run fails if the child
 * exits on its own or shows no frame within kShowLimitMs.
 */
#include "app_start.h"

#include "clocks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

extern char** environ;

namespace bench {
namespace {

constexpr int kShowLimitMs = 10000;

// What the painting log says when a frame of the main window is handed to the platform.
bool IsMainWindowFlush(const std::string& line)
{
    return line.find("Flushing") != std::string::npos &&
           line.find("of Window4(") != std::string::npos;
}

// Reads the peak resident set in kB from the child's /proc status, so it must run before the child
// is reaped; it gives 0 if the file or line is missing. A line "VmHWM:   51234 kB" gives 51234,
// since stol skips the leading blanks and stops at the space.
long PeakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// The child's environment: ours, with the platform and the log set for the measurement.
std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Earlier values of these three variables are dropped so the child sees only the settings
        // below; QT_MESSAGE_PATTERN is not set again, which leaves Qt's default message format.
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("QT_LOGGING_RULES=", 0) != 0 &&
            text.rfind("QT_MESSAGE_PATTERN=", 0) != 0)
            entries.push_back(text);
    }
    entries.push_back("QT_QPA_PLATFORM=offscreen");
    entries.push_back("QT_LOGGING_RULES=qt.widgets.painting=true");
    return entries;
}

}  // namespace

AppRun RunApplication(const std::string& binary, int lingerMs)
{
    AppRun run;
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = binary;
    char* argv[] = {program.data(), nullptr};

    int log[2];
    // Both ends close on exec; dup2 in the child makes a standard error without that flag, so only
    // the log survives into the new program.
    if (pipe2(log, O_CLOEXEC) != 0) {
        run.error = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    const double start = WallMs();
    const pid_t pid = fork();
    if (pid < 0) {
        run.error = std::string("fork: ") + std::strerror(errno);
        close(log[0]);
        close(log[1]);
        return run;
    }
    if (pid == 0) {
        dup2(log[1], STDERR_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDIN_FILENO);
        execve(argv[0], argv, envp.data());
        // Reached only when execve fails; the pipe then closes, the read loop ends, and the run
        // fails as ended by itself.
        _exit(127);
    }
    close(log[1]);

    // Reads the log until the first frame, then drains it while the window idles.
    std::string pending;
    bool shown = false;
    double lingerUntil = start + kShowLimitMs;
    pollfd source{log[0], POLLIN, 0};
    for (;;) {
        const double now = WallMs();
        if (now >= lingerUntil)
            break;
        // The +1 keeps a remaining 0.4 ms from truncating to a 0 timeout that would spin; timeouts
        // and errors just recheck the deadline.
        if (poll(&source, 1, static_cast<int>(lingerUntil - now) + 1) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(log[0], buffer, sizeof buffer);
        if (n <= 0)
            break;  // the application ended
        if (shown)
            continue;
        pending.append(buffer, static_cast<std::size_t>(n));
        // Only complete lines are tested; a partial line stays in pending until a later read
        // completes it.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (IsMainWindowFlush(line)) {
                run.shownMs = WallMs() - start;
                shown = true;
                // From here the deadline is the linger, counted from the frame rather than from
                // the start.
                lingerUntil = WallMs() + lingerMs;
                break;
            }
        }
    }
    run.peakKb = PeakResidentKb(pid);
    int status = 0;
    // WNOHANG tells a child that already exited, which is a failure, from one still running as
    // expected.
    const bool ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    close(log[0]);
    if (ended)
        run.error = "the application ended by itself (status " + std::to_string(status) + ")";
    else if (!shown)
        run.error = "no frame of the main window within " + std::to_string(kShowLimitMs) + " ms";
    run.ok = run.error.empty();
    return run;
}

}  // namespace bench
