// The Send action the operator's way (choose the row, fill its prompt, press Send), with the
// meter stand-in on the far end of a pseudo-terminal: the frames on the line.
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

#include <functional>
#include <string>
#include <vector>

namespace {

using support::WaitUntil;

constexpr std::uint32_t kPassword = 4321;

std::string Hex(const zuv::Bytes& bytes)
{
    return zuv::SpacedHex(bytes);
}

std::string PasswordFrame()
{
    zuv::ModbusPoll2 frame = zuv::PasswordRequest(5, std::to_string(kPassword));
    return Hex(zuv::BuildRequest(frame));
}

std::string Zeros(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += " 00";
    return text;
}

// Closes every display-items window and lets it go, so that the next test finds none.
void CloseLcdWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Window9*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class SendOnMeter : public support::WindowOnMeter {
protected:
    SendOnMeter() : WindowOnMeter(Unlockable())
    {
        window_->txtToSend2()->SetText(QString::number(kPassword));
    }
    ~SendOnMeter() override { CloseLcdWindows(); }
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
    bool ExchangeOver() const { return !window_->ExchangeRunning(); }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const zuv::Bytes& request : meter_.Requests())
            frames.push_back(Hex(request));
        return frames;
    }

    support::MessageCatcher messages_;
};

struct SendRow {
    const char* name;
    int command;
    bool ctRatioKnown;                   // false: the first Send of a run
    const char* typed;                   // into the value field
    std::function<void(Window4&)> fill;  // the prompt's other controls
    std::vector<std::string> frames;     // on the line, in order
    QStringList messages;                // the prompt's, then the Send's
};

class SendRows : public SendOnMeter, public ::testing::WithParamInterface<SendRow> {};

TEST_P(SendRows, FramesOnTheLine)
{
    const SendRow& row = GetParam();
    if (row.ctRatioKnown)
        window_->q = 1;
    window_->SetClock([] { return zuv::LocalDateTime{2026, 12, 10, 5, 20, 10, 35}; });

    Choose(row.command);
    Type(QString::fromUtf8(row.typed));
    if (row.fill)
        row.fill(*window_);
    PressSend();

    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }, 5000));
    QTest::qWait(100);  // room for anything that still wanted to go out
    EXPECT_EQ(Frames(), row.frames);
    EXPECT_EQ(messages_.Texts(), row.messages);
    if (!row.frames.empty()) {
        EXPECT_EQ(window_->txtToSend()->Text().toStdString(), row.frames.back());
    }
}

void PrintTo(const SendRow& row, std::ostream* out)
{
    *out << row.name;
}

const std::string kLcdFrame = "05 10 06 0A 00 18 30 01 02 0C" + Zeros(45) + " DA B2";

