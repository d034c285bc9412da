// The fixed wait: the window keeps living, the port keeps receiving, our handlers wait.
#include "app/window4.h"
#include "platform/text_field.h"
#include "support/gui_support.h"
#include "support/raw_pty.h"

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

TEST(Wait, HandlersThatArriveDuringAWaitRunAfterItInArrivalOrder)
{
    support::RawPty line;
    const QString path = QString::fromStdString(line.Path());
    Window4 window([path] { return std::vector<PortInfo>{{QStringLiteral("line"), path}}; });
    ASSERT_TRUE(window.Serial1()->Open());

    QTimer::singleShot(100, [&] { line.Write({0x05, 0x03, 0x02, 0x03, 0xE8, 0x49, 0x3A}); });
    QTimer::singleShot(150, [&] { window.rbParityOdd()->click(); });

    const long handlersBefore = window.Gate().HandlersRun();
    struct Seen {
        std::int64_t q;
        QSerialPort::Parity parity;
        long handlers;
        bool bytesWaiting;
    } atEndOfWait{};
    window.Gate().Run([&] {
        window.Sleep(400);
        atEndOfWait = {window.q, window.Serial1()->Parity(), window.Gate().HandlersRun(),
                       window.Serial1()->HasUnread()};
    });

    // During the wait nothing of ours ran, but the reply was received.
    EXPECT_EQ(atEndOfWait.q, 0);
    EXPECT_EQ(atEndOfWait.parity, QSerialPort::NoParity);
    EXPECT_EQ(atEndOfWait.handlers - handlersBefore, 1);
    EXPECT_TRUE(atEndOfWait.bytesWaiting);

    // Afterwards the reply, the click and the press of Send that the reply led to were handled.
    EXPECT_EQ(window.q, 1);
    EXPECT_EQ(window.Gate().HandlersRun() - handlersBefore, 4);
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::OddParity);
    window.Serial1()->Close();
}

TEST(Wait, ReturnsNoEarlierThanAskedAndBarelyUsesTheProcessor)
{
    Window4 window([] { return std::vector<PortInfo>{}; });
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
    Window4 window([] { return std::vector<PortInfo>{}; });
    for (std::int64_t ms : {std::int64_t{0}, std::int64_t{-5}}) {
        QElapsedTimer clock;
        clock.start();
        window.Sleep(ms);
        EXPECT_LT(clock.elapsed(), 50) << ms;
    }
}

TEST(Wait, StaleDataEventsAfterTheReplyWasTakenAreDropped)
{
    support::RawPty line;
    const QString path = QString::fromStdString(line.Path());
    Window4 window([path] { return std::vector<PortInfo>{{QStringLiteral("line"), path}}; });
    window.q = 10;
    window.Pass = 1;  // replies go to the password checker
    ASSERT_TRUE(window.Serial1()->Open());
    support::MessageCatcher messages;

    // The time-out handler closes the port while a late reply's event waits behind it.
    window.TimerTimeout()->setInterval(10);
    window.TimerTimeout()->start();
    QTimer::singleShot(40, [&] { line.Write({0x05, 0x10, 0x05, 0xF0, 0x00, 0x02, 0x40, 0xB3}); });
    ASSERT_TRUE(support::WaitUntil([&] { return !window.Serial1()->IsOpen(); }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(window.txtReceived()->Text(), QStringLiteral("Timeout"));
    EXPECT_EQ(window.txtReceived1()->Text(), QString());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

}  // namespace
