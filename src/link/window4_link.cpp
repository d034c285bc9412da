/*
 * Follows the serial-link settings of the window. On opening, it centres the window, fills the
 * port and rate lists and sets the default line settings. After that, each list choice or checked
 * radio button writes one setting into Serial1(). A rate row also sets the intervals of the three
 * step timers and the time-out.
 */
#include "app/window4.h"

#include "link/placement.h"
#include "link/waits.h"
#include "platform/text_field.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

void Window4::Event_Open()
{
    // Without a primary screen, an empty size goes to the placement. Without a central widget, the
    // window's own size stands for the content.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize();
    const QSize content = centralWidget() ? centralWidget()->size() : size();
    const zuv::Placement place = zuv::CentredPlacement(screenSize.width(), screenSize.height(),
                                                       content.width(), content.height());
    move(place.left, place.top);

    QComboBox* ports = PopupMenu1();
    {
        // Rows go in silently; the selection below is the one choice that takes effect.
        const QSignalBlocker quiet(ports);
        ports->clear();
        for (const PortInfo& port : Serial1()->Ports())
            ports->addItem(port.name, port.location);
        // Adding to an empty box makes row 0 current on its own. Resetting to -1 makes the
        // selection below a real change, so row 0 is announced once, after the blocker is gone.
        ports->setCurrentIndex(-1);
    }
    // With no ports listed, the box stays at -1 and no port is bound here.
    ports->setCurrentIndex(0);

    Serial1()->SetParity(QSerialPort::NoParity);
    Serial1()->SetDataBits(QSerialPort::Data8);
    Serial1()->SetStopBits(QSerialPort::OneStop);

    QComboBox* rates = PopupMenu2();
    {
        const QSignalBlocker quiet(rates);
        for (const zuv::RateRow& row : zuv::RateTable())
            rates->addItem(QString::fromLatin1(row.text));
        rates->setCurrentIndex(-1);
    }
    // The same -1 reset as for the ports. The rate 9600 set next is written after whatever this
    // selection applies.
    rates->setCurrentIndex(5);
    Serial1()->SetBaudRate(9600);
}

void Window4::PopupMenu1_Change(QComboBox* sender)
{
    const int row = sender->currentIndex();
    if (row < 0)
        return;
    // Set only once a real row is chosen; -1, as during a refill, leaves it untouched.
    COMOK = true;
    // The port the operator sees in the row, not whatever the live list holds at that index.
    Serial1()->BindPort({sender->itemText(row), sender->itemData(row).toString()});
}

void Window4::PopupMenu2_Change(QComboBox* sender)
{
    const int row = sender->currentIndex();
    const auto& rates = zuv::RateTable();
    // A row outside the table, or -1 while nothing is chosen, changes nothing, so the index below
    // stays in bounds.
    if (row < 0 || row >= static_cast<int>(rates.size()))
        return;
    BaudOK = true;
    const zuv::RateRow& rate = rates[static_cast<std::size_t>(row)];
    Serial1()->SetBaudRate(rate.rate);
    // The timers take their intervals from the same row as the rate, so the two change together.
    Timer1()->setInterval(rate.timer1Ms);
    Timer2()->setInterval(rate.timer2Ms);
    Timer3()->setInterval(rate.timer3Ms);
    TimerTimeout()->setInterval(rate.timeoutMs);
}

void Window4::rbParityNone_Action(QRadioButton* sender)
{
    // Only a checked button writes its setting; a call for an unchecked one changes nothing.
    if (sender->isChecked())
        Serial1()->SetParity(QSerialPort::NoParity);
}

void Window4::rbParityOdd_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetParity(QSerialPort::OddParity);
}

void Window4::rbParityEven_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetParity(QSerialPort::EvenParity);
}

void Window4::rbStopBit2_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetStopBits(QSerialPort::TwoStop);
}

void Window4::rbStopBit15_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetStopBits(QSerialPort::OneAndHalfStop);
}

void Window4::rbStopBits1_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetStopBits(QSerialPort::OneStop);
}

void Window4::rb5Bits_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetDataBits(QSerialPort::Data5);
}

void Window4::rb6Bits_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetDataBits(QSerialPort::Data6);
}

void Window4::rb7Bits_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetDataBits(QSerialPort::Data7);
}

void Window4::rb8Bits_Action(QRadioButton* sender)
{
    if (sender->isChecked())
        Serial1()->SetDataBits(QSerialPort::Data8);
}
