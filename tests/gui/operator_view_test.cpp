// What the operator sees and reaches: where the focus starts and goes, captions that fit, the
// display-items window on a short screen, and the names screen readers announce.
#include "app/window4.h"
#include "dumpwindow/window5.h"
#include "lcdwindow/window9.h"
#include "platform/text_field.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

PortSource NoPorts()
{
    return [] { return std::vector<PortInfo>{}; };
}

// What a screen reader announces for a control. A pop-up menu's accessible text is its current
// row on some platforms, which then name it by the label that labels it; both are checked.
QString AccessibleName(QWidget* control)
{
    // Without an accessible interface the name is empty, so the check in the later loop that a
    // field is named fails for that control.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return {};
    // A combo box is named by the Name of its first Label relation. If that is empty, its own
    // accessibleName is used. If both are set and differ, "<mismatch>" is returned so an equality
    // check fails. For example, accessibleName "Action" with label "Action" gives "Action", but
    // label "Command" gives "<mismatch>".
    if (qobject_cast<QComboBox*>(control)) {
        const auto labels = iface->relations(QAccessible::Label);
        const QString byLabel =
            labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        if (!control->accessibleName().isEmpty() && !byLabel.isEmpty() &&
            control->accessibleName() != byLabel)
            return QStringLiteral("<mismatch>");
        return byLabel.isEmpty() ? control->accessibleName() : byLabel;
    }
    // Other controls report whatever the accessible interface gives as Name.
    return iface->text(QAccessible::Name);
}

class OperatorView : public ::testing::Test {
protected:
    // The display-items and dump windows are top-level and are not children of window_, so each
    // test closes any it opened. Flushing DeferredDelete runs any deletion they queued now, before
    // the next test, instead of waiting for a later event loop pass.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window5*>(w) || qobject_cast<Window9*>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Activates the window and presses Tab until the focus comes back where it started.
    std::vector<QWidget*> TabRound()
    {
        // Focus exists only in an active window. If nothing has focus after activation, the list
        // comes back empty.
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        QWidget* start = QApplication::focusWidget();
        std::vector<QWidget*> visited;
        if (!start)
            return visited;
        // The cap of 200 stops a Tab chain that cycles without returning to the start. The
        // starting widget is never put in the list, and a lost focus ends the round early.
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == start || !now)
                break;
            visited.push_back(now);
        }
        return visited;
    }

    // A widget counts as in view if any part of it overlaps the central widget. For example, x 600
    // and width 100 against a content width of 497 spans 600..700, which does not overlap, so it
    // is not in view.
    bool InView(const QWidget* w) const
    {
        const QWidget* content = window_.centralWidget();
        return QRect(w->mapTo(content, QPoint(0, 0)), w->size()).intersects(content->rect());
    }

    // gtest builds a fresh fixture for each test, so each test starts with a new window that has
    // an empty port list.
    Window4 window_{NoPorts(), false};
};

TEST_F(OperatorView, FocusStartsOnTheCommandList)
{
    // Before activation, the window's focusWidget() names the widget that will receive focus.
    // After activation, the application focus must match it.
    EXPECT_EQ(window_.focusWidget(), window_.PopupMenu3());
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    EXPECT_EQ(QApplication::focusWidget(), window_.PopupMenu3());
}

// Tab reaches what is in view, and nothing else, at the design width, at the width of the
// custom call and after the operator enlarged the window to show the settings.
TEST_F(OperatorView, TabVisitsOnlyTheControlsInView)
{
    // Each size is that of the area under the menu bar. Controls are identified by objectName.
    const struct {
        QSize size;
        std::vector<const char*> reached;
        std::vector<const char*> notReached;
    } kCases[] = {
        {{497, 439},
         {"PopupMenu1", "CheckBox1", "txtDevID", "txtToSend2", "pbSend", "PopupMenu2", "txtToSend",
          "txtReceivedASCII"},
         {"rbParityNone", "rbStopBits1", "rb8Bits", "txtFunction", "TextField3", "TextField1",
          "EditField15"}},
        {{760, 439}, {"TextField3", "TextField8"}, {"rbParityNone", "txtFunction", "TextField1"}},
        {{1300, 700},
         {"rbParityNone", "txtFunction", "EditField15", "txtValues1"},
         {"TextField1", "TextField2"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(c.size.width()).arg(c.size.height()).toStdString());
        // The menu bar's height is added so the central area gets exactly the case's height.
        window_.centralWidget()->window()->resize(c.size.width(),
                                                  c.size.height() + window_.menuWidget()->height());
        // Each round starts from the command list, whatever the previous case left focused.
        window_.PopupMenu3()->setFocus();
        // A set ignores repeat visits, so reached means exactly one entry and notReached means
        // none.
        std::set<QString> names;
        for (QWidget* w : TabRound()) {
            EXPECT_TRUE(InView(w)) << w->objectName().toStdString();
            names.insert(w->objectName());
        }
        for (const char* name : c.reached)
            EXPECT_EQ(names.count(QLatin1String(name)), 1u) << name;
        for (const char* name : c.notReached)
            EXPECT_EQ(names.count(QLatin1String(name)), 0u) << name;
    }
}

TEST_F(OperatorView, ShrinkingTheWindowTakesTheFocusOffWhatLeavesTheView)
{
    // rbParityNone is reachable only at the large size (see the third case above). Shrinking to
    // 497 wide and 200 lower moves it out of view, and the focus must land on something still
    // visible, not on nothing.
    window_.resize(1300, 700);
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    window_.rbParityNone()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window_.rbParityNone());
    window_.resize(497, window_.height() - 200);
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(InView(now)) << now->objectName().toStdString();
}

