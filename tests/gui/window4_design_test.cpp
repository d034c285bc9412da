// The main window as built from its design: every control with its values, the focus order,
// the window's own settings and the start values of its state.
#include "support/window_fixture.h"
#include "platform/text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Fixture that adds lookups over the content area of the designed window. Positions and parents in
// the design table are measured against that content area.
class Window4Design : public support::DesignedWindow {
protected:
    QWidget* Content() const { return window_.centralWidget(); }

    // Every on-screen control of the window, keyed "name" or "CheckBoxValues(i)".
    std::map<QString, QWidget*> Controls() const
    {
        std::map<QString, QWidget*> controls;
        // findChildren searches recursively, so the radio buttons inside the group boxes are
        // included as well.
        for (QWidget* w : Content()->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            // All eight elements share one objectName, and keyed by name alone each would
            // overwrite the one before. Their key therefore adds the Index property, for example
            // "CheckBoxValues(4)".
            if (name == QLatin1String("CheckBoxValues"))
                controls[QStringLiteral("CheckBoxValues(%1)").arg(w->property("Index").toInt())] =
                    w;
            else if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                controls[name] = w;
        }
        return controls;
    }
};

// These are bit flags that kDesign combines with |; txtToSend1 carries kHidden | kDisabled, which
// is 3.
enum Flag { kHidden = 1, kDisabled = 2, kReadOnly = 4 };

struct ControlDesign {
    const char* name;
    // This must be the exact class name from the meta-object, because it is compared as a string.
    // A subclass under another name fails even if it inherits the expected type.
    const char* kind;
    const char* parent;  // empty: the content area
    // left and top are measured from the content area even for nested controls. rbParityNone sits
    // at 921,112 while its box GroupBox2 sits at 909,69.
    int left;
    int top;
    int width;
    int height;
    // Compared with what ShownText reads from the control: a title, a caption, field text or the
    // current row.
    const char* text;
    int flags;
    int maxLength;  // 0: no limit
};

// The class name shared by all eight CheckBoxValues rows of the table.
constexpr const char* kElement = "Window4CheckBoxValues";

