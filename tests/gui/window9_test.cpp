/*
 * Tests the LCD display-items window: a single shared window built hidden at x 400, holding 53
 * numbered items (each a checkbox beside a label) and Select All / Deselect All buttons. The tests
 * reach the window only through Window9::Instance(), which returns the same window until it is
 * closed and then builds a clean one. The fixture requires that no such window exists before each
 * test, and afterwards closes every one and flushes deferred deletes so the count starts at zero
 * again. The last tests build a main Window4 and check that the buttons' handlers wait at its
 * HandlerGate, and that a waiting press is dropped once the window is deleted.
 */
#include "lcdwindow/window9.h"

#include "app/window4.h"
#include "lcdwindow/lcd_items.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test starts and ends with no display-items window.
class Window9Test : public ::testing::Test {
protected:
    // A window left over from an earlier test fails here instead of being handed out again by
    // Instance().
    void SetUp() override { ASSERT_EQ(Existing(), 0); }
    void TearDown() override
    {
        // Closing only schedules deletion; the closed window stays alive until its deferred delete
        // is delivered. The test below sees the old pointer become null only after FlushDeletes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window9*>(w))
                w->close();
        FlushDeletes();
    }

    // QApplication::topLevelWidgets() includes hidden windows, so this count also sees the window
    // that Instance() builds hidden.
    static int Existing()
    {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window9*>(w))
                ++count;
        return count;
    }
    static void FlushDeletes()
    {
        // Delivers pending deleteLater requests without running an event loop, so the windows
        // scheduled for deletion are destroyed now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns the 1-based numbers of the ticked boxes in ascending order. For example, with boxes
    // 1 and 53 ticked it returns {1, 53}.
    static std::vector<int> Ticked(const Window9* w)
    {
        std::vector<int> ticked;
        for (int i = 1; i <= 53; ++i)
            if (w->CheckBox1(i)->isChecked())
                ticked.push_back(i);
        return ticked;
    }
};

TEST_F(Window9Test, IsBuiltHiddenWithItsDesignAndLeftEdge400)
{
    Window9* w = Window9::Instance();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), "LCD Display Items");
    // The design's 1009 pixels where the screen has room for them, else what fits.
    const int available = QGuiApplication::primaryScreen()->availableGeometry().height();
    // The expected height comes from the same zuv::LcdWindowHeightFor applied to the available
    // screen height, so the check holds on any screen. Only the width of 573 is fixed.
    EXPECT_EQ(w->size(), QSize(573, zuv::LcdWindowHeightFor(available)));
    EXPECT_EQ(w->minimumSize(), QSize(64, 64));
    EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
    EXPECT_EQ(w->x(), 400);
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(w->findChild<QMenuBar*>(), nullptr);

    // Showing the window must not move it: its left edge stays at 400.
    w->setVisible(true);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->x(), 400);
}

TEST_F(Window9Test, ItemsCarryTheirNumberCaptionAndPlace)
{
    Window9* w = Window9::Instance();
    for (int i = 1; i <= 53; ++i) {
        EXPECT_EQ(w->Label2(i)->Index(), i);
        EXPECT_EQ(w->CheckBox1(i)->Index(), i);
        EXPECT_TRUE(w->Label2(i)->text().startsWith(QStringLiteral("%1. ").arg(i))) << i;
        EXPECT_EQ(w->CheckBox1(i)->text(), "") << i;
        EXPECT_FALSE(w->CheckBox1(i)->isChecked()) << i;
        EXPECT_TRUE(w->CheckBox1(i)->isEnabled()) << i;
    }
    // UTF-8 captions arrive in the label unchanged.
    EXPECT_EQ(w->Label2(13)->text().toUtf8(), QByteArray("13. Cos\xCF\xB4 L1 (Power Factor)"));
    EXPECT_EQ(w->Label2(14)->text(), QString::fromUtf8("14. Cos \u03F4 L2"));
    EXPECT_EQ(w->Label2(42)->text(), "42. Maximun Demand");
    EXPECT_EQ(w->Label2(53)->text(), "53. Total Forward kWh");

    EXPECT_EQ(w->CheckBox1(1)->geometry(), QRect(49, 48, 18, 20));
    EXPECT_EQ(w->Label2(1)->geometry(), QRect(68, 48, 207, 20));
    EXPECT_EQ(w->CheckBox1(7)->geometry(), QRect(49, 238, 18, 20));
    EXPECT_EQ(w->Label2(25)->geometry(), QRect(67, 815, 207, 20));
    EXPECT_EQ(w->Label2(38)->geometry(), QRect(326, 432, 227, 20));
    EXPECT_EQ(w->CheckBox1(53)->geometry(), QRect(308, 911, 18, 20));
}

TEST_F(Window9Test, ButtonsStandAtTheTop)
{
    Window9* w = Window9::Instance();
    EXPECT_EQ(w->PushButton1()->text(), "Select All");
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(186, 16, 80, 20));
    EXPECT_EQ(w->PushButton2()->text(), "Deselect All");
    EXPECT_EQ(w->PushButton2()->geometry(), QRect(278, 16, 90, 20));
}

