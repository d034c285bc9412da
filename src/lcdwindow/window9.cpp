/*
 * Builds the LCD Display Items window and handles its two buttons. The constructor lays out a
 * screen-fitted window holding a scrolling page, creates the controls on that page in four steps
 * from the shared creation order, then chains Tab by the shared focus order and wires the buttons.
 * Layout must come first because it creates the page that every control is parented to.
 * Afterwards, controls are reached only through the accessors, which look them up by object name
 * (and by item number for boxes and labels) and keep what they found in found_. Button presses go
 * through the gate of a visible main window.
 */
#include "lcdwindow/window9.h"

#include "app/window4.h"
#include "lcdwindow/lcd_items.h"
#include "platform/caption_fit.h"
#include "platform/control_lookup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

QRect ToQRect(const zuv::LcdRect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

const char* ButtonName(zuv::LcdControlKind kind)
{
    return kind == zuv::LcdControlKind::SelectAll ? "PushButton1" : "PushButton2";
}

// Through the main window's gate, like every other handler, so that a press never cuts into
// one that is running; straight away when no main window exists.
void RunGated(std::function<void()> handler)
{
    // Only a visible Window4 counts. When every main window is hidden or none exists, the press
    // runs at once.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<Window4*>(w);
        if (main && main->isVisible()) {
            main->Gate().Run(std::move(handler));
            return;
        }
    }
    handler();
}

}  // namespace

Window9Label2::Window9Label2(int index, QWidget* parent) : QLabel(parent), index_(index)
{
    setObjectName(QStringLiteral("Label2"));
}

Window9CheckBox1::Window9CheckBox1(int index, QWidget* parent) : QCheckBox(parent), index_(index)
{
    setObjectName(QStringLiteral("CheckBox1"));
}

Window9::Window9()
{
    Layout();
    CreateControls();
    // A press may wait at the gate while the operator closes this window; it then does nothing.
    const QPointer<Window9> self(this);
    // A QPointer to the window is captured instead of `this`, because a handler queued at the gate
    // can outlive the window, and the pointer then reads null.
    connect(PushButton1(), &QPushButton::clicked, this, [self] {
        RunGated([self] {
            if (self)
                self->PushButton1_Action(self->PushButton1());
        });
    });
    connect(PushButton2(), &QPushButton::clicked, this, [self] {
        RunGated([self] {
            if (self)
                self->PushButton2_Action(self->PushButton2());
        });
    });
    Event_Open();
}

