// The CT-ratio and password exchanges over a real pseudo-terminal, with the libmodbus meter
// stand-in on the far end.
#include "support/window_fixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using support::WaitUntil;

// Frame narrows each int to a byte, keeping its low eight bits, so expected wire frames can be
// written as lists of hex literals.
zuv::Bytes Frame(std::initializer_list<int> bytes)
{
    zuv::Bytes out;
    for (int b : bytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// Command indexes handed to Send by the tests below.
constexpr int kReadTotalKwh = 0;
constexpr int kZeroMaxDemand = 28;  // a protected command

class LinkExchange : public support::WindowOnMeter {
protected:
    using WindowOnMeter::WindowOnMeter;
    // ExchangeOver is true once the window reports no exchange running. Most waits below poll it,
    // alone or together with another condition.
    bool ExchangeOver() const { return !window_->ExchangeRunning(); }
};

TEST_F(LinkExchange, FirstSendReadsTheCtRatioAndGoesOnWithTheCommand)
{
    QSignalSpy presses(window_->pbSend(), &QPushButton::clicked);
    Send(kReadTotalKwh);

    // The wait needs q to leave 0 and no exchange to be running. The checks then expect exactly
    // two requests: the CT-ratio read first, then the command itself.
    ASSERT_TRUE(WaitUntil([&] { return window_->q != 0 && ExchangeOver(); }));
    ASSERT_EQ(meter_.Requests().size(), 2u);
    EXPECT_EQ(meter_.Requests()[0], Frame({0x05, 0x03, 0x06, 0x43, 0x00, 0x01, 0x74, 0xD2}));
    EXPECT_EQ(meter_.Requests()[1], Frame({0x05, 0x04, 0x04, 0xB5, 0x00, 0x02, 0x60, 0x99}));
    EXPECT_EQ(window_->q, 1);
    // The exchange went on by itself, not by a press of the button.
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(LinkExchange, CtRatioReplyIsShownBeforeTheSendGoesOn)
{
    QStringList received;
    QStringList ascii;
    // Both received fields are recorded on every change because the follow-on exchange overwrites
    // them. The CT-ratio reply only has to have appeared once.
    QObject::connect(window_->txtReceived(), &QLineEdit::textChanged,
                     [&] { received << window_->txtReceived()->Text(); });
    QObject::connect(window_->txtReceivedASCII(), &QTextEdit::textChanged,
                     [&] { ascii << window_->txtReceivedASCII()->Text(); });
    Send(kReadTotalKwh);
    ASSERT_TRUE(WaitUntil([&] { return window_->q != 0 && ExchangeOver(); }));
    // Cleared by the Send that went on, which then echoed the command's own read.
    EXPECT_EQ(window_->txtToSend()->Text(), QStringLiteral("05 04 04 B5 00 02 60 99"));
    // The reply appears in hex without spaces, and the 0x03E8 in it is the 1000 that the ASCII
    // field shows.
    EXPECT_TRUE(received.contains(QStringLiteral("05030203E8493A")))
        << received.join('|').toStdString();
    EXPECT_TRUE(ascii.contains(QStringLiteral("1000"))) << ascii.join('|').toStdString();
}

TEST_F(LinkExchange, ProtectedCommandSendsThePasswordFirst)
{
    meter::Config config;
    config.password = 12345678;
    meter_.SetConfig(config);
    // The text in txtToSend2 matches the meter's password, so the meter accepts the password write
    // that comes before the protected command.
    window_->txtToSend2()->SetText(QStringLiteral("12345678"));

    Send(kZeroMaxDemand);

    // Three requests in all: the CT read, the password write and the protected command.
    ASSERT_TRUE(WaitUntil([&] { return meter_.Requests().size() == 3 && ExchangeOver(); }));
    const auto requests = meter_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // 12345678 = 0x00BC614E, big-endian on the wire.
    const zuv::Bytes expectedHead =
        Frame({0x05, 0x10, 0x05, 0xF0, 0x00, 0x02, 0x04, 0x00, 0xBC, 0x61, 0x4E});
    // Only the first 11 bytes are compared because the last two of the 13 are the CRC.
    EXPECT_EQ(zuv::Bytes(requests[1].begin(), requests[1].begin() + 11), expectedHead);
    EXPECT_EQ(requests[1].size(), 13u);
    // The password bytes and the CRC are shown as asterisks in txtToSend3, not in plain hex.
    EXPECT_EQ(window_->txtToSend3()->Text(),
              QStringLiteral("05 10 05 F0 00 02 04 ** ** ** ** ** **"));
    EXPECT_EQ(window_->txtReceived1()->Text(), QStringLiteral("05 10 05 F0 00 02 40 B3"));
    EXPECT_EQ(window_->Pass, 0);
    // Unlocked, the zeroing write follows.
    EXPECT_EQ(requests[2], Frame({0x05, 0x10, 0x04, 0x95, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00,
                                  0x1D, 0x0C}));
}

TEST_F(LinkExchange, WrongPasswordIsRefusedAndEndsThePasswordPhase)
{
    meter::Config config;
    config.password = 1111;
    meter_.SetConfig(config);
    window_->txtToSend2()->SetText(QStringLiteral("2222"));
    support::MessageCatcher messages;

    Send(kZeroMaxDemand);

    // The refusal shows up three ways: a message box, "Password Error" in txtReceived1, and Pass
    // back at 0.
    ASSERT_TRUE(WaitUntil([&] { return !messages.Texts().isEmpty() && ExchangeOver(); }));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Please check the password")});
    EXPECT_EQ(window_->txtReceived1()->Text(), QStringLiteral("Password Error"));
    EXPECT_EQ(window_->Pass, 0);

    // The next Send of a protected command unlocks the meter again.
    config.password = 2222;
    meter_.SetConfig(config);
    Send(kZeroMaxDemand);
    // A third request overall shows that the second Send reached the meter. It is a 13-byte
    // function 0x10 write, not a fresh 8-byte CT-ratio read.
    ASSERT_TRUE(meter_.WaitForRequests(3, 3000));
    EXPECT_EQ(meter_.Requests()[2][1], 0x10);
    EXPECT_EQ(meter_.Requests()[2].size(), 13u);
}

class SilentMeter : public LinkExchange {
protected:
    // The fixture's meter is built with silent set, so it never answers.
    SilentMeter() : LinkExchange(Silent()) {}
    static meter::Config Silent()
    {
        meter::Config config;
        config.silent = true;
        return config;
    }
};

TEST_F(SilentMeter, NoAnswerTimesOutAfterTheRatesPeriodAndClosesThePort)
{
    // The time-out handler runs to its end inside one event, so watch it from a timer that
    // keeps firing during its wait.
    QElapsedTimer clock;
    // A value of -1 means not yet seen, and the timer fills each one in at most once.
    qint64 timedOutAt = -1;
    qint64 closedAt = -1;
    QTimer watch;
    // A precise 2 ms timer gives the measured moments a resolution of a few ms.
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (timedOutAt < 0 && window_->txtReceived()->Text() == QStringLiteral("Timeout"))
            timedOutAt = clock.elapsed();
        if (timedOutAt >= 0 && closedAt < 0 && PortClosed())
            closedAt = clock.elapsed();
    });
    watch.start(2);
    clock.start();
    Send(kReadTotalKwh);
    ASSERT_TRUE(window_->Serial1()->IsOpen());
    EXPECT_EQ(window_->txtToSend()->Text(), QStringLiteral("05 03 06 43 00 01 74 D2"));

    ASSERT_TRUE(WaitUntil([&] { return closedAt >= 0; }, 3000));
    // The bounds put the time-out near the 1000 ms period of the default 9600 rate, with 450 ms
    // allowed for a slow event loop.
    EXPECT_GE(timedOutAt, 1000);
    EXPECT_LT(timedOutAt, 1450);  // the rate's 1000 ms, not the design's 1500
    // The watch may see "Timeout" a little late on a loaded machine; the close can never come
    // before the time-out and its 100 ms wait.
    EXPECT_GE(closedAt, 1100);
    EXPECT_LT(closedAt - timedOutAt, 400);
    EXPECT_EQ(window_->txtReceived()->Text(), QStringLiteral("Timeout"));
    // q is still 0 after a read that got no answer.
    EXPECT_EQ(window_->q, 0);
}

TEST_F(SilentMeter, PasswordTimeoutEndsThePasswordPhase)
{
    // Presetting q to 10, as the password-phase cases below also do, puts this Send in the
    // password phase. Pass is 1 as soon as Send returns.
    window_->q = 10;
    Send(kZeroMaxDemand);
    EXPECT_EQ(window_->Pass, 1);
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_EQ(window_->txtReceived()->Text(), QStringLiteral("Timeout"));
    // The time-out is shown in txtReceived, while the password field stays empty.
    EXPECT_EQ(window_->txtReceived1()->Text(), QString());
    EXPECT_EQ(window_->Pass, 0);
}

// One failure case: whether the meter spoils its CRC or answers with an exception code, whether
// the exchange runs in the password phase, and the text expected in the field that field names.
struct BadReply {
    const char* name;
    bool badCrc;
    int exceptionCode;
    bool passwordPhase;
    const char* field;  // the field that shows the failure
    const char* text;
};

class BadReplies : public LinkExchange, public ::testing::WithParamInterface<BadReply> {};

// Each case must close the port, leave q as it was before Send (0, or the preset 10), clear Pass,
// and not press Send again.
TEST_P(BadReplies, CloseThePortAndKeepTheState)
{
    const BadReply& c = GetParam();
    meter::Config config;
    config.badCrc = c.badCrc;
    config.exceptionCode = c.exceptionCode;
    meter_.SetConfig(config);
    support::MessageCatcher messages;
    QSignalSpy presses(window_->pbSend(), &QPushButton::clicked);
    if (c.passwordPhase)
        window_->q = 10;

    Send(c.passwordPhase ? kZeroMaxDemand : kReadTotalKwh);
    ASSERT_TRUE(meter_.WaitForRequests(1, 2000));
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_TRUE(PortClosed());

    // The password phase reports into txtReceived1 and the CT-ratio read into txtReceived.
    const TextField* field = c.passwordPhase ? window_->txtReceived1() : window_->txtReceived();
    EXPECT_EQ(field->Text().toStdString(), c.text) << c.field;
    EXPECT_EQ(window_->q, c.passwordPhase ? 10 : 0);
    EXPECT_EQ(window_->Pass, 0);
    EXPECT_EQ(presses.count(), 1);
}

// gtest calls PrintTo to show a case, so a failure names the case rather than dumping its bytes.
void PrintTo(const BadReply& reply, std::ostream* out)
{
    *out << reply.name;
}

// The last argument names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Link, BadReplies,
    ::testing::Values(BadReply{"CtRatioBadCrc", true, 0, false, "txtReceived", "Error in CRC1"},
                      BadReply{"PasswordBadCrc", true, 0, true, "txtReceived1", "Error in CRC5"},
                      BadReply{"PasswordException", false, 2, true, "txtReceived1",
                               "Password Error"}),
    [](const auto& info) { return std::string(info.param.name); });

