#pragma once

#include <QObject>

#include <functional>
#include <string>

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
    double designWaitsMs = 0;
    int requests = 1;  // requests answered within the timed part
    // How the window looks after the exchange went the normal way: empty, else what is wrong.
    std::function<std::string(const Window4&)> check;
};

struct ExchangeSample {
    double wallMs = 0;   // from the press to the user-interface thread going idle after it
    double cpuMs = 0;    // the user-interface thread's, over the same span
    double meterMs = 0;  // from each request written to the first data of its reply
    double OverheadMs(double designWaitsMs) const { return wallMs - meterMs - designWaitsMs; }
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
    int answered_ = 0;
    bool awaitingData_ = false;
    double writtenAt_ = 0;
    double meterMs_ = 0;
    double endWall_ = 0;
    double endCpu_ = 0;
};

}  // namespace bench
