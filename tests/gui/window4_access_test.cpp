// Reaching the main window's controls by name, the CheckBoxValues array and the two choosers
// that hide the typed input.
#include "support/window_fixture.h"
#include "app/window4_checkboxvalues.h"
#include "platform/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

using Window4Access = support::DesignedWindow;

// Pairs a control's name with a getter for it, so one loop can check every named accessor of
// Window4. The name is used both as the expected objectName and as the failure label.
struct Accessor {
    const char* name;
    std::function<QObject*(const Window4&)> get;
};

// The preprocessor turns the bare member name into the name string and pastes it into a call
// w.control(). A misspelt accessor therefore fails to compile rather than failing at run time.
#define ACCESSOR(control)                                                  \
    Accessor                                                               \
    {                                                                      \
#control, [](const Window4& w) -> QObject* { return w.control(); } \
    }

// Holds one entry per control accessor. The test below requires exactly 74 entries and 74 distinct
// objects, so adding or removing an accessor on the window means changing this table and both
// counts.
const Accessor kAccessors[] = {
    ACCESSOR(GroupBox3),     ACCESSOR(GroupBox2),        ACCESSOR(rbParityNone),
    ACCESSOR(rbParityOdd),   ACCESSOR(rbParityEven),     ACCESSOR(GroupBox4),
    ACCESSOR(rbStopBit2),    ACCESSOR(rbStopBit15),      ACCESSOR(rbStopBits1),
    ACCESSOR(GroupBox5),     ACCESSOR(rb5Bits),          ACCESSOR(rb6Bits),
    ACCESSOR(rb7Bits),       ACCESSOR(rb8Bits),          ACCESSOR(txtToSend),
    ACCESSOR(Serial1),       ACCESSOR(lblStatus),        ACCESSOR(lblStatus1),
    ACCESSOR(txtReceived),   ACCESSOR(txtDevID),         ACCESSOR(lblStatus3),
    ACCESSOR(txtMsg1stAddr), ACCESSOR(lblStatus4),       ACCESSOR(Timer1),
    ACCESSOR(txtNumReg),     ACCESSOR(lblStatus5),       ACCESSOR(TimerTimeout),
    ACCESSOR(txtValues),     ACCESSOR(txtBytes),         ACCESSOR(lblStatus6),
    ACCESSOR(lblStatus7),    ACCESSOR(PopupMenu3),       ACCESSOR(lblStatus8),
    ACCESSOR(txtFunction),   ACCESSOR(lblStatus9),       ACCESSOR(lblStatus10),
    ACCESSOR(lblStatus11),   ACCESSOR(lblStatus12),      ACCESSOR(lblStatus13),
    ACCESSOR(lblStatus14),   ACCESSOR(txtReceivedASCII), ACCESSOR(txtToSend1),
    ACCESSOR(txtToSend2),    ACCESSOR(lblStatus15),      ACCESSOR(lblStatus16),
    ACCESSOR(txtReceived1),  ACCESSOR(Timer2),           ACCESSOR(txtToSend3),
    ACCESSOR(lblStatus17),   ACCESSOR(Timer3),           ACCESSOR(PushButton1),
    ACCESSOR(PopupMenu4),    ACCESSOR(lblStatus18),      ACCESSOR(pbSend),
    ACCESSOR(Label1),        ACCESSOR(PopupMenu1),       ACCESSOR(Label2),
    ACCESSOR(PopupMenu2),    ACCESSOR(PopupMenu5),       ACCESSOR(txtValues1),
    ACCESSOR(lblStatus19),   ACCESSOR(lblStatus20),      ACCESSOR(CheckBox1),
    ACCESSOR(Timer4),        ACCESSOR(EditField15),      ACCESSOR(TextField1),
    ACCESSOR(TextField2),    ACCESSOR(TextField3),       ACCESSOR(TextField4),
    ACCESSOR(TextField5),    ACCESSOR(TextField6),       ACCESSOR(TextField7),
    ACCESSOR(TextField8),    ACCESSOR(TextField9),
};

TEST_F(Window4Access, EachAccessorReturnsItsOwnControlEveryTime)
{
    // Checks the table's own length before the loop, so a missing entry fails here instead of
    // showing up only as a smaller distinct count.
    ASSERT_EQ(std::size(kAccessors), 74u);
    std::set<QObject*> distinct;
    for (const Accessor& a : kAccessors) {
        QObject* first = a.get(window_);
        ASSERT_NE(first, nullptr) << a.name;
        EXPECT_EQ(first->objectName(), QLatin1String(a.name));
        // Calling the getter a second time must give back the same pointer, so an accessor that
        // builds a fresh control on each call fails here.
        EXPECT_EQ(a.get(window_), first) << a.name;
        distinct.insert(first);
    }
    // The set only grows for new pointers, so 74 entries proves that no two accessors return the
    // same control.
    EXPECT_EQ(distinct.size(), 74u);
}

