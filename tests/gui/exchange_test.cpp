// One exchange at a time: from the operator's Send to its end nothing else of the operator's
// goes out, what no request awaits is dropped, and closing the window ends everything.
#include "support/window_fixture.h"
#include "text/numtext.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using support::WaitUntil;

constexpr int kReadTotalKwh = 0;
constexpr int kZeroMaxDemand = 28;  // a protected command
constexpr int kPingAll = 60;

struct PressMoment {
    const char* name;
    int command;
    // True at the moment to press Send again, given the requests the meter has seen so far.
    std::function<bool(const Window4&, std::size_t requests)> now;
    std::size_t requests;  // all that the exchange itself sends
};

void PrintTo(const PressMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

// Waiting for a reply, no handler of ours runs; a reader's wait holds the gate.
bool ReplyWait(const Window4& w)
{
    return w.AwaitingReply() && !w.Gate().Busy();
}
bool ReaderWait(const Window4& w)
{
    return w.ExchangeRunning() && !w.AwaitingReply() && w.Gate().Busy();
}

class SendDuringAnExchange : public support::WindowOnMeter,
                             public ::testing::WithParamInterface<PressMoment> {
protected:
    SendDuringAnExchange() : WindowOnMeter(Config()) {}
    static meter::Config Config()
    {
        meter::Config config;
        config.password = 4321;
        config.delayMs = 150;
        return config;
    }
};

TEST_P(SendDuringAnExchange, IsIgnoredAndSendsNothing)
{
    const PressMoment& moment = GetParam();
    support::MessageCatcher messages;
    window_->txtToSend2()->SetText(QStringLiteral("4321"));
    window_->TimerTimeout()->setInterval(600);  // the Ping-All's reply is left to its time-out

    bool pressed = false;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        if (!pressed && moment.now(*window_, meter_.Requests().size())) {
            pressed = true;
            window_->pbSend()->click();
        }
    });
    presser.start(2);
    Send(moment.command);

    ASSERT_TRUE(WaitUntil([&] { return pressed && !window_->ExchangeRunning(); }, 5000));
    QTest::qWait(300);  // room for anything that still wanted to go out
    EXPECT_EQ(meter_.Requests().size(), moment.requests);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
    if (moment.command == kZeroMaxDemand) {
        // The password reply was judged as one, not taken for the command's reply.
        EXPECT_EQ(window_->txtReceived1()->Text(), QStringLiteral("05 10 05 F0 00 02 40 B3"));
        EXPECT_EQ(window_->q, 1);
    }
    EXPECT_FALSE(window_->ExchangeRunning());

    // The window is ready for the next Send, which works.
    window_->TimerTimeout()->setInterval(1000);
    Send(kReadTotalKwh);
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 5000));
    EXPECT_EQ(window_->txtReceivedASCII()->Text(), QStringLiteral("123456"));
    EXPECT_EQ(window_->txtReceived()->Text().toStdString(),
              zuv::ReplyHexText(meter_.Exchanges().back().answer));
}

