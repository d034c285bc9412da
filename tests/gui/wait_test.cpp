// The fixed wait: the window keeps living, the port keeps receiving, our handlers wait.
#include "support/window_fixture.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

using WaitOnRawLine = support::WindowOnRawLine;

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
