// What reaches the meter is what the operator meant, the operator's way: a value that is not a
// number, a new password typed twice, the display items of a window on screen, the write's echo
// checked, the CT ratio of the meter asked, the port chosen, and a press during the setup
// re-read kept for its end.
#include "support/window_fixture.h"

#include "lcdwindow/window9.h"
#include "link/frames.h"
#include "link/password.h"
#include "core/reference_crc.h"
#include "text/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using support::WaitUntil;

// Row indices in the command menu (PopupMenu3), as Choose() sets them; kCtRatio1500Row is instead
// a row in the CT-ratio list (PopupMenu4).
constexpr std::uint32_t kPassword = 4321;
constexpr int kReadTotalKwh = 0;
constexpr int kReadTotalKwhL1 = 1;
constexpr int kWriteCtRatio = 38;
constexpr int kWriteDemandPeriod = 40;
constexpr int kWritePulseRatio1 = 42;
constexpr int kReadCustomSetup = 56;
constexpr int kReadCustomData = 57;
constexpr int kWriteNewPassword = 58;
constexpr int kSetLcdItems = 71;
constexpr int kCtRatio1500Row = 6;

// Exact frames expected on the wire, compared as spaced hex; kRereadFrame is the request that the
// setup re-read sends.
const std::string kCtRatioRead = "05 03 06 43 00 01 74 D2";
const std::string kReadTotalKwhFrame = "05 04 04 B5 00 02 60 99";
const std::string kRereadFrame = "05 03 06 08 00 0C C5 01";

// The slip tests expect each hint twice, once when the command is chosen and again when the press
// is refused.
const QString kPulseRatioHint = QStringLiteral("Please enter a pulse ratio between 1 and 9999");
const QString kLcdHint = QStringLiteral("Please check up to 40 items");
const QString kNewPasswordHints[] = {
    QStringLiteral("Please enter an 8 digit password"),
    QStringLiteral("IMPORTANT!! Make careful note of this password change. Lost passwords can NOT "
                   "be recovered!!!!")};

std::vector<std::string> Frames(const meter::MeterStandIn& meter)
{
    std::vector<std::string> frames;
    for (const zuv::Bytes& request : meter.Requests())
        frames.push_back(zuv::SpacedHex(request));
    return frames;
}

// Gives the meter the password that the fixture types into txtToSend2, so writes can unlock it;
// the CT ratio defaults to 1000.
meter::Config Unlockable(std::uint16_t ctRatio = 1000)
{
    meter::Config config;
    config.password = kPassword;
    config.ctRatio = ctRatio;
    return config;
}

class IntentOnMeter : public support::WindowOnMeter {
protected:
    explicit IntentOnMeter(meter::Config config = Unlockable()) : WindowOnMeter(config)
    {
        // Each write first sends this password, so it must match the meter's configured one for
        // the write to be accepted.
        window_->txtToSend2()->SetText(QString::number(kPassword));
    }
    // Closing the LCD item windows keeps a Window9 left over from one test from being found by
    // Window9::Existing() in the next.
    ~IntentOnMeter() override { support::CloseLcdWindows(); }

    void Choose(int command) { window_->PopupMenu3()->setCurrentIndex(command); }
    void Type(const QString& text) { QTest::keyClicks(window_->txtToSend1(), text); }
    // Timer4 is still active after the custom data read, so waiting for it as well as the exchange
    // also catches a pending setup re-read.
    bool Over() const { return !window_->ExchangeRunning() && !window_->Timer4()->isActive(); }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void SendAndWait(int command)
    {
        Send(command);
        ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    }
    QString Ascii() const { return window_->txtReceivedASCII()->Text(); }

    // Records the text of every message and input dialog the window shows, and can answer the
    // input dialogs.
    support::MessageCatcher messages_;
};

// A menu command, the text typed for it, and the messages expected in order.
struct Slip {
    int command;
    const char* typed;
    QStringList messages;  // the prompt's, then the refusal
};

// Lets gtest print the command and typed text when a parameterized case fails.
void PrintTo(const Slip& slip, std::ostream* out)
{
    *out << slip.command << " \"" << slip.typed << '"';
}

