// The Send action the operator's way, beyond the one-row-per-command table of
// send_end_to_end_test.cpp: the gates that a wait or a refusal puts in its way, the new
// password kept out of sight, the Return key, and the prompts.
#include "support/window_fixture.h"

#include "lcdwindow/window9.h"
#include "link/frames.h"
#include "link/password.h"
#include "text/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::WaitUntil;

// This is the meter's configured password. The fixture also types it into txtToSend2, so the
// password step of a protected command sends the matching digits.
constexpr std::uint32_t kPassword = 4321;

std::string Hex(const zuv::Bytes& bytes)
{
    return zuv::SpacedHex(bytes);
}

// Builds the password request for address 5 from kPassword's decimal text. It is the first frame
// expected before any protected command.
std::string PasswordFrame()
{
    zuv::ModbusPoll2 frame = zuv::PasswordRequest(5, std::to_string(kPassword));
    return Hex(zuv::BuildRequest(frame));
}

// Runs the window against a simulated meter that demands kPassword.
class SendOnMeter : public support::WindowOnMeter {
protected:
    SendOnMeter() : WindowOnMeter(Unlockable())
    {
        window_->txtToSend2()->SetText(QString::number(kPassword));
    }
    // Closes any LCD windows a test opened, so none outlives its test.
    ~SendOnMeter() override { support::CloseLcdWindows(); }
    static meter::Config Unlockable()
    {
        meter::Config config;
        config.password = kPassword;
        return config;
    }

    // Chooses the row as the operator does; the prompt's messages are answered by `messages_`.
    void Choose(int command) { window_->PopupMenu3()->setCurrentIndex(command); }
    void Type(const QString& text) { QTest::keyClicks(window_->txtToSend1(), text); }
    void PressSend() { window_->pbSend()->click(); }
    // True once the window reports no exchange running; tests poll it through WaitUntil.
    bool ExchangeOver() const { return !window_->ExchangeRunning(); }

    // Lists every request the meter has received so far, in order, as spaced hex, so whole
    // exchanges compare as one vector.
    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const zuv::Bytes& request : meter_.Requests())
            frames.push_back(Hex(request));
        return frames;
    }

    // Lives for the whole test; Texts() gives the shown messages in order.
    support::MessageCatcher messages_;
};

// Row 2 with CheckBox1 ticked still sends a single read whose count field is 00 02. The box ends
// unticked, and txtNumReg shows that count of 2.
TEST_F(SendOnMeter, LineReadUnticksMultiRegisterReads)
{
    window_->q = 1;
    window_->CheckBox1()->setChecked(true);
    Choose(2);
    PressSend();
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }));
    EXPECT_EQ(Frames(), std::vector<std::string>{"05 04 05 17 00 02 C0 87"});
    EXPECT_FALSE(window_->CheckBox1()->isChecked());
    EXPECT_EQ(window_->txtNumReg()->Text(), QStringLiteral("2"));
    EXPECT_EQ(window_->CommandType, 1);
}

// The second frame carries row 42's register and 100 (00 64), not row 70 and 999. So the row and
// value are fixed when Send is pressed, not when the password reply arrives.
TEST_F(SendOnMeter, TheRowAndValueOfThePressAreSentAfterThePasswordWait)
{
    window_->q = 1;
    Choose(42);
    Type(QStringLiteral("100"));
    PressSend();

    // While the password reply is awaited the operator picks another row and types again.
    ASSERT_TRUE(WaitUntil([&] { return meter_.Requests().size() == 1; }));
    Choose(70);
    Type(QStringLiteral("999"));
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }));

    EXPECT_EQ(Frames(),
              (std::vector<std::string>{PasswordFrame(), "05 10 05 DD 00 01 02 00 64 D2 F6"}));
    EXPECT_EQ(window_->txtMsg1stAddr()->Text(), QStringLiteral("1501"));
    EXPECT_EQ(window_->txtValues()->Text(), QStringLiteral("100"));
}

