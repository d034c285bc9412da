#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QEventLoop;
class Window4;

namespace bench {

// One kind of exchange to time, with the waits the design prescribes for it. Each of its
// replies is waited for from its first data event; the time from a request written to that
// event is the meter's (line and stand-in), and is measured apart.
struct ExchangeKind {
    std::string name;
    int command = 0;
    // Timed from a press with the CT ratio unknown to the Send that the CT-ratio reader
    // continues with; the command that follows runs untimed.
    bool ctRatioStep = false;
    // The design's waits after the first data event of each reply, one entry per request
    // answered within the timed part.
    std::vector<double> stepWaitsMs;
    // How the window looks after the exchange went the normal way: empty, else what is wrong.
    std::function<std::string(const Window4&)> check;
    // Targets for the medians: wall time above the waits and user-interface CPU / wall.
    double aboveWaitsTargetMs = 0;
    double cpuPercentTarget = 0;
};

double DesignWaitsMs(const ExchangeKind& kind);

struct ExchangeSample {
    double wallMs = 0;      // from the press to the user-interface thread going idle after it
    double cpuMs = 0;       // the user-interface thread's, over the same span
    double meterMs = 0;     // from each request written to the first data of its reply
    double overheadMs = 0;  // wall time above the meter's and the design's waits
    // It is made of three parts: head, from the press to the first request written; between,
    // from the end of each reply's waits to the next request written; tail, from the end of
    // the last reply's waits to the end.
    double headMs = 0;
    double betweenMs = 0;
    double tailMs = 0;
};

struct ExchangeResult {
    bool ok = false;
    ExchangeSample sample;
    std::string error;
};

// Times exchanges of a main window on the user-interface thread (the caller's). It marks the
// press, each request written (its echo appearing), each reply's first data and the first
// moment the thread is about to block with the exchange over; it adds no timer of its own to
// the exchange.
class ExchangeTimer : public QObject {
public:
    explicit ExchangeTimer(Window4& window);

    // Presses Send for `kind` once and times it, after the previous exchange has ended.
    ExchangeResult Run(const ExchangeKind& kind);
    // Lets any exchange still running end, untimed.
    bool WaitForIdle();

private:
    void CheckEnd();

    Window4& window_;
    QEventLoop* loop_ = nullptr;
    bool tracing_ = false;
    bool ctRatioStep_ = false;
    bool awaitingData_ = false;
    std::vector<double> written_;   // each request's echo, in order
    std::vector<double> answered_;  // each reply's first data, in order
    double endWall_ = 0;
    double endCpu_ = 0;
};

}  // namespace bench
