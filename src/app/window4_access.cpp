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
    if (!item || (role && item->menuRole() != *role))
        qFatal("Window4's menu bar holds no item \"%s\" of the required kind", name);
    return item;
}

}  // namespace

QGroupBox* Window4::GroupBox3() const
{
    return FindControl<QGroupBox>(*this, "GroupBox3");
}
QGroupBox* Window4::GroupBox2() const
{
    return FindControl<QGroupBox>(*this, "GroupBox2");
}
QRadioButton* Window4::rbParityNone() const
{
    return FindControl<QRadioButton>(*this, "rbParityNone");
}
QRadioButton* Window4::rbParityOdd() const
{
    return FindControl<QRadioButton>(*this, "rbParityOdd");
}
QRadioButton* Window4::rbParityEven() const
{
    return FindControl<QRadioButton>(*this, "rbParityEven");
}
QGroupBox* Window4::GroupBox4() const
{
    return FindControl<QGroupBox>(*this, "GroupBox4");
}
QRadioButton* Window4::rbStopBit2() const
{
    return FindControl<QRadioButton>(*this, "rbStopBit2");
}
QRadioButton* Window4::rbStopBit15() const
{
    return FindControl<QRadioButton>(*this, "rbStopBit15");
}
QRadioButton* Window4::rbStopBits1() const
{
    return FindControl<QRadioButton>(*this, "rbStopBits1");
}
QGroupBox* Window4::GroupBox5() const
{
    return FindControl<QGroupBox>(*this, "GroupBox5");
}
QRadioButton* Window4::rb5Bits() const
{
    return FindControl<QRadioButton>(*this, "rb5Bits");
}
QRadioButton* Window4::rb6Bits() const
{
    return FindControl<QRadioButton>(*this, "rb6Bits");
}
QRadioButton* Window4::rb7Bits() const
{
    return FindControl<QRadioButton>(*this, "rb7Bits");
}
QRadioButton* Window4::rb8Bits() const
{
    return FindControl<QRadioButton>(*this, "rb8Bits");
}
TextField* Window4::txtToSend() const
{
    return FindControl<TextField>(*this, "txtToSend");
}
SerialControl* Window4::Serial1() const
{
    return FindControl<SerialControl>(*this, "Serial1");
}
QLabel* Window4::lblStatus() const
{
    return FindControl<QLabel>(*this, "lblStatus");
}
QLabel* Window4::lblStatus1() const
{
    return FindControl<QLabel>(*this, "lblStatus1");
}
TextField* Window4::txtReceived() const
{
    return FindControl<TextField>(*this, "txtReceived");
}
TextField* Window4::txtDevID() const
{
    return FindControl<TextField>(*this, "txtDevID");
}
QLabel* Window4::lblStatus3() const
{
    return FindControl<QLabel>(*this, "lblStatus3");
}
TextField* Window4::txtMsg1stAddr() const
{
    return FindControl<TextField>(*this, "txtMsg1stAddr");
}
QLabel* Window4::lblStatus4() const
{
    return FindControl<QLabel>(*this, "lblStatus4");
}
QTimer* Window4::Timer1() const
{
    return FindControl<QTimer>(*this, "Timer1");
}
TextField* Window4::txtNumReg() const
{
    return FindControl<TextField>(*this, "txtNumReg");
}
QLabel* Window4::lblStatus5() const
{
    return FindControl<QLabel>(*this, "lblStatus5");
}
QTimer* Window4::TimerTimeout() const
{
    return FindControl<QTimer>(*this, "TimerTimeout");
}
TextField* Window4::txtValues() const
{
    return FindControl<TextField>(*this, "txtValues");
}
TextField* Window4::txtBytes() const
{
    return FindControl<TextField>(*this, "txtBytes");
}
QLabel* Window4::lblStatus6() const
{
    return FindControl<QLabel>(*this, "lblStatus6");
}
QLabel* Window4::lblStatus7() const
{
    return FindControl<QLabel>(*this, "lblStatus7");
}
QComboBox* Window4::PopupMenu3() const
{
    return FindControl<QComboBox>(*this, "PopupMenu3");
}
QLabel* Window4::lblStatus8() const
{
    return FindControl<QLabel>(*this, "lblStatus8");
}
TextField* Window4::txtFunction() const
{
    return FindControl<TextField>(*this, "txtFunction");
}
QLabel* Window4::lblStatus9() const
{
    return FindControl<QLabel>(*this, "lblStatus9");
}
QLabel* Window4::lblStatus10() const
{
    return FindControl<QLabel>(*this, "lblStatus10");
}
QLabel* Window4::lblStatus11() const
{
    return FindControl<QLabel>(*this, "lblStatus11");
}
QLabel* Window4::lblStatus12() const
{
    return FindControl<QLabel>(*this, "lblStatus12");
}
QLabel* Window4::lblStatus13() const
{
    return FindControl<QLabel>(*this, "lblStatus13");
}
QLabel* Window4::lblStatus14() const
{
    return FindControl<QLabel>(*this, "lblStatus14");
}
TextArea* Window4::txtReceivedASCII() const
{
    return FindControl<TextArea>(*this, "txtReceivedASCII");
}
TextField* Window4::txtToSend1() const
{
    return FindControl<TextField>(*this, "txtToSend1");
}
TextField* Window4::txtToSend2() const
{
    return FindControl<TextField>(*this, "txtToSend2");
}
QLabel* Window4::lblStatus15() const
{
    return FindControl<QLabel>(*this, "lblStatus15");
}
QLabel* Window4::lblStatus16() const
{
    return FindControl<QLabel>(*this, "lblStatus16");
}
TextField* Window4::txtReceived1() const
{
    return FindControl<TextField>(*this, "txtReceived1");
}
QTimer* Window4::Timer2() const
{
    return FindControl<QTimer>(*this, "Timer2");
}
TextField* Window4::txtToSend3() const
{
    return FindControl<TextField>(*this, "txtToSend3");
}
QLabel* Window4::lblStatus17() const
{
    return FindControl<QLabel>(*this, "lblStatus17");
}
QTimer* Window4::Timer3() const
{
    return FindControl<QTimer>(*this, "Timer3");
}
QPushButton* Window4::PushButton1() const
{
    return FindControl<QPushButton>(*this, "PushButton1");
}
QComboBox* Window4::PopupMenu4() const
{
    return FindControl<QComboBox>(*this, "PopupMenu4");
}
QLabel* Window4::lblStatus18() const
{
    return FindControl<QLabel>(*this, "lblStatus18");
}
QPushButton* Window4::pbSend() const
{
    return FindControl<QPushButton>(*this, "pbSend");
}
QLabel* Window4::Label1() const
{
    return FindControl<QLabel>(*this, "Label1");
}
QComboBox* Window4::PopupMenu1() const
{
    return FindControl<QComboBox>(*this, "PopupMenu1");
}
QLabel* Window4::Label2() const
{
    return FindControl<QLabel>(*this, "Label2");
}
QComboBox* Window4::PopupMenu2() const
{
    return FindControl<QComboBox>(*this, "PopupMenu2");
}
QComboBox* Window4::PopupMenu5() const
{
    return FindControl<QComboBox>(*this, "PopupMenu5");
}
TextField* Window4::txtValues1() const
{
    return FindControl<TextField>(*this, "txtValues1");
}
QLabel* Window4::lblStatus19() const
{
    return FindControl<QLabel>(*this, "lblStatus19");
}
QLabel* Window4::lblStatus20() const
{
    return FindControl<QLabel>(*this, "lblStatus20");
}
QCheckBox* Window4::CheckBox1() const
{
    return FindControl<QCheckBox>(*this, "CheckBox1");
}
QTimer* Window4::Timer4() const
{
    return FindControl<QTimer>(*this, "Timer4");
}
TextField* Window4::EditField15() const
{
    return FindControl<TextField>(*this, "EditField15");
}
TextField* Window4::TextField1() const
{
    return FindControl<TextField>(*this, "TextField1");
}
TextField* Window4::TextField2() const
{
    return FindControl<TextField>(*this, "TextField2");
}
TextField* Window4::TextField3() const
{
    return FindControl<TextField>(*this, "TextField3");
}
TextField* Window4::TextField4() const
{
    return FindControl<TextField>(*this, "TextField4");
}
TextField* Window4::TextField5() const
{
    return FindControl<TextField>(*this, "TextField5");
}
TextField* Window4::TextField6() const
{
    return FindControl<TextField>(*this, "TextField6");
}
TextField* Window4::TextField7() const
{
    return FindControl<TextField>(*this, "TextField7");
}
TextField* Window4::TextField8() const
{
    return FindControl<TextField>(*this, "TextField8");
}
TextField* Window4::TextField9() const
{
    return FindControl<TextField>(*this, "TextField9");
}

