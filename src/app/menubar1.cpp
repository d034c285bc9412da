/*
 * Builds the application's single menu bar of four top-level menus, File and Edit between two
 * untitled ones, and wires its items. Each titled step adds its menu under an object name and then
 * fetches it back by that name before filling it. The Edit items act on whichever QLineEdit or
 * QTextEdit holds focus and do nothing when another widget has it.
 */
#include "app/menubar1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>

namespace {

// Held until the application ends; a QPointer so that a bar Qt destroyed is built anew rather
// than handed out dangling.
QPointer<MenuBar1> sharedInstance;

// Every item is enabled and visible and has no role of its own unless given one.
QAction* AddItem(QMenu* menu, const char* name, const QString& text,
                 const QKeySequence& shortcut = {}, QAction::MenuRole role = QAction::NoRole)
{
    auto* item = new QAction(menu);
    item->setObjectName(QString::fromLatin1(name));
    item->setEnabled(true);
    item->setText(text);
    item->setVisible(true);
    item->setShortcut(shortcut);
    item->setMenuRole(role);
    menu->addAction(item);
    return item;
}

// The editing items act on whichever text control holds the keyboard focus.
template <typename LineEditAction, typename TextEditAction>
void OnFocusedText(LineEditAction onLine, TextEditAction onArea)
{
    QWidget* focused = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused))
        onLine(line);
    else if (auto* area = qobject_cast<QTextEdit*>(focused))
        onArea(area);
}

}  // namespace

MenuBar1* MenuBar1::Instance()
{
    if (!sharedInstance)
        sharedInstance = new MenuBar1();
    return sharedInstance;
}

MenuBar1::MenuBar1()
{
    // The call order is the menus' order in the bar, since AddTopLevelMenu appends each menu with
    // addMenu.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

QMenu* MenuBar1::AddTopLevelMenu(const char* name, const QString& text)
{
    // The bar is the menu's parent, so Qt deletes the menu, its items and their connections with
    // the bar.
    auto* menu = new QMenu(text, this);
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setEnabled(true);
    menu->menuAction()->setVisible(true);
    menu->menuAction()->setMenuRole(QAction::NoRole);
    addMenu(menu);
    return menu;
}

QMenu* MenuBar1::TopLevelMenu(const char* name) const
{
    // The first top-level action whose object name matches wins; a name not yet added gives
    // nullptr, so Untitled1 and Untitled2 call this only after adding the menu under the same
    // name.
    for (QAction* top : actions())
        if (top->objectName() == QLatin1String(name))
            return top->menu();
    return nullptr;
}

void MenuBar1::Untitled0()
{
    AddTopLevelMenu("UntitledMenu1", QString());
}

void MenuBar1::Untitled1()
{
    AddTopLevelMenu("FileMenu", tr("&File"));
    QMenu* file = TopLevelMenu("FileMenu");
    // QuitRole lets Qt move the item into the platform's application menu where one exists;
    // triggering it calls QCoreApplication::quit, which makes app.exec() in main return.
    QAction* quit = AddItem(file, "FileQuit", tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                            QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
    AddItem(file, "UntitledMenu5", QString());
}

void MenuBar1::Untitled2()
{
    AddTopLevelMenu("EditMenu", tr("&Edit"));
    QMenu* edit = TopLevelMenu("EditMenu");

    QAction* undo = AddItem(edit, "EditUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The lambdas capture nothing and look up the focused control at each trigger; passing this as
    // context drops the connection when the bar is destroyed.
    connect(undo, &QAction::triggered, this, [] {
        OnFocusedText(
            [](QLineEdit* e) {
                // Undo, Cut, Paste and Clear change the text, so read-only controls are skipped;
                // Copy and Select All change nothing and also act on read-only ones.
                if (!e->isReadOnly())
                    e->undo();
            },
            [](QTextEdit* e) {
                if (!e->isReadOnly())
                    e->undo();
            });
    });

    // Built by hand because AddItem cannot mark an item as a separator; setSeparator makes Qt draw
    // it as a dividing line.
    auto* separator = new QAction(edit);
    separator->setObjectName(QStringLiteral("UntitledMenu0"));
    separator->setEnabled(true);
    separator->setText(QStringLiteral("-"));
    separator->setSeparator(true);
    separator->setVisible(true);
    separator->setMenuRole(QAction::NoRole);
    edit->addAction(separator);

    QAction* cut = AddItem(edit, "EditCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(cut, &QAction::triggered, this, [] {
        OnFocusedText(
            [](QLineEdit* e) {
                if (!e->isReadOnly())
                    e->cut();
            },
            [](QTextEdit* e) {
                if (!e->isReadOnly())
                    e->cut();
            });
    });
    QAction* copy = AddItem(edit, "EditCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, [] {
        OnFocusedText([](QLineEdit* e) { e->copy(); }, [](QTextEdit* e) { e->copy(); });
    });
    QAction* paste = AddItem(edit, "EditPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(paste, &QAction::triggered, this, [] {
        OnFocusedText(
            [](QLineEdit* e) {
                if (!e->isReadOnly())
                    e->paste();
            },
            [](QTextEdit* e) {
                if (!e->isReadOnly())
                    e->paste();
            });
    });
    // Clear removes the selection and nothing else.
    QAction* clear = AddItem(edit, "EditClear", tr("Clear"));
    connect(clear, &QAction::triggered, this, [] {
        OnFocusedText(
            [](QLineEdit* e) {
                // QLineEdit::del removes the character right of the cursor when nothing is
                // selected, so without the selection check Clear would delete a character.
                if (!e->isReadOnly() && e->hasSelectedText())
                    e->del();
            },
            [](QTextEdit* e) {
                // textCursor() returns a cursor on the edit's own document, so removing its
                // selection changes the shown text; with no selection nothing is removed.
                if (!e->isReadOnly())
                    e->textCursor().removeSelectedText();
            });
    });
    QAction* selectAll =
        AddItem(edit, "EditSelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(selectAll, &QAction::triggered, this, [] {
        OnFocusedText([](QLineEdit* e) { e->selectAll(); }, [](QTextEdit* e) { e->selectAll(); });
    });
    AddItem(edit, "UntitledMenu4", QString());
    AddItem(edit, "UntitledMenu3", QString(), {}, QAction::ApplicationSpecificRole);
}

void MenuBar1::Untitled3()
{
    AddTopLevelMenu("UntitledMenu2", QString());
}