INSTANTIATE_TEST_SUITE_P(
    Exchange, SendDuringAnExchange,
    ::testing::Values(
        PressMoment{"CtRatioReplyWait", kZeroMaxDemand,
                    [](const Window4& w, std::size_t n) { return n == 1 && ReplyWait(w); }, 3},
        PressMoment{"CtRatioReaderWait", kZeroMaxDemand,
                    [](const Window4& w, std::size_t n) { return n == 1 && ReaderWait(w); }, 3},
        PressMoment{"PasswordReplyWait", kZeroMaxDemand,
                    [](const Window4& w, std::size_t n) { return n == 2 && ReplyWait(w); }, 3},
        PressMoment{"PasswordReaderWait", kZeroMaxDemand,
                    [](const Window4& w, std::size_t n) { return n == 2 && ReaderWait(w); }, 3},
        PressMoment{"CommandReaderWait", kZeroMaxDemand,
                    [](const Window4& w, std::size_t n) { return n == 3 && ReaderWait(w); }, 3},
        PressMoment{"PingAllReplyWait", kPingAll,
                    [](const Window4& w, std::size_t n) { return n == 1 && ReplyWait(w); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using ExchangeOnRawLine = support::WindowOnRawLine;

TEST_F(ExchangeOnRawLine, BytesThatNoRequestAwaitsAreDropped)
{
    support::MessageCatcher messages;
    window_.txtDevID()->SetText(QStringLiteral("300"));
    Send(kReadTotalKwh);  // refused after the port was opened: it stays open
    ASSERT_EQ(messages.Texts().size(), 1);
    ASSERT_TRUE(window_.Serial1()->IsOpen());
    EXPECT_FALSE(window_.ExchangeRunning());

    line_.Write({0x05, 0x03, 0x02, 0x03, 0xE8, 0x49, 0x3A});
    QTest::qWait(700);  // longer than any reader's wait
    EXPECT_EQ(window_.q, 0);
    EXPECT_EQ(window_.txtReceived()->Text(), QString());
    EXPECT_FALSE(window_.Serial1()->HasUnread());
    EXPECT_EQ(messages.Texts().size(), 1);
}

TEST_F(ExchangeOnRawLine, ATimeOutQueuedBehindItsReplyIsDropped)
{
    window_.q = 10;
    window_.TimerTimeout()->setInterval(100);
    Send(kZeroMaxDemand);  // the password frame goes out
    ASSERT_TRUE(window_.AwaitingReply());

    // Another handler holds the gate while the reply arrives and then the time-out fires: both
    // wait, in that order.
    QTimer::singleShot(20, [&] { window_.Gate().Run([&] { window_.Sleep(300); }); });
    QTimer::singleShot(50, [&] { line_.Write({0x05, 0x10, 0x05, 0xF0, 0x00, 0x02, 0x40, 0xB3}); });

    ASSERT_TRUE(WaitUntil([&] { return !window_.ExchangeRunning(); }, 3000));
    QTest::qWait(50);
    EXPECT_EQ(window_.txtReceived1()->Text(), QStringLiteral("05 10 05 F0 00 02 40 B3"));
    // The exchange went on to the command (whose own time-out then ended it).
    EXPECT_EQ(window_.txtToSend()->Text(),
              QStringLiteral("05 10 04 95 00 02 04 00 00 00 00 1D 0C"));
}

TEST_F(ExchangeOnRawLine, AHandlerThatThrowsEndsTheExchangeAndLeavesTheWindowUsable)
{
    Send(kReadTotalKwh);
    ASSERT_TRUE(window_.AwaitingReply());
    line_.Take();

    testing::internal::CaptureStderr();
    window_.Gate().Run([] { throw std::runtime_error("no control named txtNowhere"); });
    const std::string detail = testing::internal::GetCapturedStderr();

    EXPECT_NE(detail.find("no control named txtNowhere"), std::string::npos) << detail;
    EXPECT_EQ(window_.txtReceived()->Text(), QStringLiteral("Internal error"));
    EXPECT_FALSE(window_.Serial1()->IsOpen());
    EXPECT_FALSE(window_.ExchangeRunning());
    EXPECT_FALSE(window_.TimerTimeout()->isActive());

    Send(kReadTotalKwh);
    EXPECT_EQ(line_.Take(),
              (std::vector<std::uint8_t>{0x05, 0x03, 0x06, 0x43, 0x00, 0x01, 0x74, 0xD2}));
}

TEST_F(ExchangeOnRawLine, ClosingDropsASendWaitingBehindAnotherHandler)
{
    window_.Gate().Run([&] {
        window_.pbSend()->click();  // queued: the gate is busy
        window_.close();
    });
    QTest::qWait(100);
    EXPECT_TRUE(line_.Take().empty());
    EXPECT_FALSE(window_.Serial1()->IsOpen());
}

using ExchangeOnMeter = support::WindowOnMeter;

TEST_F(ExchangeOnMeter, ClosingDuringAReadersWaitSendsNothingMore)
{
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!closed && meter_.Requests().size() == 1 && ReaderWait(*window_)) {
            closed = true;
            window_->close();
        }
    });
    closer.start(2);
    Send(kZeroMaxDemand);  // the CT-ratio read first, then the password frame would follow

    ASSERT_TRUE(WaitUntil([&] { return closed && !window_->Gate().Busy(); }, 3000));
    EXPECT_FALSE(meter_.WaitForRequests(2, 500));
    EXPECT_FALSE(window_->Serial1()->IsOpen());
    EXPECT_FALSE(window_->ExchangeRunning());
}

}  // namespace