// Row 58 with "12ab" is refused before any byte goes out. No exchange runs, the third message
// states the rule, and txtFunction keeps 3. Row 39 then sends its single read, so the refusal left
// nothing blocking the next Send.
TEST_F(SendOnMeter, ARefusalEndsTheExchangeAndTheNextSendWorks)
{
    window_->q = 1;
    window_->txtFunction()->SetText(QStringLiteral("3"));
    Choose(58);
    Type(QStringLiteral("12ab"));
    PressSend();
    EXPECT_FALSE(window_->ExchangeRunning());
    EXPECT_EQ(messages_.Texts().value(2), QStringLiteral("The new password must be 1 to 8 digits"));
    EXPECT_EQ(window_->txtFunction()->Text(), QStringLiteral("3"));  // nothing written

    Choose(39);
    PressSend();
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }));
    EXPECT_EQ(Frames(), std::vector<std::string>{"05 03 06 4A 00 01 A4 D0"});
}

// Row 58 switches the value field to password echo. The prompt asking for the new password again
// is answered with the same digits, so the write goes out.
TEST_F(SendOnMeter, ANewPasswordIsNeverShownInClear)
{
    window_->q = 1;
    Choose(58);
    EXPECT_EQ(window_->txtToSend1()->echoMode(), QLineEdit::Password);
    Type(QStringLiteral("87654321"));
    messages_.AnswerInputsWith(QStringLiteral("87654321"));
    PressSend();
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }));

    const std::vector<zuv::Bytes> requests = meter_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Only the first 11 bytes are compared. The data bytes 05 39 7F B1 are 0x05397FB1, which is
    // 87654321.
    EXPECT_EQ(Hex(zuv::Bytes(requests[1].begin(), requests[1].begin() + 11)),
              "05 10 05 F2 00 02 04 05 39 7F B1");  // 87654321 on the line
    // The echo and the values field show asterisks in place of the digits that went on the line.
    EXPECT_EQ(window_->txtToSend()->Text(),
              QStringLiteral("05 10 05 F2 00 02 04 ** ** ** ** ** **"));
    EXPECT_EQ(window_->txtValues()->Text(), QStringLiteral("**"));
    // The meter's config now holds the new password, so the write was accepted.
    EXPECT_EQ(meter_.CurrentConfig().password, 87654321u);
}

// Return in the value field acts as Send. Two requests are awaited, the password and then the
// write, with 150 sent as 00 96.
TEST_F(SendOnMeter, ReturnInTheValueFieldSends)
{
    window_->q = 1;
    Choose(70);
    Type(QStringLiteral("150"));
    QTest::keyClick(window_->txtToSend1(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver() && meter_.Requests().size() == 2; }));
    EXPECT_EQ(Frames().back(), "05 10 05 F7 00 01 02 00 96 54 B9");
}

using Prompts = support::DesignedWindow;

// Each case gives the visibility of seven controls plus the window and echo widths. In this table
// only row 55 widens them, to 760 and 720.
TEST_F(Prompts, ChoosingACommandShowsItsPromptAndOnlyIts)
{
    support::MessageCatcher messages;
    window_.show();
    const auto shown = [&] {
        return std::vector<bool>{
            window_.txtToSend1()->isVisible(),      window_.PopupMenu4()->isVisible(),
            window_.PopupMenu5()->isVisible(),      window_.lblStatus18()->isVisible(),
            window_.CheckBoxValues(1)->isVisible(), window_.CheckBoxValues(8)->isVisible(),
            window_.lblStatus20()->isVisible()};
    };
    const struct {
        int command;
        std::vector<bool> visible;  // value field, CT chooser, chooser, label, boxes, hint
        int windowWidth;
        int echoWidth;
    } kCases[] = {
        {55, {false, false, false, false, true, true, true}, 760, 720},
        {0, {false, false, false, false, false, false, false}, 497, 398},
        {42, {true, false, false, true, false, false, false}, 497, 398},
        {38, {false, true, false, false, false, false, false}, 497, 398},
        {65, {false, false, true, true, false, false, false}, 497, 398},
        {51, {true, false, false, true, false, false, false}, 497, 398},
        {56, {false, false, false, false, false, false, false}, 497, 398},
    };
    for (const auto& c : kCases) {
        window_.PopupMenu3()->setCurrentIndex(c.command);
        EXPECT_EQ(shown(), c.visible) << c.command;
        EXPECT_EQ(window_.width(), c.windowWidth) << c.command;
        EXPECT_EQ(window_.txtToSend()->width(), c.echoWidth) << c.command;
    }
}

