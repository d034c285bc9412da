#pragma once

// What the gui tests build their main window on: no port at all, a bare pseudo-terminal that
// the test drives itself, or the meter stand-in.
#include "app/window4.h"
#include "lcdwindow/window9.h"
#include "meter/meter_standin.h"
#include "platform/text_field.h"
#include "support/gui_support.h"
#include "support/raw_pty.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace support {

inline PortSource NoPorts()
{
    return [] { return std::vector<PortInfo>{}; };
}

// One port named `name` whose path is `path`.
inline PortSource OnePort(const std::string& path, const QString& name = QStringLiteral("line"))
{
    const QString location = QString::fromStdString(path);
    return [location, name] { return std::vector<PortInfo>{{name, location}}; };
}

// Closes every display-items window and lets it go, so that the next test finds none.
inline void CloseLcdWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Window9*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two ports, listed in this order.
inline PortSource TwoPorts(const std::string& firstPath, const QString& firstName,
                           const std::string& secondPath, const QString& secondName)
{
    const std::vector<PortInfo> ports{{firstName, QString::fromStdString(firstPath)},
                                      {secondName, QString::fromStdString(secondPath)}};
    return [ports] { return ports; };
}

// Chooses `command` and presses Send, as the operator does.
inline void Send(Window4& window, int command)
{
    window.PopupMenu3()->setCurrentIndex(command);
    window.pbSend()->click();
}

// The main window as designed, on no port and without its Open event.
class DesignedWindow : public ::testing::Test {
protected:
    Window4 window_{NoPorts(), false};
};

// The main window, opened, whose one port is a bare pseudo-terminal.
class WindowOnRawLine : public ::testing::Test {
protected:
    ~WindowOnRawLine() override { window_.Serial1()->Close(); }

    void Send(int command) { support::Send(window_, command); }

    RawPty line_;
    Window4 window_{OnePort(line_.Path())};
};

// The main window, opened, whose one port leads to the meter stand-in.
class WindowOnMeter : public ::testing::Test {
protected:
    explicit WindowOnMeter(meter::Config config = {})
        : meter_(config),
          window_(std::make_unique<Window4>(OnePort(meter_.PortPath(), QStringLiteral("meter"))))
    {
    }
    ~WindowOnMeter() override { window_->Serial1()->Close(); }

    void Send(int command) { support::Send(*window_, command); }
    bool PortClosed() const { return !window_->Serial1()->IsOpen(); }

    meter::MeterStandIn meter_;
    std::unique_ptr<Window4> window_;
};

// The main window, opened, with two ports: "first" leads to one meter stand-in and "second"
// to another; the first is chosen.
class WindowOnTwoMeters : public ::testing::Test {
protected:
    WindowOnTwoMeters(meter::Config first, meter::Config second)
        : first_(first),
          second_(second),
          window_(std::make_unique<Window4>(TwoPorts(first_.PortPath(), QStringLiteral("first"),
                                                     second_.PortPath(),
                                                     QStringLiteral("second"))))
    {
    }
    ~WindowOnTwoMeters() override { window_->Serial1()->Close(); }

    void Send(int command) { support::Send(*window_, command); }
    void ChoosePort(int row) { window_->PopupMenu1()->setCurrentIndex(row); }

    meter::MeterStandIn first_;
    meter::MeterStandIn second_;
    std::unique_ptr<Window4> window_;
};

}  // namespace support
