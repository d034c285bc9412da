#include "platform/deadline_timer.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

DeadlineTimer::DeadlineTimer(QObject* parent) : QObject(parent)
{
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    // A wait without its timer would never end.
    if (fd_ < 0)
        qFatal("no timerfd for a wait: %s", std::strerror(errno));
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DeadlineTimer::OnReadable);
}

DeadlineTimer::~DeadlineTimer()
{
    delete notifier_;
    close(fd_);
}

void DeadlineTimer::Start(Clock::time_point deadline)
{
    using std::chrono::nanoseconds;
    // An all-zero time would disarm the timer instead.
    const std::int64_t ns = std::max<std::int64_t>(
        1, std::chrono::duration_cast<nanoseconds>(deadline.time_since_epoch()).count());
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    spec.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    // Setting the time also drops an expiry not yet read, so nothing stale is raised.
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
}

void DeadlineTimer::Stop()
{
    const itimerspec disarmed{};
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &disarmed, nullptr);
}

void DeadlineTimer::OnReadable()
{
    // Reading clears the descriptor; left readable, it would keep the loop from sleeping.
    std::uint64_t expiries = 0;
    if (read(fd_, &expiries, sizeof expiries) == static_cast<ssize_t>(sizeof expiries))
        emit Expired();
}
