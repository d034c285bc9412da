// The fixed wait: the window keeps living, the port keeps receiving, our handlers wait.
#include "support/window_fixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class WaitOnRawLine : public support::WindowOnRawLine {
protected:
    // The start of a reply whose rest never comes, received but not read; the reader then
    // waits for more bytes until `periodMs` have passed since the reply began. Run it inside a
    // handler, or the data event takes the bytes as nobody's reply.
    void ReceiveUnfinishedReply(int periodMs)
    {
        window_.TimerTimeout()->setInterval(periodMs);
        EXPECT_TRUE(window_.Serial1()->Open());
        line_.Write({0x05, 0x03, 0x02});
        EXPECT_TRUE(support::WaitUntil([&] { return window_.Serial1()->HasUnread(); }));
    }
};

TEST_F(WaitOnRawLine, HandlersThatArriveDuringAWaitRunAfterIt)
{
    Send(0);  // the CT-ratio read goes out and its reply is awaited
    ASSERT_TRUE(window_.AwaitingReply());

    QTimer::singleShot(100, [&] { line_.Write({0x05, 0x03, 0x02, 0x03, 0xE8, 0x49, 0x3A}); });
    QTimer::singleShot(150, [&] { window_.rbParityOdd()->click(); });

    const long handlersBefore = window_.Gate().HandlersRun();
    struct Seen {
        std::int64_t q;
        QSerialPort::Parity parity;
        long handlers;
        bool bytesWaiting;
    } atEndOfWait{};
    window_.Gate().Run([&] {
        window_.Sleep(400);
        atEndOfWait = {window_.q, window_.Serial1()->Parity(), window_.Gate().HandlersRun(),
                       window_.Serial1()->HasUnread()};
    });

    // During the wait nothing of ours ran, but the reply was received.
    EXPECT_EQ(atEndOfWait.q, 0);
    EXPECT_EQ(atEndOfWait.parity, QSerialPort::NoParity);
    EXPECT_EQ(atEndOfWait.handlers - handlersBefore, 1);
    EXPECT_TRUE(atEndOfWait.bytesWaiting);

    // Afterwards the reply and the switch of parity (one button off, one on) were handled.
    EXPECT_EQ(window_.q, 1);
    EXPECT_EQ(window_.Gate().HandlersRun() - handlersBefore, 4);
    EXPECT_EQ(window_.Serial1()->Parity(), QSerialPort::OddParity);
    // The CT-ratio reply let the command's own read go out.
    ASSERT_TRUE(window_.Sent().has_value());
    EXPECT_EQ(window_.Sent()->step, zuv::RequestStep::Command);
}

TEST(Wait, ReturnsNoEarlierThanAskedAndBarelyUsesTheProcessor)
{
    Window4 window(support::NoPorts());
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ThreadCpuSeconds();
    window.Sleep(300);
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    const qint64 wall = clock.elapsed();
    EXPECT_GE(wall, 300);
    EXPECT_LT(wall, 600);
    EXPECT_LT(cpu, 0.1 * 0.3) << "a spinning wait burns the whole 0.3 s";
}

TEST(Wait, NothingOrLessReturnsAtOnce)
{
    Window4 window(support::NoPorts());
    for (std::int64_t ms : {std::int64_t{0}, std::int64_t{-5}}) {
        QElapsedTimer clock;
        clock.start();
        window.Sleep(ms);
        EXPECT_LT(clock.elapsed(), 50) << ms;
    }
}

using Clock = std::chrono::steady_clock;

// One wait as the test saw it: asked for `askedMs`, begun between `before` and `after`, over
// at `end`.
struct SeenWait {
    int askedMs;
    Clock::time_point before, after, end;
};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Many short waits, where a millisecond's rounding weighs most, and a few long ones, where
// the kernel's stretching of a sleep does.
std::vector<int> WaitLengthsMs()
{
    std::vector<int> lengths;
    for (int i = 0; i < 24; ++i)
        lengths.push_back(1 + i % 12);
    lengths.insert(lengths.end(), {300, 300, 300});
    return lengths;
}

