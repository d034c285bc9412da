#include "lcdwindow/window9.h"

#include "lcdwindow/lcd_items.h"
#include "platform/control_lookup.h"

#include <QCloseEvent>
#include <QPushButton>

#include <algorithm>

Window9* Window9::instance_ = nullptr;

namespace {

QRect ToQRect(const zuv::LcdRect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

const char* ButtonName(zuv::LcdControlKind kind)
{
    return kind == zuv::LcdControlKind::SelectAll ? "PushButton1" : "PushButton2";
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

Window9::Window9() : QWidget(nullptr, Qt::Window)
{
    // Code run by the construction steps already reaches this window through Instance().
    instance_ = this;
    // Closing by the operator drops the window and its ticks.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the application ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
    connect(PushButton1(), &QPushButton::clicked, this,
            [this] { PushButton1_Action(PushButton1()); });
    connect(PushButton2(), &QPushButton::clicked, this,
            [this] { PushButton2_Action(PushButton2()); });
    Event_Open();
}

Window9::~Window9()
{
    if (instance_ == this)
        instance_ = nullptr;
}

Window9* Window9::Instance()
{
    if (!instance_)
        new Window9();
    return instance_;
}

void Window9::closeEvent(QCloseEvent* event)
{
    // Released at once, not at the deferred deletion: the next use must find no window.
    if (instance_ == this)
        instance_ = nullptr;
    event->accept();
}

void Window9::Layout()
{
    setWindowTitle(QStringLiteral("LCD Display Items"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(zuv::kLcdWindowMinimum, zuv::kLcdWindowMinimum);
    setMaximumSize(zuv::kLcdWindowMaximum, zuv::kLcdWindowMaximum);
    resize(zuv::kLcdWindowWidth, zuv::kLcdWindowHeight);
}

void Window9::CreateControls()
{
    CreateControls0();
    CreateControls1();
    CreateControls2();
    CreateControls3();

    QWidget* previous = nullptr;
    for (const zuv::LcdControl& c : zuv::LcdFocusOrder()) {
        QWidget* next = c.kind == zuv::LcdControlKind::CheckBox
                            ? static_cast<QWidget*>(CheckBox1(c.item))
                            : FindControl<QPushButton>(*this, ButtonName(c.kind));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

void Window9::CreateControls0()
{
    CreateRange(0, zuv::kLcdControlsPerStep);
}
void Window9::CreateControls1()
{
    CreateRange(zuv::kLcdControlsPerStep, 2 * zuv::kLcdControlsPerStep);
}
void Window9::CreateControls2()
{
    CreateRange(2 * zuv::kLcdControlsPerStep, 3 * zuv::kLcdControlsPerStep);
}
void Window9::CreateControls3()
{
    CreateRange(3 * zuv::kLcdControlsPerStep, 4 * zuv::kLcdControlsPerStep);
}

void Window9::CreateRange(int first, int last)
{
    const auto& order = zuv::LcdCreationOrder();
    last = std::min(last, static_cast<int>(order.size()));
    for (int i = first; i < last; ++i) {
        const zuv::LcdControl& c = order[static_cast<std::size_t>(i)];
        switch (c.kind) {
            case zuv::LcdControlKind::CheckBox: {
                const zuv::LcdItem& item = zuv::LcdItems()[static_cast<std::size_t>(c.item - 1)];
                auto* box = new Window9CheckBox1(c.item, this);
                box->setGeometry(ToQRect(item.checkBox));
                break;
            }
            case zuv::LcdControlKind::Label: {
                const zuv::LcdItem& item = zuv::LcdItems()[static_cast<std::size_t>(c.item - 1)];
                auto* label = new Window9Label2(c.item, this);
                label->setText(QString::fromUtf8(item.caption.c_str()));
                label->setGeometry(ToQRect(item.label));
                label->setTextInteractionFlags(Qt::NoTextInteraction);
                break;
            }
            case zuv::LcdControlKind::SelectAll:
            case zuv::LcdControlKind::DeselectAll: {
                const bool selectAll = c.kind == zuv::LcdControlKind::SelectAll;
                auto* button = new QPushButton(
                    selectAll ? zuv::kLcdSelectAllCaption : zuv::kLcdDeselectAllCaption, this);
                button->setObjectName(ButtonName(c.kind));
                button->setGeometry(
                    ToQRect(selectAll ? zuv::kLcdSelectAllRect : zuv::kLcdDeselectAllRect));
                button->setDefault(true);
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
    for (int i = 1; i <= zuv::kLcdItemCount; ++i)
        CheckBox1(i)->setChecked(ticked);
}

Window9Label2* Window9::Label2(int index) const
{
    return FindElement<Window9Label2>(*this, "Label2", index);
}
Window9CheckBox1* Window9::CheckBox1(int index) const
{
    return FindElement<Window9CheckBox1>(*this, "CheckBox1", index);
}
QPushButton* Window9::PushButton1() const
{
    return FindControl<QPushButton>(*this, "PushButton1");
}
QPushButton* Window9::PushButton2() const
{
    return FindControl<QPushButton>(*this, "PushButton2");
}