// No caption is cut in the platform's font.
TEST_F(OperatorView, EveryCaptionFitsItsControl)
{
    // Wrapped in functions so Window9::Instance() is only called when the loop reaches it.
    const std::function<QWidget*()> kWindows[] = {
        [this] { return static_cast<QWidget*>(&window_); },
        [] { return static_cast<QWidget*>(Window9::Instance()); },
    };
    for (const auto& window : kWindows) {
        QWidget* root = window();
        // findChildren searches recursively and also returns hidden children.
        for (QWidget* w : root->findChildren<QWidget*>()) {
            QString caption;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                caption = button->text();
            else if (auto* label = qobject_cast<QLabel*>(w))
                caption = label->text();
            // Controls without text, such as empty labels, have no caption that could be cut.
            if (caption.isEmpty())
                continue;
            // sizeHint's width is what the caption needs in the current font. A narrower widget
            // would draw the caption clipped.
            EXPECT_LE(w->sizeHint().width(), w->width()) << caption.toStdString();
        }
    }
}

TEST_F(OperatorView, DisplayItemsScrollInAShortWindow)
{
    Window9* w = Window9::Instance();
    const int available = QGuiApplication::primaryScreen()->availableGeometry().height();
    // The window must open no taller than the usable screen height.
    EXPECT_LE(w->height(), available);

    // At 400 pixels high the items no longer fit, so the scroll area needs a vertical range above
    // 0.
    w->resize(573, 400);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* scroll = w->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);

    // Item 53 lies at y 911 inside the scrolled page, well below 400. Scrolling to it must bring
    // its whole rectangle inside the window, while its geometry relative to its parent stays
    // fixed.
    QWidget* last = w->CheckBox1(53);
    scroll->ensureWidgetVisible(last);
    const QRect onWindow(last->mapTo(w, QPoint(0, 0)), last->size());
    EXPECT_TRUE(w->rect().contains(onWindow));
    // The controls keep their places on the page.
    EXPECT_EQ(last->geometry(), QRect(308, 911, 18, 20));
}

TEST_F(OperatorView, FieldsAreNamedByTheLabelBesideThemOrTheirRole)
{
    // Both the computed name and the explicitly set accessibleName are compared. A name that comes
    // only from a label relation, or only from the property, fails.
    const struct {
        const char* control;
        const char* name;
    } kCases[] = {
        {"PopupMenu3", "Action"},
        {"txtDevID", "Device Address"},
        {"txtToSend2", "Password"},
        {"PopupMenu1", "Select COM port"},
        {"PopupMenu2", "Select Baud rate"},
        {"txtReceived", "Received bytes message"},
        {"txtReceivedASCII", "Received ASCII"},
        {"txtFunction", "Function"},
        {"txtMsg1stAddr", "First Address"},
        {"PopupMenu4", "CT Ratio"},
        {"TextField1", "Year"},
        {"TextField7", "Second"},
        {"GroupBox3", "Settings"},
        {"GroupBox4", "Stop Bits"},
    };
    for (const auto& c : kCases) {
        auto* control = window_.findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(AccessibleName(control), QLatin1String(c.name)) << c.control;
        EXPECT_EQ(control->accessibleName(), QLatin1String(c.name)) << c.control;
    }

    // Every text field, text area and pop-up menu has a name, but the typed input, which takes
    // whatever prompt is shown beside it.
    for (QWidget* w : window_.centralWidget()->findChildren<QWidget*>()) {
        // Text fields, text areas and combo boxes are checked.
        const bool field = qobject_cast<TextField*>(w) || qobject_cast<TextArea*>(w) ||
                           qobject_cast<QComboBox*>(w);
        // txtToSend1 is left out here because its name follows its prompt label, checked just
        // below.
        if (field && w != window_.txtToSend1()) {
            EXPECT_FALSE(AccessibleName(w).isEmpty()) << w->objectName().toStdString();
        }
    }
    // Changing the label's text must change the field's announced name with it.
    window_.lblStatus18()->setText(QStringLiteral("Enter the value"));
    EXPECT_EQ(AccessibleName(window_.txtToSend1()), "Enter the value");
}

TEST_F(OperatorView, SecondaryWindowsAreWindowsWithNamedFields)
{
    Window9* items = Window9::Instance();
    Window5* dump = Window5::Instance();
    // Both secondary windows must be announced as windows under their titles.
    for (QWidget* w : {static_cast<QWidget*>(items), static_cast<QWidget*>(dump)}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Window) << w->windowTitle().toStdString();
        EXPECT_EQ(iface->text(QAccessible::Name), w->windowTitle());
    }
    // The display item's name is its full caption, item number included.
    EXPECT_EQ(AccessibleName(items->CheckBox1(13)),
              QString::fromUtf8("13. Cos\u03F4 L1 (Power Factor)"));
    // The dump's field 4 is named by the label beside it, lblStatus4.
    dump->lblStatus4()->setText(QStringLiteral("Meter Number"));
    EXPECT_EQ(AccessibleName(dump->TextField4()), "Meter Number");
}

}  // namespace