void Window9::Layout()
{
    ApplyWindowDesign(QStringLiteral("LCD Display Items"));
    setMinimumSize(zuv::kLcdWindowMinimum, zuv::kLcdWindowMinimum);
    setMaximumSize(zuv::kLcdWindowMaximum, zuv::kLcdWindowMaximum);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the design's full height is used.
    resize(zuv::kLcdWindowWidth, screen
                                     ? zuv::LcdWindowHeightFor(screen->availableGeometry().height())
                                     : zuv::kLcdWindowHeight);

    // The items stand on a page of the design's size that scrolls when the window is shorter.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the items, and the page follows it
    // The page is created without a parent, and setWidget hands it to the scroll area. Its minimum
    // is the design's size, so a shorter window scrolls instead of squeezing the controls.
    content_ = new QWidget;
    content_->setMinimumSize(zuv::kLcdWindowWidth, zuv::kLcdWindowHeight);
    scroll->setWidget(content_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void Window9::CreateControls()
{
    CreateControls0();
    CreateControls1();
    CreateControls2();
    CreateControls3();

    // Boxes are found by item number and the two buttons by their object names. Labels take no
    // part in the chain.
    QList<QWidget*> chain;
    for (const zuv::LcdControl& c : zuv::LcdFocusOrder())
        chain.append(c.kind == zuv::LcdControlKind::CheckBox
                         ? static_cast<QWidget*>(CheckBox1(c.item))
                         : FindControl<QPushButton>(*this, ButtonName(c.kind)));
    SetTabChain(chain);

    // The page is as wide as its controls, so that a vertical scroll bar needs no horizontal one.
    const QRect controls = content_->childrenRect();
    content_->setMinimumWidth(controls.x() + controls.width());

    // Each caption names the box in front of it for screen readers.
    for (int i = 1; i <= zuv::kLcdItemCount; ++i) {
        // The boxes are created without text, so the caption's text becomes each box's accessible
        // name, and setBuddy pairs the label with its box.
        Label2(i)->setBuddy(CheckBox1(i));
        CheckBox1(i)->setAccessibleName(Label2(i)->text());
    }
}

void Window9::CreateControls0()
{
    CreateStep(0);
}
void Window9::CreateControls1()
{
    CreateStep(1);
}
void Window9::CreateControls2()
{
    CreateStep(2);
}
void Window9::CreateControls3()
{
    CreateStep(3);
}

void Window9::CreateStep(int step)
{
    const auto& order = zuv::LcdCreationOrder();
    // With 30 controls per step, steps 0 to 3 cover the 108 controls of the creation order, the
    // last step taking the remaining 18.
    const StepRange range =
        CreationStep(step, zuv::kLcdControlsPerStep, static_cast<int>(order.size()));
    for (int i = range.first; i < range.last; ++i) {
        const zuv::LcdControl& c = order[static_cast<std::size_t>(i)];
        switch (c.kind) {
            case zuv::LcdControlKind::CheckBox: {
                // Item numbers start at 1, so item n's design is at index n - 1.
                const zuv::LcdItem& item = zuv::LcdItems()[static_cast<std::size_t>(c.item - 1)];
                auto* box = new Window9CheckBox1(c.item, content_);
                box->setGeometry(ToQRect(item.checkBox));
                break;
            }
            case zuv::LcdControlKind::Label: {
                const zuv::LcdItem& item = zuv::LcdItems()[static_cast<std::size_t>(c.item - 1)];
                auto* label = new Window9Label2(c.item, content_);
                // Captions are stored as UTF-8, hence fromUtf8, which keeps the theta characters
                // intact.
                label->setText(QString::fromUtf8(item.caption.c_str()));
                label->setGeometry(ToQRect(item.label));
                label->setTextInteractionFlags(Qt::NoTextInteraction);
                GrowToFit(label);
                break;
            }
            case zuv::LcdControlKind::SelectAll:
            case zuv::LcdControlKind::DeselectAll: {
                const bool selectAll = c.kind == zuv::LcdControlKind::SelectAll;
                auto* button = new QPushButton(
                    selectAll ? zuv::kLcdSelectAllCaption : zuv::kLcdDeselectAllCaption, content_);
                button->setObjectName(ButtonName(c.kind));
                button->setGeometry(
                    ToQRect(selectAll ? zuv::kLcdSelectAllRect : zuv::kLcdDeselectAllRect));
                button->setDefault(true);
                GrowToFit(button);
                break;
            }
        }
    }
}

void Window9::Event_Open()
{
    // Only the left edge is the design's; the top stays where the window already is.
    move(zuv::kLcdWindowLeft, y());
}

void Window9::PushButton1_Action(QPushButton* /*sender*/)
{
    SetAll(true);
}

void Window9::PushButton2_Action(QPushButton* /*sender*/)
{
    SetAll(false);
}

void Window9::SetAll(bool ticked)
{
    // setChecked changes only the boxes whose state differs, and Qt emits toggled just for those.
    for (int i = 1; i <= zuv::kLcdItemCount; ++i)
        CheckBox1(i)->setChecked(ticked);
}

Window9Label2* Window9::Label2(int index) const
{
    // found_ is mutable so that these const accessors can keep what they looked up.
    return found_.Label2.Get(*this, "Label2", index);
}
Window9CheckBox1* Window9::CheckBox1(int index) const
{
    return found_.CheckBox1.Get(*this, "CheckBox1", index);
}
QPushButton* Window9::PushButton1() const
{
    return found_.PushButton1.Get(*this, "PushButton1");
}
QPushButton* Window9::PushButton2() const
{
    return found_.PushButton2.Get(*this, "PushButton2");
}
