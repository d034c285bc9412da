#include "platform/single_window.h"

#include <QCloseEvent>

SingleWindow::SingleWindow(SingleWindow*& slot) : QWidget(nullptr, Qt::Window), slot_(slot)
{
    // Code run by the construction steps already reaches this window through Instance().
    slot_ = this;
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