// An exception answer to the CT-ratio read ends the exchange without going on. The port is closed,
// q stays 0, and the raw reply, starting with 05 83, is still shown in both received fields.
TEST_F(LinkExchange, ExceptionToTheCtReadLeavesTheDivisorUnset)
{
    meter::Config config;
    config.exceptionCode = 2;
    meter_.SetConfig(config);
    QSignalSpy presses(window_->pbSend(), &QPushButton::clicked);

    Send(kReadTotalKwh);
    ASSERT_TRUE(meter_.WaitForRequests(1, 2000));
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));

    EXPECT_TRUE(PortClosed());
    EXPECT_EQ(window_->q, 0);
    EXPECT_TRUE(window_->txtReceived()->Text().startsWith(QStringLiteral("0583")));
    EXPECT_FALSE(window_->txtReceivedASCII()->Text().isEmpty());
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(LinkExchange, PingAllGoesOutAtOnceAndItsAnswerSetsNoDivisor)
{
    QSignalSpy presses(window_->pbSend(), &QPushButton::clicked);
    // Index 60 is sent at once to address FE, with no CT-ratio read first. CommandType is 1, and q
    // stays 0 after the answer.
    Send(60);
    ASSERT_TRUE(meter_.WaitForRequests(1, 2000));
    EXPECT_EQ(meter_.Requests()[0], Frame({0xFE, 0x04, 0x00, 0x01, 0x00, 0x02, 0x34, 0x04}));
    EXPECT_EQ(window_->CommandType, 1);
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 3000));
    EXPECT_EQ(window_->q, 0);
    EXPECT_EQ(presses.count(), 1);
}