TEST_F(Window9Test, SelectAllAndDeselectAllReachEveryItem)
{
    Window9* w = Window9::Instance();
    // Box 20 is ticked first, so Select All must leave an already-ticked box set while ticking the
    // other 52.
    w->CheckBox1(20)->setChecked(true);

    w->PushButton1()->click();
    std::vector<int> all;
    for (int i = 1; i <= 53; ++i)
        all.push_back(i);
    EXPECT_EQ(Ticked(w), all);

    w->PushButton2()->click();
    EXPECT_EQ(Ticked(w), std::vector<int>{});
}

TEST_F(Window9Test, EveryAccessReturnsTheSameWindowWithItsTicks)
{
    Window9* first = Window9::Instance();
    first->CheckBox1(1)->setChecked(true);
    first->CheckBox1(53)->setChecked(true);
    EXPECT_EQ(Window9::Instance(), first);
    // Showing the window keeps the same instance and its ticks: {1, 53} survive.
    Window9::Instance()->setVisible(true);
    EXPECT_EQ(Window9::Instance(), first);
    EXPECT_EQ(Ticked(Window9::Instance()), (std::vector<int>{1, 53}));
    EXPECT_EQ(Existing(), 1);
}

// The operator's close drops the window and its ticks at once; the next access builds a new
// hidden one with every box clear.
TEST_F(Window9Test, AfterTheOperatorClosesItTheNextAccessBuildsACleanHiddenWindow)
{
    QPointer<Window9> old = Window9::Instance();
    old->setVisible(true);
    old->PushButton1()->click();
    // The operator's close drops the window at once. The next access builds a new one even though
    // the old one is not deleted yet.
    old->close();

    Window9* fresh = Window9::Instance();
    EXPECT_NE(fresh, old.data());
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_EQ(fresh->x(), 400);
    EXPECT_EQ(Ticked(fresh), std::vector<int>{});

    // Only after the deferred delete is delivered is the old window gone, leaving just the fresh
    // one.
    FlushDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(Existing(), 1);
}

TEST_F(Window9Test, ResizingMovesAndStretchesNoControl)
{
    Window9* w = Window9::Instance();
    w->setVisible(true);
    const QRect box = w->CheckBox1(53)->geometry();
    const QRect label = w->Label2(44)->geometry();
    const QRect button = w->PushButton2()->geometry();
    // Tries one size larger and one smaller than the design. Every control must keep its geometry,
    // so no layout moves or stretches them.
    for (const QSize size : {QSize(900, 1100), QSize(200, 300)}) {
        w->resize(size);
        EXPECT_EQ(w->CheckBox1(53)->geometry(), box);
        EXPECT_EQ(w->Label2(44)->geometry(), label);
        EXPECT_EQ(w->PushButton2()->geometry(), button);
    }
}

TEST_F(Window9Test, TabVisitsBoxes1To48ThenTheButtonsThenBoxes49To53)
{
    Window9* w = Window9::Instance();
    QList<QWidget*> stops;
    QWidget* start = w->CheckBox1(1);
    QWidget* at = start;
    // Walks the focus chain once around, starting from box 1. It keeps only widgets inside this
    // window that accept Tab focus, and stops on coming back to the start.
    do {
        if ((at->focusPolicy() & Qt::TabFocus) && w->isAncestorOf(at))
            stops << at;
        at = at->nextInFocusChain();
    } while (at != start);

    QList<QWidget*> want;
    for (int i = 1; i <= 48; ++i)
        want << w->CheckBox1(i);
    want << w->PushButton1() << w->PushButton2();
    for (int i = 49; i <= 53; ++i)
        want << w->CheckBox1(i);
    EXPECT_EQ(stops, want);
}

}  // namespace

namespace {

// The buttons take their turn like every other handler of the main window: a press that comes
// while a handler holds the gate waits until it is done.
TEST_F(Window9Test, SelectAllAndDeselectAllWaitTheirTurnAtTheMainWindowsGate)
{
    // A main window is needed because the buttons' handlers wait at its gate. Its port lister
    // returns no ports.
    Window4 main([] { return std::vector<PortInfo>{}; }, false);
    Window9* w = Window9::Instance();
    {
        // Holds the gate for this scope, so the click below waits and no box is ticked yet. When
        // the Hold is destroyed at the closing brace, the waiting press runs without any event
        // loop, giving 53 ticks.
        HandlerGate::Hold busy(main.Gate());
        w->PushButton1()->click();
        EXPECT_TRUE(Ticked(w).empty());
    }
    EXPECT_EQ(Ticked(w).size(), 53u);
    {
        HandlerGate::Hold busy(main.Gate());
        // Deselect All waits the same way: all 53 ticks remain until the Hold is released.
        w->PushButton2()->click();
        EXPECT_EQ(Ticked(w).size(), 53u);
    }
    EXPECT_TRUE(Ticked(w).empty());
}

TEST_F(Window9Test, APressWaitingAtTheGateIsDroppedWhenTheWindowIsGone)
{
    Window4 main([] { return std::vector<PortInfo>{}; }, false);
    {
        HandlerGate::Hold busy(main.Gate());
        Window9* w = Window9::Instance();
        w->PushButton1()->click();
        // The window is deleted while its press still waits at the gate. When the Hold is
        // released, the press must be dropped rather than reach the deleted window or build a new
        // one, which is why the count below is 0.
        delete w;
    }
    EXPECT_EQ(Existing(), 0);
}

}  // namespace
