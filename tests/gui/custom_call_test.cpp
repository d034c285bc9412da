// The custom call in the window, the operator's way: the setup written (55), read back (56) and
// its data decoded (57) with the meter stand-in on a pseudo-terminal; the setup re-read that
// follows each decode; the register list button.
#include "customcall/setup_write.h"
#include "support/window_fixture.h"
#include "platform/text_field.h"
#include "support/gui_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace {

using support::MessageCatcher;
using support::WaitUntil;

constexpr int kSetupCustomCall = 55;
constexpr int kReadCustomSetup = 56;
constexpr int kReadCustomData = 57;
constexpr int kReadTotalKwh = 0;
constexpr int kCustomRegister = 1544;

const QString kRereadEcho = QStringLiteral("05 03 06 08 00 0C C5 01");
const zuv::Bytes kRereadFrame{0x05, 0x03, 0x06, 0x08, 0x00, 0x0C, 0xC5, 0x01};

std::array<bool, 8> Boxes(std::initializer_list<int> boxes)
{
    std::array<bool, 8> set{};
    for (int box : boxes)
        set[static_cast<std::size_t>(box - 1)] = true;
    return set;
}

class CustomCallOnMeter : public support::WindowOnMeter {
protected:
    CustomCallOnMeter()
    {
        // Voltages in tenths of a volt; power factors in hundredths, the second one leading.
        for (const auto& [reg, value] : {std::pair{1214, 2310},
                                         {1215, 2300},
                                         {1216, 2320},
                                         {1340, 98},
                                         {1341, 0xFF9D},
                                         {1342, 100}})
            meter_.SetInputRegister(reg, static_cast<std::uint16_t>(value));
        meter_.SetInput32(1163, 163);
        meter_.SetInput32(1165, 170);
        meter_.SetInput32(1167, 0);
    }

    // The operator ticks exactly these boxes.
    void Tick(std::initializer_list<int> boxes)
    {
        const std::array<bool, 8> ticks = Boxes(boxes);
        for (int box = 1; box <= 8; ++box)
            window_->CheckBoxValues(box)->setChecked(ticks[static_cast<std::size_t>(box - 1)]);
    }
    std::array<bool, 8> Ticks() const
    {
        std::array<bool, 8> ticks{};
        for (int box = 1; box <= 8; ++box)
            ticks[static_cast<std::size_t>(box - 1)] = window_->CheckBoxValues(box)->isChecked();
        return ticks;
    }
    std::array<bool, 8> Flags() const
    {
        const Window4& w = *window_;
        return {w.kWh, w.RevKWh, w.Voltage, w.Amps, w.Watts, w.PwrFactor, w.VARs, w.PulseCnt};
    }
    // Sends `command` and waits until its exchange is over.
    void SendAndWait(int command)
    {
        Send(command);
        ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    }
    QString Ascii() const { return window_->txtReceivedASCII()->Text(); }
    // Waits for the re-read that a decode started, through to its end.
    bool RereadDone(std::size_t requestsBefore)
    {
        return WaitUntil(
            [&] {
                return meter_.Requests().size() > requestsBefore &&
                       meter_.Requests().back() == kRereadFrame && !window_->ExchangeRunning();
            },
            6000);
    }

    const QString kVoltsAndCos = QString::fromUtf8(
        "231.0 Volts  230.0 Volts  232.0 Volts  "
        "Cos\xC3\x98: 0.98  Cos\xC3\x98: -0.99  Cos\xC3\x98: 1.00  ");
};

