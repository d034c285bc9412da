#pragma once

#include <QObject>

#include <chrono>

class QSocketNotifier;

// Raises Expired once the monotonic clock reaches the deadline it was started with. Qt's timers
// let the event loop sleep in whole milliseconds, and the kernel stretches such sleeps by a
// thousandth; a timerfd that the loop watches wakes it at the deadline itself.
class DeadlineTimer : public QObject {
    Q_OBJECT
public:
    // CLOCK_MONOTONIC on Linux, the clock the timerfd runs on.
    using Clock = std::chrono::steady_clock;

    explicit DeadlineTimer(QObject* parent = nullptr);
    ~DeadlineTimer() override;
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    // Replaces any earlier deadline, raised or not; one already past expires at once.
    void Start(Clock::time_point deadline);
    // Disarms it; an expiry not yet raised is dropped.
    void Stop();

signals:
    void Expired();

private:
    void OnReadable();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
