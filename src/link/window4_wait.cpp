#include "app/window4.h"

#include "platform/text_field.h"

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
            std::min<std::int64_t>((remainingNs + 999999) / 1000000, 24 * 3600 * 1000));
        wake.start(remainingMs);
        // -1: the application is quitting; no point in waiting on.
        if (loop.exec() < 0)
            return;
    }
}

void Window4::TimerTimeout_Action(QTimer*)
{
    txtReceived()->SetText(QStringLiteral("Timeout"));
    // A password exchange that got no answer is over: the next protected command sends the
    // password again instead of going out unlocked by nothing.
    if (Pass == 1)
        Pass = 0;
    Sleep(100);
    Serial1()->Close();
}