TEST_F(CustomCallOnMeter, WriteReadBackDecodeRereadDecode)
{
    // 55: the operator's ticks go into the meter, after the CT-ratio read and the password.
    window_->PopupMenu3()->setCurrentIndex(kSetupCustomCall);
    Tick({6, 3});
    SendAndWait(kSetupCustomCall);
    EXPECT_EQ(meter_.CustomSetup(), (std::vector<meter::CustomItem>{{1214, 3}, {1340, 3}}));
    EXPECT_EQ(window_->txtToSend()->Text().toStdString(),
              zuv::SetupCustomCall(Boxes({3, 6}), 5).echo);
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));

    // 56: the boxes show the meter's setup, whatever the operator had ticked.
    Tick({1, 2});
    SendAndWait(kReadCustomSetup);
    EXPECT_EQ(Ticks(), Boxes({3, 6}));
    EXPECT_EQ(Flags(), Boxes({3, 6}));
    for (int box = 1; box <= 8; ++box)
        EXPECT_TRUE(window_->CheckBoxValues(box)->isVisible()) << box;
    EXPECT_TRUE(window_->lblStatus20()->isVisible());
    EXPECT_EQ(window_->width(), 760);
    EXPECT_EQ(window_->txtToSend()->width(), 720);

    // 57: one line of labelled values; the flags are used up and the re-read is due.
    SendAndWait(kReadCustomData);
    EXPECT_EQ(Ascii(), kVoltsAndCos);
    EXPECT_EQ(Flags(), Boxes({}));
    EXPECT_TRUE(window_->Timer4()->isActive());

    // The re-read goes to the meter of the 57, whatever the address field says by then, and
    // restores the flags; the decoded line stays.
    window_->txtDevID()->SetText(QStringLiteral("7"));
    const std::size_t requests = meter_.Requests().size();
    ASSERT_TRUE(RereadDone(requests));
    EXPECT_EQ(meter_.Requests().size(), requests + 1);
    EXPECT_EQ(window_->txtToSend()->Text(), kRereadEcho);
    EXPECT_EQ(window_->txtFunction()->Text(), QStringLiteral("3"));
    EXPECT_EQ(window_->txtMsg1stAddr()->Text(), QStringLiteral("1544"));
    EXPECT_EQ(window_->txtNumReg()->Text(), QStringLiteral("12"));
    EXPECT_EQ(window_->CommandType, 1);
    EXPECT_EQ(Flags(), Boxes({3, 6}));
    EXPECT_EQ(Ticks(), Boxes({3, 6}));
    EXPECT_FALSE(window_->SecondPass);
    EXPECT_EQ(Ascii(), kVoltsAndCos);
    EXPECT_FALSE(window_->Serial1()->IsOpen());

    // 57 again decodes the same groups.
    window_->txtDevID()->SetText(QStringLiteral("5"));
    SendAndWait(kReadCustomData);
    EXPECT_EQ(Ascii(), kVoltsAndCos);
}

// The meter's setup changes between two 56s: the boxes and flags follow it exactly, so the
// next 57 reads the new group under its own label.
TEST_F(CustomCallOnMeter, SetupChangedBetweenTwoReadBacks)
{
    meter_.SetCustomSetup({{1301, 6}, {1214, 3}});
    SendAndWait(kReadCustomSetup);
    EXPECT_EQ(Ticks(), Boxes({1, 3}));
    EXPECT_EQ(Flags(), Boxes({1, 3}));

    meter_.SetCustomSetup({{1163, 6}});
    SendAndWait(kReadCustomSetup);
    EXPECT_EQ(Ticks(), Boxes({4}));
    EXPECT_EQ(Flags(), Boxes({4}));

    SendAndWait(kReadCustomData);
    EXPECT_EQ(Ascii(), QStringLiteral("163 Amps  170 Amps  0 Amps  "));
}

// A 57 with flags that do not fit what the meter sends shows "Failed" rather than one group's
// values under another's label; the re-read that follows mends the flags.
TEST_F(CustomCallOnMeter, DataThatDoesNotFitTheFlagsFailsAndTheRereadMendsThem)
{
    meter_.SetCustomSetup({{1214, 3}});
    SendAndWait(kReadCustomSetup);
    meter_.SetCustomSetup({{1214, 3}, {1340, 3}});
    SendAndWait(kReadCustomData);
    EXPECT_EQ(Ascii(), QStringLiteral("Failed"));
    EXPECT_EQ(Flags(), Boxes({3}));

    ASSERT_TRUE(RereadDone(meter_.Requests().size()));
    EXPECT_EQ(Flags(), Boxes({3, 6}));
    SendAndWait(kReadCustomData);
    EXPECT_EQ(Ascii(), kVoltsAndCos);
}

