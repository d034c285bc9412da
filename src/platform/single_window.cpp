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

SingleWindow::SingleWindow(SingleWindow*& slot) : QWidget(nullptr, Qt::Window), slot_(slot)
{
    // Code run by the construction steps already reaches this window through Instance().
    slot_ = this;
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
    if (slot_ == this)
        slot_ = nullptr;
}

void SingleWindow::Close()
{
    Release();
    close();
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
