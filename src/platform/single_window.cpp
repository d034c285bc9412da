#include "platform/single_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>

namespace {

// Screen readers see a secondary window as a window, not as a bare pane.
QAccessibleInterface* WindowAccessible(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<SingleWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

}  // namespace

SingleWindow::SingleWindow(Instances& instances)
    : QWidget(nullptr, Qt::Window), instances_(instances)
{
    // Code run by the construction steps already reaches this window through Instance().
    instances_.open = this;
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
}

SingleWindow::~SingleWindow()
{
    Release();
}

void SingleWindow::Release()
{
    if (instances_.open == this)
        instances_.open = nullptr;
    if (instances_.kept == this)
        instances_.kept = nullptr;
}

void SingleWindow::Close()
{
    Release();
    close();
}

void SingleWindow::CloseForReuse()
{
    Release();
    instances_.kept = this;
    hide();
}

void SingleWindow::Renew()
{
    // Shown again, the window would give the focus back to the control that last had it; a new
    // one gives it to the first in the tab chain.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Before the platform window goes: a state set without one would make one at once.
    setWindowState(Qt::WindowNoState);
    // A new window gets a new platform window, placed as the window system places new ones;
    // the old one stays where it was moved to.
    if (testAttribute(Qt::WA_WState_Created))
        destroy();
    // Where a new window starts, not moved by code: the window system chooses its place.
    setGeometry(QRect(QPoint(0, 0), size()));
    setAttribute(Qt::WA_Moved, false);
}

void SingleWindow::Show()
{
    show();
    raise();
    activateWindow();
}

void SingleWindow::closeEvent(QCloseEvent* event)
{
    Release();
    event->accept();
}

void SingleWindow::ApplyWindowDesign(const QString& title)
{
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void SetTabChain(const QList<QWidget*>& chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