// The re-read does not cut into an exchange under way: it waits a full period and then goes
// as an exchange of its own.
TEST_F(CustomCallOnMeter, RereadWaitsForAnExchangeUnderWay)
{
    meter_.SetCustomSetup({{1214, 3}});
    SendAndWait(kReadCustomSetup);
    SendAndWait(kReadCustomData);

    meter::Config silent = meter_.CurrentConfig();
    silent.silent = true;
    meter_.SetConfig(silent);
    const std::size_t requests = meter_.Requests().size() + 1;
    Send(kReadTotalKwh);
    ASSERT_TRUE(window_->ExchangeRunning());
    ASSERT_TRUE(meter_.WaitForRequests(requests, 2000));
    window_->Timer4()->start(0);
    ASSERT_TRUE(WaitUntil([&] { return window_->Timer4()->interval() == 2000; }));
    EXPECT_TRUE(window_->Timer4()->isActive());
    EXPECT_FALSE(window_->SecondPass);

    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }));
    EXPECT_EQ(window_->txtReceived()->Text(), QStringLiteral("Timeout"));
    EXPECT_EQ(meter_.Requests().size(), requests);
    silent.silent = false;
    meter_.SetConfig(silent);
    ASSERT_TRUE(RereadDone(requests));
    EXPECT_EQ(Flags(), Boxes({3}));
}

// A re-read that gets no answer ends with its exchange: SecondPass is cleared, and the next
// command's reply is decoded as that command's.
TEST_F(CustomCallOnMeter, RereadTimeOutClearsSecondPass)
{
    meter_.SetCustomSetup({{1214, 3}});
    SendAndWait(kReadCustomSetup);
    SendAndWait(kReadCustomData);

    meter::Config silent = meter_.CurrentConfig();
    silent.silent = true;
    silent.onlyRegister = kCustomRegister;
    meter_.SetConfig(silent);
    ASSERT_TRUE(WaitUntil([&] { return window_->SecondPass; }, 4000));
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }));
    EXPECT_EQ(window_->txtReceived()->Text(), QStringLiteral("Timeout"));
    EXPECT_FALSE(window_->SecondPass);
    EXPECT_EQ(Flags(), Boxes({}));

    meter_.SetInput32(1205, 12345);
    SendAndWait(kReadTotalKwh);
    EXPECT_EQ(Ascii(), QStringLiteral("12345"));
}

// The selection is checked at the press: a refused one puts nothing on the line, not even the
// password that would unlock it.
TEST_F(CustomCallOnMeter, SetupWriteRefusals)
{
    const struct {
        std::initializer_list<int> boxes;
        const char* message;
    } kCases[] = {
        {{}, "Please check at least 1 value"},
        {{1, 2, 3, 4, 5, 6, 7}, "Please only check up to 6"},
    };
    for (const auto& c : kCases) {
        Tick(c.boxes);
        MessageCatcher messages;
        const std::size_t before = meter_.Requests().size();
        SendAndWait(kSetupCustomCall);
        EXPECT_EQ(meter_.Requests().size(), before);
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(window_->txtToSend()->Text().isEmpty());
        for (const zuv::Bytes& request : meter_.Requests())
            EXPECT_FALSE(request.size() > 3 && request[1] == 0x10 && request[2] == 0x06 &&
                         request[3] == 0x08);
        EXPECT_TRUE(meter_.CustomSetup().empty());
    }
}

using CustomCallButton = support::DesignedWindow;

// Hidden boxes count as they are ticked.
TEST_F(CustomCallButton, ListsTheRegistersOfTheTickedBoxes)
{
    window_.CheckBoxValues(2)->setChecked(true);
    window_.CheckBoxValues(8)->setChecked(true);
    ASSERT_FALSE(window_.CheckBoxValues(2)->isVisible());
    MessageCatcher messages;
    window_.PushButton1()->click();
    ASSERT_TRUE(WaitUntil([&] { return !messages.Texts().isEmpty(); }));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("2  1315      1504")});
}

// A port that cannot be opened ends the re-read at once: no modal message from a timer, the
// reason in the reply field, and SecondPass cleared.
TEST(CustomCallReread, PortThatCannotBeOpened)
{
    Window4 window(support::OnePort("/nonexistent/tty-custom", QStringLiteral("COM9")));
    MessageCatcher messages;
    window.Timer4()->start(0);
    ASSERT_TRUE(WaitUntil(
        [&] { return window.txtReceived()->Text() == QStringLiteral("Could not open COM9"); }));
    EXPECT_FALSE(window.SecondPass);
    EXPECT_FALSE(window.ExchangeRunning());
    EXPECT_FALSE(window.Timer4()->isActive());
    QTest::qWait(50);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

}  // namespace