QCheckBox* Window4::CheckBoxValues(int index) const
{
    return FindElement<QCheckBox>(*this, "CheckBoxValues", index);
}

QAction* Window4::UntitledMenu2() const
{
    return FindMenuItem(this, "UntitledMenu2");
}
QAction* Window4::EditMenu() const
{
    return FindMenuItem(this, "EditMenu");
}
QAction* Window4::UntitledMenu3() const
{
    return FindMenuItem(this, "UntitledMenu3", QAction::ApplicationSpecificRole);
}
QAction* Window4::UntitledMenu4() const
{
    return FindMenuItem(this, "UntitledMenu4");
}
QAction* Window4::EditSelectAll() const
{
    return FindMenuItem(this, "EditSelectAll");
}
QAction* Window4::EditClear() const
{
    return FindMenuItem(this, "EditClear");
}
QAction* Window4::EditPaste() const
{
    return FindMenuItem(this, "EditPaste");
}
QAction* Window4::EditCopy() const
{
    return FindMenuItem(this, "EditCopy");
}
QAction* Window4::EditCut() const
{
    return FindMenuItem(this, "EditCut");
}
QAction* Window4::UntitledMenu0() const
{
    return FindMenuItem(this, "UntitledMenu0");
}
QAction* Window4::EditUndo() const
{
    return FindMenuItem(this, "EditUndo");
}
QAction* Window4::FileMenu() const
{
    return FindMenuItem(this, "FileMenu");
}
QAction* Window4::UntitledMenu5() const
{
    return FindMenuItem(this, "UntitledMenu5");
}
QAction* Window4::FileQuit() const
{
    return FindMenuItem(this, "FileQuit", QAction::QuitRole);
}
QAction* Window4::UntitledMenu1() const
{
    return FindMenuItem(this, "UntitledMenu1");
}

// Choosing a CT ratio or a rate replaces the typed input: hide it, change nothing else.
void Window4::PopupMenu4_Change(QComboBox*)
{
    txtToSend1()->setVisible(false);
}

void Window4::PopupMenu5_Change(QComboBox*)
{
    txtToSend1()->setVisible(false);
}
