// The main window's bindings and its own events: building runs no handler, each bound control
// event runs exactly one handler through the gate, Return presses Send, radio groups are
// separate, and the window is the one implicit instance.
#include "app/menubar1.h"
#include "support/window_fixture.h"
#include "platform/text_field.h"
#include "support/gui_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using support::NoPorts;

using Window4Events = support::DesignedWindow;

TEST_F(Window4Events, BuildingTheWindowRunsNoHandler)
{
    // The fixture has already built the window; the gate's counter at 0 shows that building it
    // fired no bound event, and Instance returns that same window.
    EXPECT_EQ(window_.Gate().HandlersRun(), 0);
    EXPECT_EQ(Window4::Instance(), &window_);
}

TEST_F(Window4Events, EachBoundEventRunsOneHandlerThroughTheGate)
{
    // The handlers run for real; with no port every exchange fails at once, and any message
    // box they raise is answered.
    support::MessageCatcher messages;
    // start(0) makes the timer fire on the next pass of the event loop instead of after its design
    // period. Since the timers are single-shot, it fires only once.
    const auto fireTimer = [](QTimer* timer) { timer->start(0); };
    struct Case {
        const char* binding;
        std::function<void(Window4&)> fire;
        // For example, clicking rbParityOdd turns rbParityNone off and rbParityOdd on, which makes
        // two handler runs.
        long handlers = 1;  // switching a radio button turns one off and one on
    };
    const Case cases[] = {
        {"rbParityOdd", [](Window4& w) { w.rbParityOdd()->click(); }, 2},
        {"rbParityEven", [](Window4& w) { w.rbParityEven()->click(); }, 2},
        {"rbParityNone", [](Window4& w) { w.rbParityNone()->click(); }, 2},
        {"rbStopBit2", [](Window4& w) { w.rbStopBit2()->click(); }, 2},
        {"rbStopBit15", [](Window4& w) { w.rbStopBit15()->click(); }, 2},
        {"rbStopBits1", [](Window4& w) { w.rbStopBits1()->click(); }, 2},
        {"rb5Bits", [](Window4& w) { w.rb5Bits()->click(); }, 2},
        {"rb6Bits", [](Window4& w) { w.rb6Bits()->click(); }, 2},
        {"rb7Bits", [](Window4& w) { w.rb7Bits()->click(); }, 2},
        {"rb8Bits", [](Window4& w) { w.rb8Bits()->click(); }, 2},
        {"Serial1", [](Window4& w) { emit w.Serial1()->DataAvailable(); }},
        {"Timer1", [&](Window4& w) { fireTimer(w.Timer1()); }},
        {"TimerTimeout", [&](Window4& w) { fireTimer(w.TimerTimeout()); }},
        {"PopupMenu3", [](Window4& w) { w.PopupMenu3()->setCurrentIndex(2); }},
        {"Timer2", [&](Window4& w) { fireTimer(w.Timer2()); }},
        {"Timer3", [&](Window4& w) { fireTimer(w.Timer3()); }},
        {"PushButton1", [](Window4& w) { w.PushButton1()->click(); }},
        {"PopupMenu4", [](Window4& w) { w.PopupMenu4()->setCurrentIndex(1); }},
        {"pbSend", [](Window4& w) { w.pbSend()->click(); }},
        {"PopupMenu1", [](Window4& w) { w.PopupMenu1()->addItem(QStringLiteral("none")); }},
        {"PopupMenu2", [](Window4& w) { w.PopupMenu2()->addItem(QStringLiteral("300")); }},
        {"PopupMenu5", [](Window4& w) { w.PopupMenu5()->setCurrentIndex(1); }},
        {"Timer4", [&](Window4& w) { fireTimer(w.Timer4()); }},
    };
    ASSERT_EQ(std::size(cases), 23u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        const long before = window_.Gate().HandlersRun();
        c.fire(window_);
        // Timers and signals can arrive later, so the test first waits for at least one handler.
        // It then waits 20 ms more so that any extra runs are counted before the exact total is
        // checked.
        EXPECT_TRUE(support::WaitUntil([&] { return window_.Gate().HandlersRun() > before; }));
        QTest::qWait(20);
        EXPECT_EQ(window_.Gate().HandlersRun(), before + c.handlers);
    }
}

TEST_F(Window4Events, ControlsWithoutABindingRunNoHandler)
{
    window_.CheckBox1()->click();
    window_.CheckBoxValues(3)->click();
    window_.txtDevID()->setText(QStringLiteral("7"));
    window_.txtToSend2()->setText(QStringLiteral("1"));
    QTest::qWait(20);
    EXPECT_EQ(window_.Gate().HandlersRun(), 0);
}

