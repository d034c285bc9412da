// The shared menu bar: its tree, the window's item accessors, Quit and the editing items.
#include "app/menubar1.h"
#include "support/window_fixture.h"
#include "platform/text_field.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using support::NoPorts;

using Window4Menu = support::DesignedWindow;

// One expected menu entry. ExpectItems compares each field with the QAction at the same position,
// so an entry only matches when its name, text with its & mnemonic marker, shortcut, role and
// separator flag all agree.
struct Item {
    const char* name;
    const char* text;
    QKeySequence shortcut;
    QAction::MenuRole role;
    bool separator;
};

// A default-constructed QKeySequence is empty, so it equals the shortcut of any action that has
// none set.
const QKeySequence kNone;

// Checks both the order and the count exactly. It also requires every action to be enabled and
// visible, so an item that is disabled or hidden fails even when its name and text match.
void ExpectItems(const QList<QAction*>& actions, const std::vector<Item>& expected)
{
    // A fatal assert inside a helper returns only from the helper, not from the test. It stops the
    // loop below from indexing past the end of a shorter action list.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const QAction* a = actions[static_cast<qsizetype>(k)];
        const Item& e = expected[k];
        // Tags each failure with the expected object name, so a mismatch in a long list points to
        // its own item.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a->objectName(), QLatin1String(e.name));
        EXPECT_EQ(a->text(), QLatin1String(e.text));
        EXPECT_EQ(a->shortcut(), e.shortcut);
        EXPECT_EQ(a->menuRole(), e.role);
        EXPECT_EQ(a->isSeparator(), e.separator);
        EXPECT_TRUE(a->isEnabled());
        EXPECT_TRUE(a->isVisible());
    }
}

// Instance() must hand back one object on every call, and the fixture's window must use that same
// object as its menu widget.
TEST_F(Window4Menu, TheWindowShowsTheOneSharedBar)
{
    EXPECT_EQ(MenuBar1::Instance(), MenuBar1::Instance());
    EXPECT_EQ(window_.menuWidget(), MenuBar1::Instance());
}

TEST_F(Window4Menu, TreeHoldsFileAndEditBetweenTwoUntitledMenus)
{
    // Each top-level action of the bar stands for a submenu, so this list is the first level of
    // the tree.
    const QList<QAction*> top = MenuBar1::Instance()->actions();
    ExpectItems(top, {
                         {"UntitledMenu1", "", kNone, QAction::NoRole, false},
                         {"FileMenu", "&File", kNone, QAction::NoRole, false},
                         {"EditMenu", "&Edit", kNone, QAction::NoRole, false},
                         {"UntitledMenu2", "", kNone, QAction::NoRole, false},
                     });
    // Needed again here because the assert inside ExpectItems does not end this test. Without it,
    // top[3] below could index past the end.
    ASSERT_EQ(top.size(), 4);
    // Stops the test before the menu()->actions() calls below would dereference an action that has
    // no submenu.
    for (QAction* menu : top)
        ASSERT_NE(menu->menu(), nullptr) << menu->objectName().toStdString();

    EXPECT_TRUE(top[0]->menu()->actions().isEmpty());
    ExpectItems(
        top[1]->menu()->actions(),
        {
            {"FileQuit", "Quit", QKeySequence(QStringLiteral("Ctrl+Q")), QAction::QuitRole, false},
            {"UntitledMenu5", "", kNone, QAction::NoRole, false},
        });
    ExpectItems(
        top[2]->menu()->actions(),
        {
            {"EditUndo", "&Undo", QKeySequence(QStringLiteral("Ctrl+Z")), QAction::NoRole, false},
            {"UntitledMenu0", "-", kNone, QAction::NoRole, true},
            {"EditCut", "Cu&t", QKeySequence(QStringLiteral("Ctrl+X")), QAction::NoRole, false},
            {"EditCopy", "&Copy", QKeySequence(QStringLiteral("Ctrl+C")), QAction::NoRole, false},
            {"EditPaste", "&Paste", QKeySequence(QStringLiteral("Ctrl+V")), QAction::NoRole, false},
            {"EditClear", "Clear", kNone, QAction::NoRole, false},
            {"EditSelectAll", "Select &All", QKeySequence(QStringLiteral("Ctrl+A")),
             QAction::NoRole, false},
            {"UntitledMenu4", "", kNone, QAction::NoRole, false},
            {"UntitledMenu3", "", kNone, QAction::ApplicationSpecificRole, false},
        });
    EXPECT_TRUE(top[3]->menu()->actions().isEmpty());
}