INSTANTIATE_TEST_SUITE_P(
    Send, SendRows,
    ::testing::Values(
        SendRow{"CtRatioReadFirst",
                0,
                false,
                "",
                nullptr,
                {"05 03 06 43 00 01 74 D2", "05 04 04 B5 00 02 60 99"},
                {}},
        SendRow{"MultiRegisterRead",
                1,
                true,
                "",
                [](Window4& w) { w.CheckBox1()->setChecked(true); },
                {"05 04 05 15 00 06 60 84"},
                {}},
        SendRow{"PingAll", 60, true, "", nullptr, {"FE 04 00 01 00 02 34 04"}, {}},
        SendRow{"DataDump", 59, true, "", nullptr, {"05 04 07 08 00 7D B1 19"}, {}},
        SendRow{"OneRegisterWrite",
                42,
                true,
                "100",
                nullptr,
                {PasswordFrame(), "05 10 05 DD 00 01 02 00 64 D2 F6"},
                {QStringLiteral("Please enter a pulse ratio between 1 and 9999")}},
        SendRow{"TwoRegisterWrite",
                68,
                true,
                "100",
                nullptr,
                {PasswordFrame(), "05 10 06 04 00 02 04 00 00 00 64 CD 27"},
                {QStringLiteral("Please enter up to 8 digits of user data")}},
        SendRow{
            "ZeroingWriteFirstSendOfARun",
            28,
            false,
            "",
            nullptr,
            {"05 03 06 43 00 01 74 D2", PasswordFrame(), "05 10 04 95 00 02 04 00 00 00 00 1D 0C"},
            {}},
        SendRow{"RelayWrite",
                51,
                true,
                "5",
                nullptr,
                {PasswordFrame(), "05 10 05 EE 00 02 04 00 01 00 05 C7 C8"},
                {}},
        SendRow{"CtRatioChooser",
                38,
                true,
                "",
                [](Window4& w) { w.PopupMenu4()->setCurrentIndex(6); },
                {PasswordFrame(), "05 10 06 43 00 01 02 05 DC FE AA"},
                {QStringLiteral("Please choose a CT Ratio")}},
        SendRow{"BaudRateChooser",
                62,
                true,
                "",
                [](Window4& w) { w.PopupMenu5()->setCurrentIndex(5); },
                {PasswordFrame(), "05 10 05 F6 00 01 02 00 05 15 05"},
                {QStringLiteral("Please Choose a New Baud Rate")}},
        SendRow{"LcdItems",
                71,
                true,
                "",
                [](Window4&) {
                    for (int item : {12, 2, 1})
                        Window9::Instance()->CheckBox1(item)->click();
                },
                {PasswordFrame(), kLcdFrame},
                {QStringLiteral("Please check up to 40 items")}},
        SendRow{"DateTime",
                79,
                true,
                "",
                nullptr,
                {PasswordFrame(), "05 10 06 14 00 04 08 00 1A 0C 0A 05 14 0A 23 AF 32"},
                {}},
        // Refused at the press: neither the CT-ratio read nor the password goes out for it.
        SendRow{"RefusedValue",
                40,
                false,
                "3",
                nullptr,
                {},
                {QStringLiteral("Please enter \"1\" for 15 min, \"2\" for 30 min, \"4\" for 60 "
                                "minute"),
                 QStringLiteral("Only values of 1, 2 or 4 are acceptable")}},
        SendRow{"BaudRateWithoutARow",
                62,
                true,
                "",
                nullptr,
                {},
                {QStringLiteral("Please Choose a New Baud Rate"),
                 QStringLiteral("Please Choose a New Baud Rate")}},
        SendRow{"TooManyLcdItems",
                71,
                true,
                "",
                [](Window4&) {
                    for (int item = 1; item <= 41; ++item)
                        Window9::Instance()->CheckBox1(item)->click();
                },
                {},
                {QStringLiteral("Please check up to 40 items"),
                 QStringLiteral("Please check up to 40 items")}}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(SendOnMeter, ARefusalEndsTheExchangeAndTheNextSendWorks)
{
    window_->q = 1;
    window_->txtFunction()->SetText(QStringLiteral("3"));
    Choose(58);
    Type(QStringLiteral("12ab"));
    PressSend();
    EXPECT_FALSE(window_->ExchangeRunning());
    EXPECT_EQ(messages_.Texts().value(2), QStringLiteral("Please check the password"));
    EXPECT_EQ(window_->txtFunction()->Text(), QStringLiteral("3"));  // nothing written

    Choose(39);
    PressSend();
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }));
    EXPECT_EQ(Frames(), std::vector<std::string>{"05 03 06 4A 00 01 A4 D0"});
}

TEST_F(SendOnMeter, ANewPasswordIsNeverShownInClear)
{
    window_->q = 1;
    Choose(58);
    EXPECT_EQ(window_->txtToSend1()->echoMode(), QLineEdit::Password);
    Type(QStringLiteral("87654321"));
    PressSend();
    ASSERT_TRUE(WaitUntil([&] { return ExchangeOver(); }));

    const std::vector<zuv::Bytes> requests = meter_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Hex(zuv::Bytes(requests[1].begin(), requests[1].begin() + 11)),
              "05 10 05 F2 00 02 04 05 39 7F B1");  // 87654321 on the line
    EXPECT_EQ(window_->txtToSend()->Text(),
              QStringLiteral("05 10 05 F2 00 02 04 ** ** ** ** ** **"));
    EXPECT_EQ(window_->txtValues()->Text(), QStringLiteral("**"));
    EXPECT_EQ(meter_.CurrentConfig().password, 87654321u);
}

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
    EXPECT_EQ(messages.Texts().size(), 3);  // 42, 48 and 40 each show one
}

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
    CloseLcdWindows();
}

}  // namespace