// In creation order, which is also the keyboard focus order.
const ControlDesign kDesign[] = {
    {"GroupBox3", "QGroupBox", "", 892, 42, 365, 268, "Settings", 0, 0},
    {"GroupBox2", "QGroupBox", "GroupBox3", 909, 69, 92, 94, "Parity", 0, 0},
    {"rbParityNone", "QRadioButton", "GroupBox2", 921, 112, 73, 20, "None", 0, 0},
    {"rbParityOdd", "QRadioButton", "GroupBox2", 921, 136, 49, 20, "Odd", 0, 0},
    {"rbParityEven", "QRadioButton", "GroupBox2", 921, 86, 59, 20, "Even", 0, 0},
    {"GroupBox4", "QGroupBox", "GroupBox3", 1022, 69, 91, 94, "Stop Bits", 0, 0},
    {"rbStopBit2", "QRadioButton", "GroupBox4", 1029, 136, 57, 20, "2 bits", 0, 0},
    {"rbStopBit15", "QRadioButton", "GroupBox4", 1029, 112, 57, 20, "1.5 bits", 0, 0},
    {"rbStopBits1", "QRadioButton", "GroupBox4", 1029, 86, 57, 20, "1 bit", 0, 0},
    {"GroupBox5", "QGroupBox", "GroupBox3", 1133, 69, 107, 118, "Bits per Byte", 0, 0},
    {"rb5Bits", "QRadioButton", "GroupBox5", 1140, 86, 56, 20, "5 bits", 0, 0},
    {"rb6Bits", "QRadioButton", "GroupBox5", 1140, 112, 56, 20, "6 bits", 0, 0},
    {"rb7Bits", "QRadioButton", "GroupBox5", 1140, 136, 56, 20, "7 bits", 0, 0},
    {"rb8Bits", "QRadioButton", "GroupBox5", 1140, 160, 56, 20, "8 bits", 0, 0},
    {"txtToSend", "TextField", "", 20, 172, 398, 22, "", 0, 0},
    {"lblStatus", "QLabel", "", 20, 195, 295, 26, "Received bytes message", 0, 0},
    {"lblStatus1", "QLabel", "", 20, 145, 131, 26, "Bytes to send:", 0, 0},
    {"txtReceived", "TextField", "", 20, 221, 282, 22, "", kReadOnly, 0},
    {"txtDevID", "TextField", "", 171, 129, 39, 22, "5", 0, 0},
    {"lblStatus3", "QLabel", "", 74, 127, 92, 26, "Device Address", 0, 0},
    {"txtMsg1stAddr", "TextField", "", 987, 381, 39, 22, "0", 0, 0},
    {"lblStatus4", "QLabel", "", 44, 20, 56, 26, "Action", 0, 0},
    {"txtNumReg", "TextField", "", 987, 406, 39, 22, "1", 0, 0},
    {"lblStatus5", "QLabel", "", 892, 402, 92, 26, "Register Count", 0, 0},
    {"txtValues", "TextField", "", 470, 581, 45, 22, "1", 0, 0},
    {"txtBytes", "TextField", "", 470, 557, 39, 22, "1", 0, 0},
    {"lblStatus6", "QLabel", "", 427, 553, 39, 26, "Bytes", 0, 0},
    {"lblStatus7", "QLabel", "", 425, 577, 39, 26, "Values", 0, 0},
    {"PopupMenu3", "QComboBox", "", 87, 22, 234, 20, "0 Read Total kWh", 0, 0},
    {"lblStatus8", "QLabel", "", 899, 377, 92, 26, "First Address", 0, 0},
    {"txtFunction", "TextField", "", 987, 354, 39, 22, "0", 0, 0},
    {"lblStatus9", "QLabel", "", 929, 352, 55, 26, "Function", 0, 0},
    {"lblStatus10", "QLabel", "", 1033, 352, 157, 26, "1 Byte, 03, 04, 06, or 10", 0, 0},
    {"lblStatus11", "QLabel", "", 217, 127, 68, 26, "0 to 247", 0, 0},
    {"lblStatus12", "QLabel", "", 1033, 379, 157, 26, "2 Bytes", 0, 0},
    {"lblStatus13", "QLabel", "", 1033, 404, 157, 26, "2 Bytes", 0, 0},
    {"lblStatus14", "QLabel", "", 20, 242, 295, 26, "Received ASCII", 0, 0},
    {"txtReceivedASCII", "TextArea", "", 20, 268, 446, 75, "", kReadOnly, 0},
    {"txtToSend1", "TextField", "", 235, 72, 75, 22, "", kHidden | kDisabled, 0},
    {"txtToSend2", "TextField", "", 136, 95, 138, 22, "", 0, 8},
    {"lblStatus15", "QLabel", "", 71, 95, 60, 26, "Password", 0, 0},
    {"lblStatus16", "QLabel", "", 136, 377, 295, 26, "Received bytes password", 0, 0},
    {"txtReceived1", "TextField", "", 136, 403, 282, 22, "", kReadOnly, 0},
    {"txtToSend3", "TextField", "", 199, 355, 219, 22, "", kReadOnly, 0},
    {"lblStatus17", "QLabel", "", 44, 353, 152, 26, "Bytes to send Password:", 0, 0},
    {"PushButton1", "QPushButton", "", 590, 494, 80, 20, "Button", 0, 0},
    {"PopupMenu4", "QComboBox", "", 236, 72, 96, 20, "1:100", kHidden, 0},
    {"lblStatus18", "QLabel", "", 8, 72, 224, 22, "", kHidden, 0},
    {"pbSend", "QPushButton", "", 374, 72, 80, 22, "Send", 0, 0},
    {"Label1", "QLabel", "", 361, 42, 100, 20, "Select COM port", 0, 0},
    {"PopupMenu1", "QComboBox", "", 354, 22, 119, 20, "", 0, 0},
    {"Label2", "QLabel", "", 333, 108, 100, 20, "Select Baud rate", 0, 0},
    {"PopupMenu2", "QComboBox", "", 334, 130, 114, 20, "", 0, 0},
    {"PopupMenu5", "QComboBox", "", 237, 72, 96, 20, "300", kHidden, 0},
    {"txtValues1", "TextField", "", 478, 610, 45, 22, "1", 0, 0},
    {"lblStatus19", "QLabel", "", 427, 608, 48, 26, "Values1", 0, 0},
    {"CheckBoxValues(1)", kElement, "", 600, 266, 100, 20, "kWh", kHidden, 0},
    {"CheckBoxValues(2)", kElement, "", 600, 284, 100, 20, "Reverse kWh", kHidden, 0},
    {"CheckBoxValues(4)", kElement, "", 600, 320, 100, 20, "Amps", kHidden, 0},
    {"CheckBoxValues(6)", kElement, "", 600, 356, 100, 20, "Power Factor", kHidden, 0},
    {"CheckBoxValues(3)", kElement, "", 600, 302, 100, 20, "Voltage", kHidden, 0},
    {"CheckBoxValues(5)", kElement, "", 600, 338, 100, 20, "Watts", kHidden, 0},
    {"CheckBoxValues(8)", kElement, "", 600, 392, 100, 15, "Pulse Counts", kHidden, 0},
    {"CheckBoxValues(7)", kElement, "", 600, 373, 100, 20, "VARs", kHidden, 0},
    {"lblStatus20", "QLabel", "", 590, 245, 196, 26, "Check up to 6 for Custom call", kHidden, 0},
    {"CheckBox1", "QCheckBox", "", 87, 42, 156, 20, "Multi Register Reads*", 0, 0},
    {"EditField15", "TextField", "", 0, 460, 711, 22, "", 0, 0},
    {"TextField1", "TextField", "", 600, -81, 80, 22, "", 0, 0},
    {"TextField2", "TextField", "", 600, -47, 80, 22, "", 0, 0},
    {"TextField3", "TextField", "", 600, 0, 80, 22, "", 0, 0},
    {"TextField4", "TextField", "", 600, 41, 80, 22, "", 0, 0},
    {"TextField5", "TextField", "", 600, 74, 80, 22, "", 0, 0},
    {"TextField6", "TextField", "", 600, 111, 80, 22, "", 0, 0},
    {"TextField7", "TextField", "", 600, 147, 80, 22, "", 0, 0},
    {"TextField8", "TextField", "", 506, 197, 280, 22, "", 0, 0},
    {"TextField9", "TextField", "", 600, 172, 80, 22, "", 0, 0},
};