// Row 42 keeps only four of six typed digits. Choosing row 48 empties the field, still at four,
// and row 40 limits it to one.
TEST_F(Prompts, ValueFieldStartsEmptyWithTheCommandsLimit)
{
    support::MessageCatcher messages;
    window_.PopupMenu3()->setCurrentIndex(42);
    QTest::keyClicks(window_.txtToSend1(), QStringLiteral("123456"));
    EXPECT_EQ(window_.txtToSend1()->Text(), QStringLiteral("1234"));
    EXPECT_EQ(window_.lblStatus18()->text(), QStringLiteral("Enter Pulse Ratio:"));

    window_.PopupMenu3()->setCurrentIndex(48);
    EXPECT_EQ(window_.txtToSend1()->Text(), QString());
    EXPECT_EQ(window_.txtToSend1()->maxLength(), 4);
    window_.PopupMenu3()->setCurrentIndex(40);
    EXPECT_EQ(window_.txtToSend1()->maxLength(), 1);
    EXPECT_TRUE(window_.txtToSend1()->isEnabled());
    // Each of the three chosen rows shows exactly one message.
    EXPECT_EQ(messages.Texts().size(), 3);  // 42, 48 and 40 each show one
}

// Choosing row 62 again after row 0 refills the chooser with eight rates and no row chosen. Row 65
// then refills it with two entries, and again none is chosen, so index 3 picked earlier does not
// carry over.
TEST_F(Prompts, ChooserIsRefilledWithNoRowChosen)
{
    support::MessageCatcher messages;
    QComboBox* chooser = window_.PopupMenu5();
    window_.PopupMenu3()->setCurrentIndex(62);
    window_.PopupMenu3()->setCurrentIndex(0);
    window_.PopupMenu3()->setCurrentIndex(62);
    ASSERT_EQ(chooser->count(), 8);
    EXPECT_EQ(chooser->itemText(0), QStringLiteral("300 baud"));
    EXPECT_EQ(chooser->itemText(7), QStringLiteral("38400 baud"));
    EXPECT_EQ(chooser->currentIndex(), -1);
    chooser->setCurrentIndex(3);

    window_.PopupMenu3()->setCurrentIndex(65);
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(1), QStringLiteral("Disabled"));
    EXPECT_EQ(chooser->currentIndex(), -1);
    EXPECT_EQ(window_.lblStatus18()->text(), QStringLiteral("Enable/Disable Modbus Password"));
}

// Row 71 shows the Window9 instance. Choosing it a second time reuses the same instance and shows
// the same message again.
TEST_F(Prompts, LcdItemsShowTheirWindowOnce)
{
    support::MessageCatcher messages;
    window_.PopupMenu3()->setCurrentIndex(71);
    Window9* items = Window9::Instance();
    EXPECT_TRUE(items->isVisible());
    window_.PopupMenu3()->setCurrentIndex(0);
    window_.PopupMenu3()->setCurrentIndex(71);
    EXPECT_EQ(Window9::Instance(), items);
    EXPECT_TRUE(items->isVisible());
    EXPECT_EQ(messages.Texts(), (QStringList{QStringLiteral("Please check up to 40 items"),
                                             QStringLiteral("Please check up to 40 items")}));
    support::CloseLcdWindows();
}

}  // namespace