class ValueSlips : public IntentOnMeter, public ::testing::WithParamInterface<Slip> {};

// Refused at the press: not even the CT-ratio read or the password goes out for it.
TEST_P(ValueSlips, SendNothing)
{
    const Slip& slip = GetParam();
    Choose(slip.command);
    Type(QString::fromUtf8(slip.typed));
    window_->pbSend()->click();
    // Waits until as many messages as expected have appeared, then 100 ms more so that an extra
    // message or a late request would still show.
    ASSERT_TRUE(WaitUntil([&] { return messages_.Texts().size() == slip.messages.size(); }));
    QTest::qWait(100);

    EXPECT_EQ(messages_.Texts(), slip.messages);
    EXPECT_TRUE(meter_.Requests().empty());
    EXPECT_FALSE(window_->ExchangeRunning());
    // An empty request field shows that no frame was even built.
    EXPECT_EQ(window_->txtToSend()->Text(), QString());
}

const QString kRelay1On = QStringLiteral(
    "Please enter the number of seconds (1 to 9999) for Relay 1 to remain ON\r\nLeave blank or "
    "use ZERO for Relay 1 to stay ON indefinitely");
const QString kRelay2Off = QStringLiteral(
    "Please enter the number of seconds (1 to 9999) for Relay 2 to remain OFF\r\nLeave blank or "
    "use ZERO for Relay 2 to stay OFF indefinitely");
const QString kAddressHint = QStringLiteral("Please enter a ModBus Address between 1 and 247");

// Cases cover text that is not a number, zero, empty input, a negative number, a fraction, an
// out-of-range address, and a password with letters; the fraction case expects its hint only once.
INSTANTIATE_TEST_SUITE_P(
    Intent, ValueSlips,
    ::testing::Values(Slip{42, "abc", {kPulseRatioHint, kPulseRatioHint}},
                      Slip{42, "0", {kPulseRatioHint, kPulseRatioHint}},
                      Slip{44, "", {kPulseRatioHint, kPulseRatioHint}},
                      Slip{48, "-1", {kRelay1On, kRelay1On}},
                      Slip{52, "1.5", {kRelay2Off}},
                      Slip{54, "300", {kAddressHint, kAddressHint}},
                      Slip{54, "0", {kAddressHint, kAddressHint}},
                      Slip{68,
                           "",
                           {QStringLiteral("Please enter up to 8 digits of user data"),
                            QStringLiteral("Please enter up to 8 digits of user data")}},
                      Slip{70,
                           "-5",
                           {QStringLiteral("Please enter delay in miliseconds, from 0 to 999"),
                            QStringLiteral("Please enter delay in miliseconds, from 0 to 999")}},
                      Slip{58,
                           "12ab",
                           {kNewPasswordHints[0], kNewPasswordHints[1],
                            QStringLiteral("The new password must be 1 to 8 digits")}}),
    [](const auto& info) {
        // gtest names allow only letters, digits and underscores, so each other typed character
        // becomes 'x': {52, "1.5"} gives "52_1x5", and empty input gives "44_".
        std::string name = std::to_string(info.param.command) + "_";
        for (const char* c = info.param.typed; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : 'x';
        return name;
    });

using Intent = IntentOnMeter;

// Digits go out by the lenient conversion, and the request field shows them as typed.
TEST_F(Intent, DigitsGoOutAsTheirNumber)
{
    window_->q = 1;
    Choose(kWritePulseRatio1);
    Type(QStringLiteral("0100"));
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    // The last request is the write. It carries the value of "0100" as a number, while txtValues
    // keeps the leading zero as it was typed.
    EXPECT_EQ(Frames(meter_).back(), "05 10 05 DD 00 01 02 00 64 D2 F6");
    EXPECT_EQ(window_->txtValues()->Text(), QStringLiteral("0100"));
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));
}

// One answer to the repeat-password dialog and its expected outcome.
struct Confirmation {
    const char* name;
    std::optional<QString> typedAgain;  // nothing: Cancel
    bool sent;
    QStringList after;  // messages after the second entry
};