TEST_F(Window4Events, ReturnOrEnterPressesSendWhereverTheFocusIs)
{
    support::MessageCatcher messages;
    QSignalSpy presses(window_.pbSend(), &QPushButton::clicked);
    // The targets include a read-only field, a combo box, a check box, a radio button, another
    // push button, pbSend itself and the bare content area; every one of them must pass Return and
    // Enter on to pbSend.
    QWidget* const targets[] = {
        window_.txtDevID(),    window_.txtToSend2(), window_.txtReceived(),
        window_.PopupMenu3(),  window_.CheckBox1(),  window_.rb7Bits(),
        window_.PushButton1(), window_.pbSend(),     window_.centralWidget(),
    };
    int expected = 0;
    for (QWidget* target : targets) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(target->objectName().toStdString() +
                         (key == Qt::Key_Enter ? " Enter" : " Return"));
            QTest::keyClick(target, key);
            // Each key press must add exactly one click, so a key handled twice, or swallowed by
            // the target, shows up as a wrong count.
            EXPECT_EQ(presses.count(), ++expected);
        }
    }
}

TEST_F(Window4Events, OtherKeysDoNotPressSend)
{
    QSignalSpy presses(window_.pbSend(), &QPushButton::clicked);
    QTest::keyClick(window_.txtDevID(), Qt::Key_7);
    QTest::keyClick(window_.centralWidget(), Qt::Key_Escape);
    EXPECT_EQ(presses.count(), 0);
    // The 7 is added to the design text "5", which shows that the keys reached the field without
    // pressing Send.
    EXPECT_EQ(window_.txtDevID()->Text(), QStringLiteral("57"));
}

TEST_F(Window4Events, RadioButtonsSwitchOnlyWithinTheirOwnGroupBox)
{
    const std::vector<std::vector<QRadioButton*>> groups{
        {window_.rbParityNone(), window_.rbParityOdd(), window_.rbParityEven()},
        {window_.rbStopBit2(), window_.rbStopBit15(), window_.rbStopBits1()},
        {window_.rb5Bits(), window_.rb6Bits(), window_.rb7Bits(), window_.rb8Bits()},
    };
    std::vector<QRadioButton*> on{window_.rbParityNone(), window_.rbStopBits1(), window_.rb8Bits()};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (QRadioButton* chosen : groups[g]) {
            SCOPED_TRACE(chosen->objectName().toStdString());
            chosen->click();
            // on[g] records the button expected to be checked in each group. After every click,
            // all ten buttons are checked, so a click in one group must not change the other two.
            on[g] = chosen;
            for (std::size_t h = 0; h < groups.size(); ++h)
                for (QRadioButton* button : groups[h])
                    EXPECT_EQ(button->isChecked(), button == on[h])
                        << button->objectName().toStdString();
        }
    }
}

TEST(Window4Instance, ClosingReleasesTheWindowAndTheNextOneStartsAfresh)
{
    Window4 first(NoPorts(), false);
    ASSERT_EQ(Window4::Instance(), &first);
    first.q = 10;
    first.Pass = 1;
    // close returns true, and Instance stops returning this window: the next call creates a new
    // one whose q and Pass are back at their start values.
    EXPECT_TRUE(first.close());

    // The next one is the platform's: built with the Open event, released when closed.
    Window4* second = Window4::Instance();
    ASSERT_NE(second, &first);
    EXPECT_EQ(Window4::Instance(), second);
    EXPECT_EQ(second->q, 0);
    EXPECT_EQ(second->Pass, 0);
    // The single menu bar now belongs to the new window and is no longer on the first.
    EXPECT_EQ(second->menuWidget(), MenuBar1::Instance());
    EXPECT_EQ(first.menuWidget(), nullptr);
    QSignalSpy destroyed(second, &QObject::destroyed);
    EXPECT_TRUE(second->close());
    // The platform's window is deleted later rather than at once inside close, so the test waits
    // for the destroyed signal instead of checking straight away.
    EXPECT_TRUE(support::WaitUntil([&] { return destroyed.count() == 1; }));
}

TEST(Window4Instance, DestroyingTheWindowReleasesTheInstance)
{
    Window4* built = nullptr;
    {
        Window4 window(NoPorts(), false);
        built = &window;
        EXPECT_EQ(Window4::Instance(), built);
    }
    // Once the window on the stack has been destroyed, Instance creates a new window instead of
    // returning the destroyed one, and closing that window deletes it.
    Window4* next = Window4::Instance();
    EXPECT_NE(next, nullptr);
    QSignalSpy destroyed(next, &QObject::destroyed);
    next->close();
    EXPECT_TRUE(support::WaitUntil([&] { return destroyed.count() == 1; }));
}

}  // namespace