TEST_F(LinkExchange, AnAddressOutsideTheRangeSendsNothing)
{
    support::MessageCatcher messages;
    // 300 lies outside 0 to 247, so Send shows one message naming the range, and nothing reaches
    // the meter within 300 ms.
    window_->txtDevID()->SetText(QStringLiteral("300"));
    Send(kReadTotalKwh);
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().value(0).contains(QStringLiteral("0 to 247")));
    EXPECT_FALSE(meter_.WaitForRequests(1, 300));
}

TEST(LinkOpen, APortThatWillNotOpenIsNamedByItsRow)
{
    // OnePort offers a single row whose path does not exist, so opening must fail.
    Window4 window(support::OnePort("/dev/zuv-no-such", QStringLiteral("ttyGone")));
    support::MessageCatcher messages;
    window.txtReceived()->SetText(QStringLiteral("old"));
    window.pbSend()->click();
    // The message names the port by its row text, ttyGone, not by its path. Both fields that held
    // earlier text are emptied.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Could not open ttyGone")});
    EXPECT_EQ(window.txtReceived()->Text(), QString());
    EXPECT_EQ(window.txtToSend()->Text(), QString());
}

TEST(LinkOpen, NoPortAtAllIsSaidPlainly)
{
    // With no ports the message still begins "Could not open " and then says that none was found.
    Window4 window(support::NoPorts());
    support::MessageCatcher messages;
    window.pbSend()->click();
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Could not open ")));
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("none was found")));
}

}  // namespace