void PrintTo(const Confirmation& c, std::ostream* out)
{
    *out << c.name;
}

class NewPassword : public IntentOnMeter, public ::testing::WithParamInterface<Confirmation> {};

// A new password goes out only when typed twice alike, the second time unseen too.
TEST_P(NewPassword, IsTypedTwice)
{
    const Confirmation& c = GetParam();
    window_->q = 1;
    Choose(kWriteNewPassword);
    Type(QStringLiteral("87654321"));
    // The second entry is given through the input dialog; nullopt answers it with Cancel.
    messages_.AnswerInputsWith(c.typedAgain);
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    QTest::qWait(100);

    QStringList expected{kNewPasswordHints[0], kNewPasswordHints[1],
                         QStringLiteral("Enter the new password again:")};
    expected += c.after;
    EXPECT_EQ(messages_.Texts(), expected);
    // Exactly one input dialog is shown, and it hides what is typed.
    EXPECT_EQ(messages_.InputsMasked(), QList<bool>{true});
    if (c.sent) {
        EXPECT_EQ(meter_.Requests().size(), 2u);  // the unlock, then the new password
        EXPECT_EQ(meter_.CurrentConfig().password, 87654321u);
        EXPECT_EQ(Ascii(), QStringLiteral("Success!"));
    } else {
        EXPECT_TRUE(meter_.Requests().empty());
        EXPECT_EQ(meter_.CurrentConfig().password, kPassword);
        // A refused or cancelled password leaves the request field empty and the meter's password
        // as it was.
        EXPECT_EQ(window_->txtToSend()->Text(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Intent, NewPassword,
    ::testing::Values(Confirmation{"Alike", QStringLiteral("87654321"), true, {}},
                      Confirmation{"OneKeyOff",
                                   QStringLiteral("87654320"),
                                   false,
                                   {QStringLiteral("The two passwords differ")}},
                      Confirmation{"Cancelled", std::nullopt, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With its window closed the display items would go out as none, wiping the meter's list: the
// window comes back instead, and the items go out once the operator has ticked them there.
TEST_F(Intent, LcdItemsNeedTheirWindowOnScreen)
{
    window_->q = 1;
    // Choosing the LCD command opens Window9; item 4 is then ticked and the window closed,
    // discarding the tick.
    Choose(kSetLcdItems);
    ASSERT_NE(Window9::Existing(), nullptr);
    Window9::Existing()->CheckBox1(4)->click();
    support::CloseLcdWindows();
    ASSERT_EQ(Window9::Existing(), nullptr);

    // Sending with the window closed gives the hint twice, sends nothing, and brings back the
    // window with item 4 unticked.
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return messages_.Texts().size() == 2; }));
    QTest::qWait(100);
    EXPECT_EQ(messages_.Texts(), (QStringList{kLcdHint, kLcdHint}));
    EXPECT_TRUE(meter_.Requests().empty());
    ASSERT_NE(Window9::Existing(), nullptr);
    EXPECT_TRUE(Window9::Existing()->isVisible());
    EXPECT_FALSE(Window9::Existing()->CheckBox1(4)->isChecked());

    // Only the item ticked on the reopened window, 3, reaches the meter.
    Window9::Existing()->CheckBox1(3)->click();
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    EXPECT_EQ(meter_.LcdItems(), std::vector<int>{3});
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));
}

// 79 from the computer's own clock: the meter numbers the weekday from Sunday, 1.
TEST_F(Intent, TheClockGoesOutWithTheWeekdayFromSunday)
{
    window_->q = 1;
    // Qt numbers Monday 1 to Sunday 7; % 7 + 1 maps Sunday 7 to 1, Monday 1 to 2 and Saturday 6 to
    // 7. Taking the value before and after the send lets the test pass when midnight falls between
    // them.
    const int before = QDate::currentDate().dayOfWeek() % 7 + 1;
    SendAndWait(79);
    const int after = QDate::currentDate().dayOfWeek() % 7 + 1;
    ASSERT_EQ(meter_.Requests().size(), 2u);
    // The second request is the clock write, after the unlock; byte 11 of it is taken as the
    // weekday.
    const int weekday = meter_.Requests().back().at(11);
    EXPECT_TRUE(weekday == before || weekday == after) << weekday;
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));  // the meter checks it against the date
}