// Tries each control type in turn and returns the text it shows. For a combo box this is the
// current row's text, which is empty when the box has no rows, as with PopupMenu1 and PopupMenu2.
// The "<no text>" fallback matches no row of kDesign, so a control of an unhandled kind fails the
// text check.
QString ShownText(const QWidget* control)
{
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* field = qobject_cast<const TextField*>(control))
        return field->Text();
    if (auto* area = qobject_cast<const TextArea*>(control))
        return area->Text();
    if (auto* menu = qobject_cast<const QComboBox*>(control))
        return menu->currentText();
    return QStringLiteral("<no text>");
}

// Only line edits and text edits can be read-only here; every other kind reports false, so its
// design row must not carry kReadOnly.
bool IsReadOnly(const QWidget* control)
{
    if (auto* field = qobject_cast<const QLineEdit*>(control))
        return field->isReadOnly();
    if (auto* area = qobject_cast<const QTextEdit*>(control))
        return area->isReadOnly();
    return false;
}

TEST_F(Window4Design, EveryControlHoldsItsDesignValues)
{
    const auto controls = Controls();
    // Equal sizes, together with finding every row below, means there is neither an extra nor a
    // missing named control.
    ASSERT_EQ(controls.size(), std::size(kDesign));
    for (const ControlDesign& d : kDesign) {
        SCOPED_TRACE(d.name);
        const auto found = controls.find(QString::fromLatin1(d.name));
        ASSERT_NE(found, controls.end());
        const QWidget* c = found->second;
        EXPECT_STREQ(c->metaObject()->className(), d.kind);
        const QWidget* parent = c->parentWidget();
        // An empty parent string starts with '\0', which selects the content-area branch.
        if (*d.parent) {
            EXPECT_EQ(parent->objectName(), QLatin1String(d.parent));
        } else {
            EXPECT_EQ(parent, Content());
        }
        // mapTo converts the control's origin into content coordinates, so nested controls are
        // checked at the same absolute positions the table uses.
        EXPECT_EQ(c->mapTo(Content(), QPoint(0, 0)), QPoint(d.left, d.top));
        // A control with a caption is as wide as the design says, or as its caption needs.
        const bool captioned =
            qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLabel*>(c);
        // Buttons and labels may grow to fit their caption. A label designed 100 wide whose size
        // hint is 110 is expected to be 110 wide; other controls must match the design width
        // exactly.
        const int width = captioned ? std::max(d.width, c->sizeHint().width()) : d.width;
        EXPECT_EQ(c->size(), QSize(width, d.height));
        EXPECT_EQ(ShownText(c), QLatin1String(d.text));
        EXPECT_EQ(c->isHidden(), (d.flags & kHidden) != 0);
        EXPECT_EQ(c->isEnabled(), (d.flags & kDisabled) == 0);
        EXPECT_EQ(IsReadOnly(c), (d.flags & kReadOnly) != 0);
        if (auto* field = qobject_cast<const QLineEdit*>(c)) {
            // A 0 in the table means no limit, which QLineEdit reports as its default maximum of
            // 32767.
            EXPECT_EQ(field->maxLength(), d.maxLength ? d.maxLength : 32767);
        }
        if (auto* box = qobject_cast<const QCheckBox*>(c)) {
            // Every check box starts unchecked, including the eight hidden elements.
            EXPECT_FALSE(box->isChecked());
        }
    }
}

