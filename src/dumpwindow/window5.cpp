#include "dumpwindow/window5.h"

#include "platform/control_lookup.h"

#include "dumpwindow/dump_layout.h"
#include "platform/text_field.h"

#include <QCloseEvent>
#include <QLabel>

#include <algorithm>

Window5* Window5::instance_ = nullptr;

namespace {

QRect ToQRect(const zuv::DumpRect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

}  // namespace

Window5::Window5() : QWidget(nullptr, Qt::Window)
{
    // Code run by the construction steps already reaches this window through Instance().
    instance_ = this;
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone decides when the application ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    Layout();
    CreateControls();
    setVisible(true);
}

Window5::~Window5()
{
    if (instance_ == this)
        instance_ = nullptr;
}

Window5* Window5::Instance()
{
    if (!instance_)
        new Window5();
    return instance_;
}

void Window5::Close()
{
    // Released before the deferred deletion, so the very next Instance() builds a fresh window.
    if (instance_ == this)
        instance_ = nullptr;
    close();
}

void Window5::Show()
{
    show();
    raise();
    activateWindow();
}

void Window5::closeEvent(QCloseEvent* event)
{
    if (instance_ == this)
        instance_ = nullptr;
    event->accept();
}

void Window5::Layout()
{
    setWindowTitle(QStringLiteral("Full Data Dump"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFixedSize(zuv::kDumpWindowWidth, zuv::kDumpWindowHeight);
}

void Window5::CreateControls()
{
    CreateControls0();
    CreateControls1();
    CreateControls2();
    CreateControls3();
    CreateControls4();

    // Tab runs down the value fields column by column, then row 66; the text areas, never in
    // view, come last.
    QWidget* previous = TextField1();
    for (const zuv::DumpControl& c : zuv::DumpCreationOrder()) {
        if (c.kind != zuv::DumpControlKind::TextField || c.row == 1)
            continue;
        QWidget* field = FindControl<TextField>(*this, c.name.c_str());
        setTabOrder(previous, field);
        previous = field;
    }
    for (QWidget* area : {static_cast<QWidget*>(TextArea1()), static_cast<QWidget*>(TextArea2()),
                          static_cast<QWidget*>(TextReceived())}) {
        setTabOrder(previous, area);
        previous = area;
    }
}

void Window5::CreateControls0()
{
    CreateRange(0, zuv::kDumpControlsPerStep);
}
void Window5::CreateControls1()
{
    CreateRange(zuv::kDumpControlsPerStep, 2 * zuv::kDumpControlsPerStep);
}
void Window5::CreateControls2()
{
    CreateRange(2 * zuv::kDumpControlsPerStep, 3 * zuv::kDumpControlsPerStep);
}
void Window5::CreateControls3()
{
    CreateRange(3 * zuv::kDumpControlsPerStep, 4 * zuv::kDumpControlsPerStep);
}
void Window5::CreateControls4()
{
    CreateRange(4 * zuv::kDumpControlsPerStep, 5 * zuv::kDumpControlsPerStep);
}

void Window5::CreateRange(int first, int last)
{
    const auto& order = zuv::DumpCreationOrder();
    last = std::min(last, static_cast<int>(order.size()));
    for (int i = first; i < last; ++i) {
        const zuv::DumpControl& c = order[static_cast<std::size_t>(i)];
        const QString name = QString::fromStdString(c.name);
        // Row controls live on the canvas, which sits one pixel below the window's top.
        const QRect onCanvas =
            ToQRect(c.rect).translated(-zuv::kDumpCanvas.left, -zuv::kDumpCanvas.top);
        switch (c.kind) {
            case zuv::DumpControlKind::TextArea: {
                auto* area = new TextArea(this);
                area->setObjectName(name);
                area->setGeometry(ToQRect(c.rect));
                area->setReadOnly(true);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                area->setTabChangesFocus(true);
                break;
            }
            case zuv::DumpControlKind::Canvas: {
                auto* canvas = new QWidget(this);
                canvas->setObjectName(name);
                canvas->setGeometry(ToQRect(c.rect));
                canvas->setFocusPolicy(Qt::NoFocus);
                break;
            }
            case zuv::DumpControlKind::TextField: {
                auto* field = new TextField(Canvas1());
                field->setObjectName(name);
                field->setGeometry(onCanvas);
                field->setReadOnly(true);
                break;
            }
            case zuv::DumpControlKind::Label: {
                auto* label = new QLabel(QString::number(c.row), Canvas1());
                label->setObjectName(name);
                label->setGeometry(onCanvas);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                label->setTextInteractionFlags(Qt::NoTextInteraction);
                break;
            }
        }
    }
}

TextArea* Window5::TextArea1() const
{
    return FindControl<TextArea>(*this, "TextArea1");
}
TextArea* Window5::TextArea2() const
{
    return FindControl<TextArea>(*this, "TextArea2");
}
TextArea* Window5::TextReceived() const
{
    return FindControl<TextArea>(*this, "TextReceived");
}
QWidget* Window5::Canvas1() const
{
    return FindControl<QWidget>(*this, "Canvas1");
}

#define ZUV_DEFINE_DUMP_ROW(n)                                \
    TextField* Window5::TextField##n() const                  \
    {                                                         \
        return FindControl<TextField>(*this, "TextField" #n); \
    }                                                         \
    QLabel* Window5::lblStatus##n() const                     \
    {                                                         \
        return FindControl<QLabel>(*this, "lblStatus" #n);    \
    }
ZUV_DUMP_ROWS(ZUV_DEFINE_DUMP_ROW)
#undef ZUV_DEFINE_DUMP_ROW