// The CT ratio divides the energies of the meter it was read from, as it is now.
class CtRatioOnMeter : public IntentOnMeter {
protected:
    // Starts from a meter whose CT ratio is 600.
    CtRatioOnMeter() : IntentOnMeter(Unlockable(600)) {}
};

TEST_F(CtRatioOnMeter, IsReadAgainAfterItWasWritten)
{
    // The first read shows 12345.6 at ratio 600; after 1500 is written, the same energy must show
    // as 123456.
    SendAndWait(kReadTotalKwh);
    EXPECT_EQ(Ascii(), QStringLiteral("12345.6"));

    Choose(kWriteCtRatio);
    window_->PopupMenu4()->setCurrentIndex(kCtRatio1500Row);
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));
    ASSERT_EQ(meter_.HoldingRegister(1603), 1500);

    // Only the requests after the write are compared: the CT ratio is asked again before the
    // energy read.
    const std::size_t before = meter_.Requests().size();
    SendAndWait(kReadTotalKwh);
    const std::vector<std::string> frames = Frames(meter_);
    EXPECT_EQ(std::vector<std::string>(frames.begin() + static_cast<long>(before), frames.end()),
              (std::vector<std::string>{kCtRatioRead, kReadTotalKwhFrame}));
    EXPECT_EQ(Ascii(), QStringLiteral("123456"));
}

TEST_F(CtRatioOnMeter, IsReadAgainForAnotherAddress)
{
    SendAndWait(kReadTotalKwh);
    EXPECT_EQ(Ascii(), QStringLiteral("12345.6"));

    // Another meter at address 7, whose ratio divides by 100.
    meter::Config other = Unlockable(300);
    other.address = 7;
    meter_.SetConfig(other);
    // Changing the device address makes the next read go to meter 7, which must have its own CT
    // ratio asked first.
    window_->txtDevID()->SetText(QStringLiteral("7"));
    const std::size_t before = meter_.Requests().size();
    SendAndWait(kReadTotalKwh);
    const std::vector<std::string> frames = Frames(meter_);
    EXPECT_EQ(std::vector<std::string>(frames.begin() + static_cast<long>(before), frames.end()),
              (std::vector<std::string>{zuv::SpacedHex(zuv::test::WithCrc("07 03 06 43 00 01")),
                                        zuv::SpacedHex(zuv::test::WithCrc("07 04 04 B5 00 02"))}));
    EXPECT_EQ(Ascii(), QStringLiteral("1234.56"));
}

class TwoMeters : public support::WindowOnTwoMeters {
protected:
    // The meter on port 0 has CT ratio 1000 and the one on port 1 has 600, so the energy reads
    // differ by scale.
    TwoMeters() : WindowOnTwoMeters(Unlockable(1000), Unlockable(600))
    {
        window_->txtToSend2()->SetText(QString::number(kPassword));
    }
    void SendAndWait(int command)
    {
        Send(command);
        ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    }
    QString Ascii() const { return window_->txtReceivedASCII()->Text(); }

    support::MessageCatcher messages_;
};

TEST_F(TwoMeters, TheCtRatioIsReadAgainOnAnotherPort)
{
    SendAndWait(kReadTotalKwh);
    EXPECT_EQ(Ascii(), QStringLiteral("123456"));

    ChoosePort(1);
    SendAndWait(kReadTotalKwh);
    // The second meter is asked its CT ratio before the energy, and the first meter keeps only the
    // two requests of the first read.
    EXPECT_EQ(Frames(second_), (std::vector<std::string>{kCtRatioRead, kReadTotalKwhFrame}));
    EXPECT_EQ(Ascii(), QStringLiteral("12345.6"));
    EXPECT_EQ(first_.Requests().size(), 2u);
}