TEST_F(Window4Access, CheckBoxValuesAreFoundByTheirIndexNotTheirCreationOrder)
{
    const QStringList captions{"kWh",   "Reverse kWh",  "Voltage", "Amps",
                               "Watts", "Power Factor", "VARs",    "Pulse Counts"};
    std::set<QCheckBox*> distinct;
    // The element indices run from 1 to 8, not from 0. captions[index - 1] shifts back to the
    // zero-based list, so index 4 expects "Amps".
    for (int index = 1; index <= 8; ++index) {
        QCheckBox* box = window_.CheckBoxValues(index);
        ASSERT_NE(box, nullptr) << index;
        EXPECT_EQ(window_.CheckBoxValues(index), box);
        EXPECT_EQ(box->property("Index").toInt(), index);
        // All eight elements share one objectName, so the name alone cannot tell them apart; the
        // Index property checked above does.
        EXPECT_EQ(box->objectName(), QStringLiteral("CheckBoxValues"));
        EXPECT_EQ(box->text(), captions[index - 1]);
        EXPECT_NE(qobject_cast<Window4CheckBoxValues*>(box), nullptr);
        distinct.insert(box);
    }
    EXPECT_EQ(distinct.size(), 8u);

    // Walks the content area's direct children in their creation order and collects their Index
    // values. The third box created has Index 4, so looking up by position instead of by Index
    // would return the wrong box.
    std::vector<int> created;
    for (QObject* child : window_.centralWidget()->children())
        if (child->objectName() == QLatin1String("CheckBoxValues"))
            created.push_back(child->property("Index").toInt());
    EXPECT_EQ(created, (std::vector<int>{1, 2, 4, 6, 3, 5, 8, 7}));
}

TEST(Window4CheckBoxValuesElement, PlainConstructionTakesElementOneDesignWithIndexZero)
{
    QWidget content;
    // The element is created with content as its parent, which shows up as parentWidget below. Qt
    // deletes it together with content at the end of the test.
    auto* stray = new Window4CheckBoxValues(content);
    EXPECT_EQ(stray->Index(), 0);
    EXPECT_EQ(stray->property("Index").toInt(), 0);
    EXPECT_EQ(stray->objectName(), QStringLiteral("CheckBoxValues"));
    EXPECT_EQ(stray->parentWidget(), &content);
    EXPECT_EQ(stray->text(), QStringLiteral("kWh"));
    // Matches the design row for CheckBoxValues(1), the first element's position and size.
    EXPECT_EQ(stray->geometry(), QRect(600, 266, 100, 20));
    EXPECT_TRUE(stray->isHidden());
}

TEST_F(Window4Access, ChoosingACtRatioOrARateHidesTheTypedInputOnly)
{
    // Each chooser is tried with txtToSend1 first made visible, enabled, limited to 5 characters
    // and holding "42". One selection must run exactly one handler and only hide the field; its
    // text, enabled state, length limit and the chosen row stay as they were.
    for (QComboBox* chooser : {window_.PopupMenu4(), window_.PopupMenu5()}) {
        SCOPED_TRACE(chooser->objectName().toStdString());
        TextField* input = window_.txtToSend1();
        input->setEnabled(true);
        input->setMaxLength(5);
        input->SetText(QStringLiteral("42"));
        input->show();
        // HandlersRun is a running total kept by the gate, so the test compares it with the value
        // before the change rather than with zero.
        const long before = window_.Gate().HandlersRun();

        chooser->setCurrentIndex(3);

        EXPECT_EQ(window_.Gate().HandlersRun(), before + 1);
        EXPECT_TRUE(input->isHidden());
        EXPECT_EQ(input->Text(), QStringLiteral("42"));
        EXPECT_TRUE(input->isEnabled());
        EXPECT_EQ(input->maxLength(), 5);
        EXPECT_EQ(chooser->currentIndex(), 3);
    }
}

TEST_F(Window4Access, ChoosingWhileTheInputIsHiddenKeepsItHidden)
{
    // txtToSend1 starts hidden and empty by design, and row 7 is the last of PopupMenu5's eight
    // rows. Hiding an already hidden field must leave it hidden and empty.
    window_.PopupMenu5()->setCurrentIndex(7);
    EXPECT_TRUE(window_.txtToSend1()->isHidden());
    EXPECT_TRUE(window_.txtToSend1()->Text().isEmpty());
}

}  // namespace
