#include "app/window4.h"
#include "link/waits.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

void Window4::Sleep(std::int64_t ms)
{
    if (ms <= 0)
        return;
    // A nested event loop keeps the window painted and the port receiving while the thread
    // sleeps in poll(); the hold makes every handler of ours that arrives meanwhile wait.
    HandlerGate::Hold hold(gate_);
    const DeadlineTimer::Clock::time_point deadline =
        DeadlineTimer::Clock::now() + std::chrono::milliseconds(std::min(ms, zuv::kLongestWaitMs));
    QEventLoop loop;
    WaitTimer wake(*this);
    QObject::connect(&wake.Timer(), &DeadlineTimer::Expired, &loop, &QEventLoop::quit);
    while (DeadlineTimer::Clock::now() < deadline) {
        wake.Timer().Start(deadline);
        // -1: the application is quitting; no point in waiting on.
        if (loop.exec() < 0)
            return;
    }
}

Window4::WaitTimer::WaitTimer(Window4& window) : window_(window)
{
    if (window_.waitDepth_++ > 0)
        own_ = std::make_unique<DeadlineTimer>();
}

Window4::WaitTimer::~WaitTimer()
{
    --window_.waitDepth_;
    if (own_)
        return;
    window_.waitWake_.Stop();
    QObject::disconnect(&window_.waitWake_, &DeadlineTimer::Expired, nullptr, nullptr);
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
