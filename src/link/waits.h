#pragma once

#include <array>
#include <cstdint>

namespace zuv {

// Every wait of the system, named once: the periods that follow the line rate, the timers'
// design periods, and the fixed waits of the exchanges. Times are in milliseconds.

// One row of the rate chooser: the rate and the timer periods that go with it.
struct RateRow {
    const char* text;
    int rate;
    int timeoutMs;  // TimerTimeout: the reply time-out
    int timer1Ms;
    int timer2Ms;
    int timer3Ms;
};

// The eight rows of the rate chooser, in row order ("300" .. "38400").
const std::array<RateRow, 8>& RateTable();

// The timers' periods as the window is designed, before a rate is chosen.
inline constexpr int kTimer1DesignMs = 350;
inline constexpr int kTimeoutDesignMs = 1500;
inline constexpr int kTimer2DesignMs = 50;
inline constexpr int kTimer3DesignMs = 250;
inline constexpr int kTimer4DesignMs = 2000;

// The CT-ratio reader and the password checker wait this long before they read the reply.
inline constexpr std::int64_t kCtRatioReplyWaitMs = 500;
inline constexpr std::int64_t kPasswordReplyWaitMs = 500;

// Their timer-bound twins, which nothing starts, take what has come when they fire.
inline constexpr std::int64_t kStepTimerReaderWaitMs = 0;

// After a reply is handled, and after a time-out, the port is closed this long later.
inline constexpr std::int64_t kEndWaitMs = 100;

// The meter needs this pause before the switch to its own protocol (61) goes out.
inline constexpr std::int64_t kProtocolSwitchWaitMs = 500;

// The custom call reads its setup again this long after a combined-data decode.
inline constexpr std::int64_t kSetupRereadDelayMs = 2000;

// The waits of a command reply's reader: after the time-out is stopped, then before a reply
// other than a dump is taken, or before a dump is taken.
struct ReaderWaits {
    std::int64_t startMs;
    std::int64_t replyMs;
    std::int64_t dumpMs;
};
inline constexpr ReaderWaits kDataEventReaderWaits{50, 200, 500};  // ReadData
inline constexpr ReaderWaits kTimerReaderWaits{0, 200, 0};         // Timer1_Action

// No wait is longer than this (about 35 years), so that its deadline stays on the clock.
inline constexpr std::int64_t kLongestWaitMs = std::int64_t{1} << 40;

// A meter may still answer a request that timed out. The next request goes out only once one
// more time-out period has passed since the time-out, and what came by then is dropped, so that
// a late reply is never taken for the next request's. Returns how long the next request still
// waits, `sinceTimeOutMs` after the time-out.
std::int64_t LateReplyWaitMs(std::int64_t sinceTimeOutMs, std::int64_t timeoutPeriodMs);

}  // namespace zuv
