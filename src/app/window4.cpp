#include "app/window4.h"

#include "app/menubar1.h"
#include "platform/text_field.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <iostream>
#include <utility>

namespace {

// The one open main window, also while it is being built.
Window4* openWindow = nullptr;

constexpr int kDesignWidth = 497;
constexpr int kDesignHeight = 439;
constexpr int kMinimumSide = 64;
constexpr int kMaximumSide = 32000;

}  // namespace

Window4::Window4(PortSource ports, bool runOpenEvent) : ports_(std::move(ports))
{
    // Code run by the construction steps reaches the window through Instance().
    openWindow = this;
    Layout();
    CreateControls();
    connect(Serial1(), &SerialControl::PortLost, this,
            [this] { gate_.Run([this] { Serial1_PortLost(); }); });
    // Shown once its controls exist, so that the Open event places a window of its real size.
    show();
    if (runOpenEvent)
        Event_Open();
}

Window4::~Window4()
{
    if (openWindow == this)
        openWindow = nullptr;
    // The shared menu bar outlives every main window.
    if (QWidget* bar = menuWidget())
        bar->setParent(nullptr);
    // No handler may run while the controls are torn down after this body.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

Window4* Window4::Instance()
{
    if (!openWindow) {
        auto* window = new Window4();
        // The platform holds the implicit instance; closing it releases it.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return openWindow;
}

void Window4::Layout()
{
    setMenuBar(MenuBar1::Instance());
    setWindowTitle(QStringLiteral("ZUV ModBus Master"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The content area holds every control; the menu bar lies above it.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("Content"));
    content->setMinimumSize(kMinimumSide, kMinimumSide);
    content->setMaximumSize(kMaximumSide, kMaximumSide);
    setCentralWidget(content);
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
}

void Window4::keyPressEvent(QKeyEvent* event)
{
    // Return that no control took presses the default button, as a dialog would.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pbSend()->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Window4::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (openWindow == this)
        openWindow = nullptr;
    // Nothing more goes out: queued handlers are dropped, a handler waiting further up the
    // stack finds its exchange over, and the port is closed.
    closed_ = true;
    keptPress_.reset();
    EndExchange();
    Serial1()->Close();
    // That handler must still find a whole window when its wait returns.
    const bool deleteWhenIdle = testAttribute(Qt::WA_DeleteOnClose) && gate_.Busy();
    if (deleteWhenIdle)
        setAttribute(Qt::WA_DeleteOnClose, false);
    gate_.Shut(deleteWhenIdle ? std::function<void()>([this] { deleteLater(); })
                              : std::function<void()>());
}

void Window4::HandlerFailed(const std::string& detail)
{
    std::cerr << "ZUV ModBus: a handler stopped with an internal error: " << detail << std::endl;
    Serial1()->Close();
    txtReceived()->SetText(QStringLiteral("Internal error"));
    EndExchange();
}
