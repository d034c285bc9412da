/*
 * Gives Window4 its accessors for controls, for the CheckBoxValues elements and for menu items,
 * each found by object name rather than held as a pointer. Control accessors pass the window and
 * their own name to the matching found_ entry. Menu-item accessors hand that entry a menu-bar
 * search that stops the program with qFatal when the item is missing or has the wrong role. The
 * two chooser handlers only hide the typed input txtToSend1.
 */
#include "app/window4.h"

#include "platform/control_lookup.h"
#include "platform/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <optional>

namespace {

// Depth first: each action is checked before its submenu, so the first match in menu order wins.
// Returns nullptr only when no action at any depth has the name.
QAction* FindInMenu(const QList<QAction*>& items, const QString& name)
{
    for (QAction* item : items) {
        if (item->objectName() == name)
            return item;
        if (QMenu* menu = item->menu())
            if (QAction* nested = FindInMenu(menu->actions(), name))
                return nested;
    }
    return nullptr;
}

// Items of a special kind (quit, application menu) carry their menu role.
QAction* FindMenuItem(const QMainWindow* window, const char* name,
                      std::optional<QAction::MenuRole> role = std::nullopt)
{
    auto* bar = qobject_cast<QMenuBar*>(window->menuWidget());
    if (!bar)
        qFatal("Window4 has no menu bar to find \"%s\" in", name);
    QAction* item = FindInMenu(bar->actions(), QLatin1String(name));
    // The role is checked only when one is passed; a matching name with another role counts as
    // missing.
    if (!item || (role && item->menuRole() != *role))
        qFatal("Window4's menu bar holds no item \"%s\" of the required kind", name);
    return item;
}

}  // namespace

// Stringizing the name makes each accessor look up the control whose object name is the accessor's
// own name.
#define ZUV_DEFINE_ACCESSOR(Type, name)       \
    Type* Window4::name() const               \
    {                                         \
        return found_.name.Get(*this, #name); \
    }
ZUV_WINDOW4_CONTROLS(ZUV_DEFINE_ACCESSOR)
#undef ZUV_DEFINE_ACCESSOR

QCheckBox* Window4::CheckBoxValues(int index) const
{
    // All elements share one object name, so the index is what tells them apart.
    return found_.CheckBoxValues.Get(*this, "CheckBoxValues", index);
}

#define ZUV_DEFINE_MENU_ITEM(name, role)                                            \
    QAction* Window4::name() const                                                  \
    {                                                                               \
        return found_.name.Get([this] { return FindMenuItem(this, #name, role); }); \
    }
ZUV_WINDOW4_MENU_ITEMS(ZUV_DEFINE_MENU_ITEM)
#undef ZUV_DEFINE_MENU_ITEM

// Choosing a CT ratio or a rate replaces the typed input: hide it, change nothing else.
void Window4::PopupMenu4_Change(QComboBox*)
{
    txtToSend1()->setVisible(false);
}

void Window4::PopupMenu5_Change(QComboBox*)
{
    txtToSend1()->setVisible(false);
}
