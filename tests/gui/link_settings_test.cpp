// Line settings: the Open event, the two choosers and the radio buttons.
#include "link/placement.h"
#include "link/waits.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// TwoPorts returns a port source that yields the same two rows on each call, in that order.
PortSource TwoPorts()
{
    return [] {
        return std::vector<PortInfo>{{QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")},
                                     {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0")}};
    };
}

// Building the window alone runs Open. The port chooser follows the source order with row 0 bound,
// and both OK flags are set. Eight rates are listed with 9600 chosen, the line is 8N1, the four
// periods are 1000, 350, 50 and 250 ms, and the port stays closed.
TEST(LinkSettings, OpenListsPortsAndRatesAndAppliesTheDefaults)
{
    Window4 window(TwoPorts());

    QComboBox* ports = window.PopupMenu1();
    ASSERT_EQ(ports->count(), 2);
    EXPECT_EQ(ports->itemText(0), QStringLiteral("ttyS0"));
    EXPECT_EQ(ports->itemText(1), QStringLiteral("ttyUSB0"));
    EXPECT_EQ(ports->currentIndex(), 0);
    EXPECT_EQ(window.Serial1()->BoundPort().location, QStringLiteral("/dev/ttyS0"));
    EXPECT_TRUE(window.COMOK);
    EXPECT_TRUE(window.BaudOK);

    QComboBox* rates = window.PopupMenu2();
    ASSERT_EQ(rates->count(), 8);
    EXPECT_EQ(rates->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(window.Serial1()->BaudRate(), 9600);
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::NoParity);
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data8);
    EXPECT_EQ(window.Serial1()->StopBits(), QSerialPort::OneStop);
    EXPECT_EQ(window.TimerTimeout()->interval(), 1000);
    EXPECT_EQ(window.Timer1()->interval(), 350);
    EXPECT_EQ(window.Timer2()->interval(), 50);
    EXPECT_EQ(window.Timer3()->interval(), 250);
    EXPECT_FALSE(window.Serial1()->IsOpen());
}

TEST(LinkSettings, OpenCentresTheWindowTwentyPixelsBelowTheMiddle)
{
    Window4 window(TwoPorts());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The expected corner comes from zuv::CentredPlacement applied to the primary screen's size
    // and the 497 by 439 window, so the test does not depend on the screen.
    const zuv::Placement expected =
        zuv::CentredPlacement(screen.width(), screen.height(), 497, 439);
    EXPECT_EQ(window.pos(), QPoint(expected.left, expected.top));
}

// Each row of RateTable is chosen by index in turn. Its baud rate and four periods must apply at
// once, and none of the five timers, Timer4 included, may start.
TEST(LinkSettings, EveryRateRowSetsTheRateAndTheFourPeriodsWithoutStartingATimer)
{
    Window4 window(TwoPorts());
    const auto& table = zuv::RateTable();
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        SCOPED_TRACE(table[row].text);
        window.PopupMenu2()->setCurrentIndex(row);
        EXPECT_EQ(window.Serial1()->BaudRate(), table[row].rate);
        EXPECT_EQ(window.TimerTimeout()->interval(), table[row].timeoutMs);
        EXPECT_EQ(window.Timer1()->interval(), table[row].timer1Ms);
        EXPECT_EQ(window.Timer2()->interval(), table[row].timer2Ms);
        EXPECT_EQ(window.Timer3()->interval(), table[row].timer3Ms);
        for (QTimer* timer : {window.TimerTimeout(), window.Timer1(), window.Timer2(),
                              window.Timer3(), window.Timer4()})
            EXPECT_FALSE(timer->isActive());
    }
}

TEST(LinkSettings, RadioButtonsApplyTheirSettingOnlyWhenChosen)
{
    Window4 window(TwoPorts());
    window.rbParityOdd()->click();
    window.rbStopBit2()->click();
    window.rb7Bits()->click();
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::OddParity);
    EXPECT_EQ(window.Serial1()->StopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data7);

    // An Action of a button that is not chosen changes nothing.
    window.rbParityEven_Action(window.rbParityEven());
    window.rb5Bits_Action(window.rb5Bits());
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::OddParity);
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data7);

    // Further clicks switch every group to another choice. The last block then returns to the
    // defaults of Open before trying 5 bits.
    window.rbParityEven()->click();
    window.rbStopBit15()->click();
    window.rb6Bits()->click();
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::EvenParity);
    EXPECT_EQ(window.Serial1()->StopBits(), QSerialPort::OneAndHalfStop);
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data6);

    window.rbParityNone()->click();
    window.rbStopBits1()->click();
    window.rb8Bits()->click();
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::NoParity);
    EXPECT_EQ(window.Serial1()->StopBits(), QSerialPort::OneStop);
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data8);
    window.rb5Bits()->click();
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data5);
}

TEST(LinkSettings, ARadioButtonSwitchedWithoutAClickAppliesItsSetting)
{
    // As a screen reader or code switches it: no click, only the change of state.
    Window4 window(TwoPorts());
    window.rbParityEven()->setChecked(true);
    window.rbStopBit2()->setChecked(true);
    window.rb6Bits()->setChecked(true);
    // setChecked emits toggled, not clicked, so the handlers must react to the change of state
    // alone. qWait lets any queued events be handled before the checks.
    QTest::qWait(10);
    EXPECT_EQ(window.Serial1()->Parity(), QSerialPort::EvenParity);
    EXPECT_EQ(window.Serial1()->StopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(window.Serial1()->DataBits(), QSerialPort::Data6);
}

TEST(LinkSettings, ChoosingAPortBindsTheRowsPortAndLeavesAnOpenPortOpen)
{
    // RawPty gives a path that really opens, so the port can be open when the row changes.
    support::RawPty line;
    const QString path = QString::fromStdString(line.Path());
    Window4 window([path] {
        return std::vector<PortInfo>{{QStringLiteral("line"), path},
                                     {QStringLiteral("other"), QStringLiteral("/dev/zuv-other")}};
    });
    ASSERT_TRUE(window.Serial1()->Open());
    // Binding row 1, whose path does not exist, must not close the port that is already open.
    window.PopupMenu1()->setCurrentIndex(1);
    EXPECT_EQ(window.Serial1()->BoundPort().name, QStringLiteral("other"));
    EXPECT_TRUE(window.Serial1()->IsOpen());
    // The test closes the port itself before the window is destroyed.
    window.Serial1()->Close();
}

TEST(LinkSettings, WithoutAnyPortTheWindowStillOpensWithItsRates)
{
    // With no ports the chooser is empty and nothing is bound. The rate chooser and the time-out
    // still take their defaults.
    Window4 window(support::NoPorts());
    EXPECT_EQ(window.PopupMenu1()->count(), 0);
    EXPECT_FALSE(window.Serial1()->HasPort());
    EXPECT_FALSE(window.COMOK);
    EXPECT_EQ(window.PopupMenu2()->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(window.TimerTimeout()->interval(), 1000);
}

}  // namespace