TEST_F(Window4Design, FocusFollowsTheCreationOrder)
{
    const auto controls = Controls();
    std::map<const QWidget*, QString> names;
    for (const auto& [name, widget] : controls)
        names[widget] = name;

    QStringList chain;
    // Follows the focus chain from the window until it loops back to the window. Widgets that
    // Controls() does not know, such as unnamed internals and the menu bar, are skipped, so only
    // named controls are compared with the table order.
    for (QWidget* w = window_.nextInFocusChain(); w != &window_; w = w->nextInFocusChain())
        if (names.count(w))
            chain << names[w];
    QStringList expected;
    for (const ControlDesign& d : kDesign)
        expected << QString::fromLatin1(d.name);
    EXPECT_EQ(chain, expected);
}

TEST_F(Window4Design, OneRadioButtonPerGroupIsOnAtDesign)
{
    const std::map<const char*, bool> on{
        {"rbParityNone", true}, {"rbParityOdd", false}, {"rbParityEven", false},
        {"rbStopBit2", false},  {"rbStopBit15", false}, {"rbStopBits1", true},
        {"rb5Bits", false},     {"rb6Bits", false},     {"rb7Bits", false},
        {"rb8Bits", true},
    };
    // One button in each group starts on: None for parity, 1 bit for stop bits and 8 bits for bits
    // per byte.
    for (const auto& [name, checked] : on)
        EXPECT_EQ(window_.findChild<QRadioButton*>(QLatin1String(name))->isChecked(), checked)
            << name;
}

TEST_F(Window4Design, PopupMenusHoldTheirDesignRows)
{
    struct Case {
        QComboBox* menu;
        QStringList rows;
        int selected;
    };
    QStringList commands;
    for (int k = 0; k < window_.PopupMenu3()->count(); ++k)
        commands << window_.PopupMenu3()->itemText(k);
    // 81 rows whose leading numbers run from 0 to 80; only the ends are checked one by one, and
    // the full list is then compared as PopupMenu3's expected rows.
    ASSERT_EQ(commands.size(), 81);
    EXPECT_EQ(commands.first(), QStringLiteral("0 Read Total kWh"));
    EXPECT_EQ(commands.last(), QStringLiteral("80 Read Temperature"));

    // PopupMenu1 and PopupMenu2 start empty, and QComboBox reports -1 as the current index when it
    // has no rows.
    const Case cases[] = {
        {window_.PopupMenu3(), commands, 0},
        {window_.PopupMenu4(),
         {"1:100", "1:200", "1:400", "1:600", "1:800", "1:1000", "1:1500", "1:3000", "1:5000"},
         0},
        {window_.PopupMenu5(), {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}, 0},
        {window_.PopupMenu1(), {}, -1},
        {window_.PopupMenu2(), {}, -1},
    };
    for (const Case& c : cases) {
        QStringList rows;
        for (int k = 0; k < c.menu->count(); ++k)
            rows << c.menu->itemText(k);
        EXPECT_EQ(rows, c.rows) << c.menu->objectName().toStdString();
        EXPECT_EQ(c.menu->currentIndex(), c.selected) << c.menu->objectName().toStdString();
    }
}