// A refusal leaves the first port open; the port chosen afterwards is the one used.
TEST_F(TwoMeters, APortLeftOpenGivesWayToTheOneChosen)
{
    // A demand period of 3 is refused with two messages, yet Serial1 stays open.
    window_->PopupMenu3()->setCurrentIndex(kWriteDemandPeriod);
    QTest::keyClicks(window_->txtToSend1(), QStringLiteral("3"));
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return messages_.Texts().size() == 2; }));
    ASSERT_TRUE(window_->Serial1()->IsOpen());

    ChoosePort(1);
    SendAndWait(kReadTotalKwh);
    // After the port change the read goes only to the second meter, and Serial1 is closed.
    EXPECT_TRUE(first_.Requests().empty());
    EXPECT_EQ(Frames(second_), (std::vector<std::string>{kCtRatioRead, kReadTotalKwhFrame}));
    EXPECT_EQ(Ascii(), QStringLiteral("12345.6"));
    EXPECT_FALSE(window_->Serial1()->IsOpen());
}

// The setup re-read takes the port chosen when it starts, like a press.
TEST_F(TwoMeters, TheSetupRereadGoesToThePortChosen)
{
    first_.SetCustomSetup({{1214, 3}});
    SendAndWait(kReadCustomSetup);
    SendAndWait(kReadCustomData);
    // An active Timer4 shows that a setup re-read is still due.
    ASSERT_TRUE(window_->Timer4()->isActive());

    window_->PopupMenu3()->setCurrentIndex(kWriteDemandPeriod);
    QTest::keyClicks(window_->txtToSend1(), QStringLiteral("3"));
    window_->pbSend()->click();  // refused: the first port stays open
    ASSERT_TRUE(WaitUntil([&] { return messages_.Texts().size() == 2; }));
    ChoosePort(1);

    const std::size_t firstRequests = first_.Requests().size();
    // The re-read must reach the second meter within 4 s, and no further request may go to the
    // first.
    ASSERT_TRUE(WaitUntil([&] { return !second_.Requests().empty(); }, 4000));
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }));
    EXPECT_EQ(Frames(second_), std::vector<std::string>{kRereadFrame});
    EXPECT_EQ(first_.Requests().size(), firstRequests);
}

struct Reread {
    const char* name;
    // True makes the meter ignore the re-read, so it ends by timeout instead of an answer.
    bool silent;  // the re-read gets no answer and times out
};

void PrintTo(const Reread& r, std::ostream* out)
{
    *out << r.name;
}

class PressDuringTheReread : public IntentOnMeter, public ::testing::WithParamInterface<Reread> {
protected:
    // Runs the custom call up to its setup re-read, which the meter answers slowly or not at
    // all; true once the re-read is on the line.
    bool UpToTheReread()
    {
        // After the custom reads, the meter is set to answer only register 1544 and only after 300
        // ms, or not at all; rereadAt_ counts the requests so far, so the re-read is the next one.
        meter_.SetCustomSetup({{1214, 3}});
        SendAndWait(kReadCustomSetup);
        SendAndWait(kReadCustomData);
        meter::Config slow = Unlockable();
        slow.onlyRegister = 1544;
        slow.delayMs = 300;
        slow.silent = GetParam().silent;
        meter_.SetConfig(slow);
        rereadAt_ = meter_.Requests().size();
        return WaitUntil(
            [&] {
                // Ready only when exactly one new request is out and the window, on its second
                // pass, is waiting for the reply.
                return meter_.Requests().size() == rereadAt_ + 1 && window_->SecondPass &&
                       window_->AwaitingReply();
            },
            4000);
    }

    std::size_t rereadAt_ = 0;
};