TEST_F(WaitOnRawLine, EveryKindOfWaitEndsAtItsDeadlineNeverBefore)
{
    struct Kind {
        const char* name;
        std::function<SeenWait(int askedMs)> wait;
    };
    const Kind kinds[] = {
        {"Sleep",
         [&](int askedMs) {
             SeenWait seen{askedMs, Clock::now(), {}, {}};
             seen.after = seen.before;
             window_.Sleep(askedMs);
             seen.end = Clock::now();
             return seen;
         }},
        {"reply left unfinished",
         [&](int askedMs) {
             SeenWait seen{askedMs, {}, {}, {}};
             window_.Gate().Run([&] {
                 ReceiveUnfinishedReply(askedMs);
                 seen.before = seen.after = Clock::now();
                 EXPECT_EQ(window_.TakeReply(0).size(), 3u);
                 seen.end = Clock::now();
             });
             return seen;
         }},
        {"reply time-out",
         [&](int askedMs) {
             SeenWait seen{askedMs, {}, {}, {}};
             window_.TimerTimeout()->setInterval(askedMs);
             QEventLoop loop;
             const auto fired = QObject::connect(window_.TimerTimeout(), &QTimer::timeout, [&] {
                 seen.end = Clock::now();
                 loop.quit();
             });
             seen.before = Clock::now();
             window_.pbSend()->click();  // command 0's CT-ratio read goes out
             seen.after = Clock::now();
             QTimer::singleShot(askedMs + 5000, &loop, [&] { loop.exit(1); });
             {
                 // The time-out's handler, which waits 100 ms itself, runs after the mark.
                 HandlerGate::Hold hold(window_.Gate());
                 EXPECT_EQ(loop.exec(), 0) << "the time-out never fired";
             }
             QObject::disconnect(fired);
             EXPECT_EQ(window_.txtReceived()->Text(), QStringLiteral("Timeout"));
             // The next request need not wait for a late reply to this one first.
             window_.Sleep(askedMs);
             return seen;
         }},
    };
    // A loaded machine may wake the thread late now and then, never early.
    constexpr double kMedianLateMs = 1.0;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<double> lateMs;
        for (int askedMs : WaitLengthsMs()) {
            const SeenWait seen = kind.wait(askedMs);
            // Even counted from before the wait began, it must have lasted what was asked.
            EXPECT_GE(Ms(seen.end - seen.before), askedMs);
            lateMs.push_back(Ms(seen.end - seen.after) - askedMs);
        }
        std::sort(lateMs.begin(), lateMs.end());
        EXPECT_LE(lateMs[lateMs.size() / 2], kMedianLateMs)
            << "late by " << lateMs.front() << " to " << lateMs.back() << " ms";
    }
}

TEST_F(WaitOnRawLine, AWaitEndsWhenTheApplicationQuits)
{
    struct Case {
        const char* wait;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Sleep", [&] { window_.Sleep(10000); }},
        {"reply left unfinished",
         [&] {
             window_.Gate().Run([&] {
                 ReceiveUnfinishedReply(10000);
                 window_.TakeReply(0);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
            clock.start();
            c.run();
        });
        QApplication::exec();
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST_F(WaitOnRawLine, ALateReplyWaitingBehindTheTimeOutIsDropped)
{
    window_.q = 10;
    support::MessageCatcher messages;
    window_.TimerTimeout()->setInterval(10);
    Send(28);  // a protected command: the password frame goes out
    ASSERT_TRUE(window_.AwaitingReply());

    // The time-out handler closes the port while a late reply's event waits behind it.
    QTimer::singleShot(40, [&] { line_.Write({0x05, 0x10, 0x05, 0xF0, 0x00, 0x02, 0x40, 0xB3}); });
    ASSERT_TRUE(support::WaitUntil([&] { return !window_.ExchangeRunning(); }, 2000));
    QTest::qWait(100);
    EXPECT_FALSE(window_.Serial1()->IsOpen());
    EXPECT_EQ(window_.txtReceived()->Text(), QStringLiteral("Timeout"));
    EXPECT_EQ(window_.txtReceived1()->Text(), QString());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

}  // namespace