TEST_F(Window4Design, SecretAndColouredFieldsAreDrawnAsDesigned)
{
    TextField* password = window_.txtToSend2();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Nine characters go into a field limited to 8, so only the first eight are kept. Because of
    // the password echo mode, the displayed text differs from the stored text.
    password->setText(QStringLiteral("123456789"));
    EXPECT_EQ(password->Text(), QStringLiteral("12345678"));
    EXPECT_NE(password->displayText(), QStringLiteral("12345678"));

    EXPECT_EQ(window_.lblStatus18()->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    // The mask drops the vertical alignment bits, so only left, right or centre placement is
    // compared.
    EXPECT_EQ(window_.lblStatus18()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(window_.txtToSend1()->palette().color(QPalette::Base), QColor(0xED, 0xFF, 0x9B));

    TextArea* ascii = window_.txtReceivedASCII();
    EXPECT_EQ(ascii->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ascii->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(ascii->tabChangesFocus());

    // pbSend is the default button; the Return and Enter tests in the events file rely on this.
    EXPECT_TRUE(window_.pbSend()->isDefault());
    EXPECT_FALSE(window_.PushButton1()->isDefault());
}

TEST_F(Window4Design, ControlsWithoutAPlaceOnScreenStartOff)
{
    struct Case {
        QTimer* timer;
        int periodMs;
    };
    const Case cases[] = {
        {window_.Timer1(), 350}, {window_.TimerTimeout(), 1500}, {window_.Timer2(), 50},
        {window_.Timer3(), 250}, {window_.Timer4(), 2000},
    };
    // Every timer has its design period but starts stopped, single-shot and precise, so nothing
    // fires until a handler starts it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer->objectName().toStdString());
        EXPECT_EQ(c.timer->interval(), c.periodMs);
        EXPECT_FALSE(c.timer->isActive());
        EXPECT_TRUE(c.timer->isSingleShot());
        EXPECT_EQ(c.timer->timerType(), Qt::PreciseTimer);
    }

    // The serial control starts with no port and closed, set to 9600 baud, 8 data bits, no parity,
    // one stop bit and no flow control.
    SerialControl* serial = window_.Serial1();
    EXPECT_FALSE(serial->HasPort());
    EXPECT_FALSE(serial->IsOpen());
    EXPECT_EQ(serial->BaudRate(), 9600);
    EXPECT_EQ(serial->DataBits(), QSerialPort::Data8);
    EXPECT_EQ(serial->Parity(), QSerialPort::NoParity);
    EXPECT_EQ(serial->StopBits(), QSerialPort::OneStop);
    EXPECT_EQ(serial->FlowControl(), QSerialPort::NoFlowControl);
}

TEST_F(Window4Design, WindowHasItsTitleMenuBarAndContentSize)
{
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("ZUV ModBus Master"));
    EXPECT_TRUE(window_.isVisible());
    ASSERT_NE(window_.menuWidget(), nullptr);
    EXPECT_TRUE(window_.menuWidget()->isVisible());
    // Forces the layout to place the content now, so the size read next is final rather than
    // pending.
    window_.layout()->activate();
    EXPECT_EQ(Content()->size(), QSize(497, 439));
    EXPECT_EQ(Content()->minimumSize(), QSize(64, 64));
    EXPECT_EQ(Content()->maximumSize(), QSize(32000, 32000));

    const Qt::WindowFlags flags = window_.windowFlags();
    // Close and minimise buttons are offered, while maximise and full screen are not.
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
}

TEST_F(Window4Design, OperatorCannotShrinkTheContentBelowItsMinimum)
{
    // 10×10 is well below the content minimum of 64×64, so after layout the content must still be
    // at least that size.
    window_.resize(10, 10);
    window_.layout()->activate();
    EXPECT_GE(Content()->width(), 64);
    EXPECT_GE(Content()->height(), 64);
}

TEST_F(Window4Design, StateStartsFromItsStartValues)
{
    EXPECT_FALSE(window_.BaudOK);
    EXPECT_FALSE(window_.COMOK);
    EXPECT_EQ(window_.MyCounter, 0u);
    EXPECT_EQ(window_.FunctionCode, 4);
    EXPECT_EQ(window_.CommandType, 0);
    EXPECT_TRUE(window_.WriteBuffer.isEmpty());
    EXPECT_EQ(window_.Count, 0);
    EXPECT_EQ(window_.q, 0);
    EXPECT_EQ(window_.Pass, 0);
    EXPECT_EQ(window_.WordCount, 0);
    // All nine value flags, SecondPass included, start false.
    const bool flags[] = {window_.kWh,  window_.RevKWh,   window_.Voltage,
                          window_.Amps, window_.Watts,    window_.PwrFactor,
                          window_.VARs, window_.PulseCnt, window_.SecondPass};
    for (bool flag : flags)
        EXPECT_FALSE(flag);
}

}  // namespace