// The operator did not start the re-read and cannot see it: the first press meanwhile goes out
// when it ends, as it was pressed; later presses meanwhile are ignored.
TEST_P(PressDuringTheReread, IsKeptForItsEnd)
{
    ASSERT_TRUE(UpToTheReread());
    // Two presses during the re-read: neither goes out at once; only the first is kept, and the
    // second is dropped.
    Choose(kReadTotalKwh);
    window_->pbSend()->click();
    Choose(kReadTotalKwhL1);
    window_->pbSend()->click();
    EXPECT_EQ(meter_.Requests().size(), rereadAt_ + 1);

    // The kept press goes out as the next request once the re-read ends, answered or timed out.
    ASSERT_TRUE(WaitUntil([&] { return meter_.Requests().size() == rereadAt_ + 2; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return Over(); }, 5000));
    // An extra 300 ms would reveal a second press going out late.
    QTest::qWait(300);
    const std::vector<std::string> frames = Frames(meter_);
    EXPECT_EQ(std::vector<std::string>(frames.begin() + static_cast<long>(rereadAt_), frames.end()),
              (std::vector<std::string>{kRereadFrame, kReadTotalKwhFrame}));
    EXPECT_EQ(Ascii(), QStringLiteral("123456"));
    // The kept press is sent without any message to the operator.
    EXPECT_TRUE(messages_.Texts().isEmpty());
}

TEST_P(PressDuringTheReread, IsDroppedWhenTheWindowCloses)
{
    ASSERT_TRUE(UpToTheReread());
    Choose(kReadTotalKwh);
    window_->pbSend()->click();
    window_->close();
    // Closing the window drops the kept press: after 1.5 s, well past the meter's 300 ms delay,
    // nothing has followed the re-read.
    QTest::qWait(1500);
    EXPECT_EQ(meter_.Requests().size(), rereadAt_ + 1);
}

INSTANTIATE_TEST_SUITE_P(Intent, PressDuringTheReread,
                         ::testing::Values(Reread{"Answered", false}, Reread{"TimedOut", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Echo {
    const char* name;
    std::string reply;  // without its CRC
    const char* shown;
};

void PrintTo(const Echo& e, std::ostream* out)
{
    *out << e.name;
}

// The test plays the meter over a raw line, writing each reply itself.
class WriteEcho : public support::WindowOnRawLine, public ::testing::WithParamInterface<Echo> {
protected:
    // The next frame the tool writes, once it is on the line.
    zuv::Bytes NextFrame()
    {
        zuv::Bytes frame;
        // Takes from the line until a frame arrives; if none comes, the frame left is the last,
        // empty one taken.
        WaitUntil([&] {
            frame = line_.Take();
            return !frame.empty();
        });
        return frame;
    }
};

// A write is acknowledged only by the echo of its own first register and count.
TEST_P(WriteEcho, ShowsSuccessOnlyForItsOwnRegisters)
{
    support::MessageCatcher messages;
    window_.q = 10;
    window_.txtToSend2()->SetText(QString::number(kPassword));
    window_.PopupMenu3()->setCurrentIndex(kWritePulseRatio1);
    QTest::keyClicks(window_.txtToSend1(), QStringLiteral("100"));
    window_.pbSend()->click();

    // The first frame is the 13-byte password write, answered with its echo so that the real write
    // follows.
    ASSERT_EQ(NextFrame().size(), 13u);  // the password
    line_.Write(zuv::test::WithCrc("05 10 05 F0 00 02"));
    EXPECT_EQ(zuv::SpacedHex(NextFrame()), "05 10 05 DD 00 01 02 00 64 D2 F6");
    // Each case's reply gets its CRC appended; the raw reply is always shown as hex, but only the
    // exact echo of the write's own register and count shows Success!.
    const zuv::Bytes reply = zuv::test::WithCrc(GetParam().reply.c_str());
    line_.Write(reply);
    ASSERT_TRUE(WaitUntil([&] { return !window_.ExchangeRunning(); }, 5000));
    EXPECT_EQ(window_.txtReceived()->Text().toStdString(), zuv::ReplyHexText(reply));
    EXPECT_EQ(window_.txtReceivedASCII()->Text(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Intent, WriteEcho,
    ::testing::Values(Echo{"OwnRegister", "05 10 05 DD 00 01", "Success!"},
                      Echo{"AnotherRegister", "05 10 05 DE 00 01", "Failed"},
                      Echo{"AnotherCount", "05 10 05 DD 00 02", "Failed"},
                      Echo{"LongerThanAnEcho", "05 10 05 DD 00 01 00 00", "Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
