/*
 * Takes controls lying wholly outside their container out of the Tab chain, and restores them when
 * they return. A filter owned by the container reruns Update on each resize or show. The first
 * time Update sees a control, it records that control's focus policy in a property; after that, it
 * sets either that policy or NoFocus.
 */
#include "platform/focus_in_view.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kDesignPolicy = "zuvDesignFocusPolicy";

bool TakesTab(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
}

// Refreshes which controls may take the focus, after the container changed its size.
class InViewFilter : public QObject {
public:
    explicit InViewFilter(QWidget* container) : QObject(container), container_(container)
    {
        container->installEventFilter(this);
        Update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == container_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Update();
        return false;
    }

private:
    void Update()
    {
        const QRect view = container_->rect();
        for (QWidget* w : container_->findChildren<QWidget*>()) {
            QVariant design = w->property(kDesignPolicy);
            // A control first seen with NoFocus is never recorded, so later runs skip it too.
            if (!design.isValid()) {
                if (w->focusPolicy() == Qt::NoFocus)
                    continue;
                design = static_cast<int>(w->focusPolicy());
                w->setProperty(kDesignPolicy, design);
            }
            const QRect rect(w->mapTo(container_, QPoint(0, 0)), w->size());
            const bool inView = rect.intersects(view);
            w->setFocusPolicy(inView ? static_cast<Qt::FocusPolicy>(design.toInt()) : Qt::NoFocus);
            if (!inView && w->hasFocus())
                MoveFocusOn(w);
        }
    }

    // The focus may not stay on a control that went out of view: the next one in view takes it.
    static void MoveFocusOn(QWidget* from)
    {
        // Goes once round the focus chain, back to the control that lost its place.
        for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
            if (TakesTab(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        // With no other control able to take it, the focus is dropped.
        from->clearFocus();
    }

    QWidget* container_;
};

}  // namespace

void KeepFocusInView(QWidget* container)
{
    new InViewFilter(container);
}
