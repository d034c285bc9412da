#include "app/window4.h"
#include "link/waits.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

void Window4::Sleep(std::int64_t ms)
{
    if (ms <= 0)
        return;
    // A nested event loop keeps the window painted and the port receiving while the thread
    // sleeps in poll(); the hold makes every handler of ours that arrives meanwhile wait.
    HandlerGate::Hold hold(gate_);
    constexpr std::int64_t kLongestMs = std::int64_t{1} << 40;
    const std::int64_t targetNs = std::min(ms, kLongestMs) * 1000000;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (;;) {
        const std::int64_t remainingNs = targetNs - clock.nsecsElapsed();
        if (remainingNs <= 0)
            return;
        const auto remainingMs = static_cast<int>(
            std::min((remainingNs + 999999) / 1000000, zuv::kLongestTimerMs));
        wake.start(remainingMs);
        // -1: the application is quitting; no point in waiting on.
        if (loop.exec() < 0)
            return;
    }
}

void Window4::TimerTimeout_Action(QTimer*)
{
    // Queued for a request whose wait is already over: its reply was taken, its exchange
    // ended, or a later request restarted the time-out.
    if (!exchange_.awaitingReply || TimerTimeout()->isActive())
        return;
    exchange_.awaitingReply = false;
    sinceTimeOut_.start();
    zuv::Outcome timeout;
    timeout.texts.push_back({zuv::Control::Received, "Timeout"});
    timeout.closePort = true;
    timeout.waitBeforeCloseMs = zuv::kEndWaitMs;
    Apply(timeout);
}