TEST_F(Window4Menu, AccessorsFindTheirItemsAnywhereInTheTree)
{
    struct Case {
        const char* name;
        std::function<QAction*(const Window4&)> get;
    };
    // The accessors run roughly in reverse tree order, so the result cannot depend on any walk
    // order. Each accessor must find its item whether it sits at the top level or inside a
    // submenu.
    const Case cases[] = {
        {"UntitledMenu2", [](const Window4& w) { return w.UntitledMenu2(); }},
        {"EditMenu", [](const Window4& w) { return w.EditMenu(); }},
        {"UntitledMenu3", [](const Window4& w) { return w.UntitledMenu3(); }},
        {"UntitledMenu4", [](const Window4& w) { return w.UntitledMenu4(); }},
        {"EditSelectAll", [](const Window4& w) { return w.EditSelectAll(); }},
        {"EditClear", [](const Window4& w) { return w.EditClear(); }},
        {"EditPaste", [](const Window4& w) { return w.EditPaste(); }},
        {"EditCopy", [](const Window4& w) { return w.EditCopy(); }},
        {"EditCut", [](const Window4& w) { return w.EditCut(); }},
        {"UntitledMenu0", [](const Window4& w) { return w.UntitledMenu0(); }},
        {"EditUndo", [](const Window4& w) { return w.EditUndo(); }},
        {"FileMenu", [](const Window4& w) { return w.FileMenu(); }},
        {"UntitledMenu5", [](const Window4& w) { return w.UntitledMenu5(); }},
        {"FileQuit", [](const Window4& w) { return w.FileQuit(); }},
        {"UntitledMenu1", [](const Window4& w) { return w.UntitledMenu1(); }},
    };
    for (const Case& c : cases) {
        QAction* item = c.get(window_);
        // Ends the test before objectName() is called through a null item.
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->objectName(), QLatin1String(c.name));
        // A second call must return the same pointer, so an accessor that built a new action on
        // each call would fail.
        EXPECT_EQ(c.get(window_), item) << c.name;
    }
    EXPECT_EQ(window_.FileQuit()->menuRole(), QAction::QuitRole);
    EXPECT_EQ(window_.UntitledMenu3()->menuRole(), QAction::ApplicationSpecificRole);
}

TEST_F(Window4Menu, QuitEndsTheEventLoop)
{
    // A zero-delay single shot runs only after exec() below has started the event loop, so Quit is
    // triggered from inside that loop.
    QTimer::singleShot(0, &window_, [this] { window_.FileQuit()->trigger(); });
    // Acts as a watchdog. If Quit does not end the loop within 5000 ms, it exits with code 1, so
    // the test fails instead of hanging. exec() returns 0 only when the loop is ended some other
    // way.
    QTimer quitAnyway;
    quitAnyway.setSingleShot(true);
    QObject::connect(&quitAnyway, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    quitAnyway.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(window_.Gate().HandlersRun(), 0);
}

// The editing items work on the focused field, and never change a field the operator may not
// edit or reveal the password.
class Window4EditMenu : public Window4Menu {
protected:
    // Making the window active comes first because QApplication::focusWidget() reports focus only
    // for the active window. The assert checks that the field really took the focus before any
    // editing item acts.
    void Focus(QWidget* field)
    {
        QApplication::setActiveWindow(&window_);
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }
};

TEST_F(Window4EditMenu, CutPasteUndoAndClearActOnTheFocusedField)
{
    // Select All followed by Cut leaves the field empty and puts "5" on the clipboard, which shows
    // that the fixture's address field starts out holding "5".
    TextField* address = window_.txtDevID();
    Focus(address);
    window_.EditSelectAll()->trigger();
    window_.EditCut()->trigger();
    EXPECT_EQ(address->Text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));
    // Pasting twice gives "55". A single Undo then brings the field back to "5", so each paste is
    // undone as its own step.
    window_.EditPaste()->trigger();
    window_.EditPaste()->trigger();
    EXPECT_EQ(address->Text(), QStringLiteral("55"));
    window_.EditUndo()->trigger();
    EXPECT_EQ(address->Text(), QStringLiteral("5"));

    address->SetText(QStringLiteral("17"));
    window_.EditClear()->trigger();  // nothing selected: nothing removed
    EXPECT_EQ(address->Text(), QStringLiteral("17"));
    window_.EditSelectAll()->trigger();
    window_.EditClear()->trigger();
    EXPECT_EQ(address->Text(), QString());
}

TEST_F(Window4EditMenu, ReadOnlyFieldsOnlyGiveTheirTextAway)
{
    TextField* reply = window_.txtReceived();
    reply->SetText(QStringLiteral("0504"));
    // A different text is placed on the clipboard first, so a Paste that went through would show
    // up in the field.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    Focus(reply);
    window_.EditSelectAll()->trigger();
    window_.EditPaste()->trigger();
    window_.EditClear()->trigger();
    window_.EditCut()->trigger();
    EXPECT_EQ(reply->Text(), QStringLiteral("0504"));
    window_.EditCopy()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0504"));
}

TEST_F(Window4EditMenu, PasswordIsNeverCopiedOut)
{
    TextField* password = window_.txtToSend2();
    password->setText(QStringLiteral("1234"));
    // "before" is placed on the clipboard first, so a Copy or Cut that let the password out would
    // replace it with "1234". The check accepts any other clipboard content.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    Focus(password);
    window_.EditSelectAll()->trigger();
    window_.EditCopy()->trigger();
    window_.EditCut()->trigger();
    EXPECT_NE(QApplication::clipboard()->text(), QStringLiteral("1234"));
}

// A plain test that builds its own windows. The first window is destroyed when its scope ends,
// before the second one is made.
TEST(MenuBar1Shared, ANewMainWindowGetsTheSameBarWithOneCopyOfEachItem)
{
    {
        Window4 first(NoPorts(), false);
    }
    Window4 second(NoPorts(), false);
    EXPECT_EQ(second.menuWidget(), MenuBar1::Instance());
    // These counts (4 top-level menus, 9 Edit items, 2 File items) match the tree test. Building
    // the menus again for a new window must therefore reuse the shared bar without adding
    // duplicate items.
    EXPECT_EQ(MenuBar1::Instance()->actions().size(), 4);
    EXPECT_EQ(second.EditMenu()->menu()->actions().size(), 9);
    EXPECT_EQ(second.FileMenu()->menu()->actions().size(), 2);
}

}  // namespace
