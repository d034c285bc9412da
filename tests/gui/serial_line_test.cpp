// The serial line under the exchange: a port that goes away, settings changed while it is
// open, leftovers from an earlier exchange, answers from another meter, replies cut by a slow
// line.
#include "support/window_fixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace {

using support::WaitUntil;
using Bytes = std::vector<std::uint8_t>;

constexpr int kReadTotalKwh = 0;
constexpr int kZeroMaxDemand = 28;  // a protected command
const Bytes kCtRatioRequest{0x05, 0x03, 0x06, 0x43, 0x00, 0x01, 0x74, 0xD2};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class SerialLine : public support::WindowOnRawLine {
protected:
    bool ExchangeOver() const { return !window_.ExchangeRunning(); }
};

TEST_F(SerialLine, APortThatGoesAwayIsClosedAtOnceAndEndsTheExchange)
{
    Send(kReadTotalKwh);
    ASSERT_EQ(line_.Take(), kCtRatioRequest);

    line_.HangUp();
    const double cpuBefore = ThreadCpuSeconds();
    QTest::qWait(300);
    const double cpu = ThreadCpuSeconds() - cpuBefore;

    EXPECT_LT(cpu, 0.1) << "a dead port that stays open keeps the event loop spinning";
    EXPECT_FALSE(window_.Serial1()->IsOpen());
    EXPECT_EQ(window_.txtReceived()->Text(), QStringLiteral("Port lost"));
    EXPECT_FALSE(window_.ExchangeRunning());

    // While the port is gone, Send says so as usual.
    support::MessageCatcher messages;
    Send(kReadTotalKwh);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Could not open line")});
    EXPECT_FALSE(window_.ExchangeRunning());
}

TEST_F(SerialLine, ARateChosenWhileThePortIsOpenGoesOutWithTheNextRequest)
{
    support::MessageCatcher messages;
    window_.txtDevID()->SetText(QStringLiteral("300"));
    Send(kReadTotalKwh);  // refused after the port was opened: it stays open
    ASSERT_TRUE(window_.Serial1()->IsOpen());
    ASSERT_EQ(line_.Speed(), B9600);

    window_.PopupMenu2()->setCurrentIndex(6);  // "19200"
    window_.txtDevID()->SetText(QStringLiteral("5"));
    Send(kReadTotalKwh);
    EXPECT_EQ(line_.Take(), kCtRatioRequest);
    EXPECT_EQ(line_.Speed(), B19200);
}

TEST_F(SerialLine, AReplyThatMissedItsTimeOutIsNotTakenForTheNextOne)
{
    window_.TimerTimeout()->setInterval(100);
    Send(kReadTotalKwh);
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 2000));
    ASSERT_EQ(window_.txtReceived()->Text(), QStringLiteral("Timeout"));
    // The late answer (a ratio of 100) waits in the line while the port is closed.
    line_.Write({0x05, 0x03, 0x02, 0x00, 0x64, 0x48, 0x6F});
    QTest::qWait(50);

    Send(kReadTotalKwh);
    line_.Write({0x05, 0x03, 0x02, 0x03, 0xE8, 0x49, 0x3A});  // the answer to this request
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_EQ(window_.txtReceivedASCII()->Text(), QString());  // cleared by the Send that went on
    EXPECT_EQ(window_.q, 1);
}

struct OtherMeter {
    const char* name;
    bool passwordStep;
    Bytes answer;  // good CRC, from address 7 while 5 was asked
};

void PrintTo(const OtherMeter& c, std::ostream* out)
{
    *out << c.name;
}

class AnswerFromAnotherMeter : public SerialLine,
                               public ::testing::WithParamInterface<OtherMeter> {};

TEST_P(AnswerFromAnotherMeter, IsAFailure)
{
    const OtherMeter& c = GetParam();
    support::MessageCatcher messages;
    if (c.passwordStep)
        window_.q = 10;
    Send(c.passwordStep ? kZeroMaxDemand : kReadTotalKwh);
    ASSERT_TRUE(window_.AwaitingReply());
    line_.Write(c.answer);

    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_FALSE(window_.Serial1()->IsOpen());
    if (c.passwordStep) {
        EXPECT_EQ(window_.txtReceived1()->Text(), QStringLiteral("Password Error"));
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Please check the password")});
        EXPECT_EQ(window_.Pass, 0);
    } else {
        EXPECT_EQ(window_.q, 0);
        EXPECT_EQ(window_.txtReceivedASCII()->Text(), QStringLiteral("Reply from another address"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Link, AnswerFromAnotherMeter,
    ::testing::Values(OtherMeter{"CtRatio", false, {0x07, 0x03, 0x02, 0x03, 0xE8, 0x30, 0xFA}},
                      OtherMeter{
                          "Password", true, {0x07, 0x10, 0x05, 0xF0, 0x00, 0x02, 0x41, 0x51}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialLine, AReplyCutByASlowLineIsReadWhole)
{
    Send(kReadTotalKwh);
    line_.Write({0x05, 0x03, 0x02});
    // The rest comes after the reader's fixed 500 ms, within the 1000 ms time-out period.
    QTimer::singleShot(700, [&] { line_.Write({0x03, 0xE8, 0x49, 0x3A}); });
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_EQ(window_.q, 1);
}

TEST_F(SerialLine, AReplyThatStopsShortIsGivenUpAfterOneTimeOutPeriod)
{
    QElapsedTimer clock;
    clock.start();
    Send(kReadTotalKwh);
    line_.Write({0x05, 0x03, 0x02, 0x03});
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 1600);
    EXPECT_EQ(window_.txtReceived()->Text(), QStringLiteral("Error in CRC1"));
    EXPECT_EQ(window_.q, 0);
}

TEST_F(SerialLine, TheRestOfAReplyGivenUpIsNotTakenForTheNextOne)
{
    Send(kReadTotalKwh);
    ASSERT_EQ(line_.Take(), kCtRatioRequest);
    line_.Write({0x05, 0x03, 0x02, 0x03});
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    ASSERT_EQ(window_.txtReceived()->Text(), QStringLiteral("Error in CRC1"));

    // The operator sends again at once; the slow line delivers the rest of the old reply, then
    // the meter answers the new request.
    QTimer::singleShot(50, [&] { line_.Write({0xE8, 0x49, 0x3A}); });
    Send(kReadTotalKwh);
    ASSERT_TRUE(WaitUntil([&] { return window_.AwaitingReply(); }, 3000));
    EXPECT_EQ(line_.Take(), kCtRatioRequest);
    line_.Write({0x05, 0x03, 0x02, 0x00, 0x64, 0x48, 0x6F});  // a ratio of 100
    ASSERT_TRUE(WaitUntil([&] { return window_.q != 0 || ExchangeOver(); }, 3000));
    EXPECT_EQ(window_.q, 100);
    EXPECT_EQ(window_.txtReceived()->Text(), QString());  // cleared by the Send that went on
}

}  // namespace
