/*
 * Builds every control of Window4 from fixed design values in three batches, then links labels to
 * fields, keeps focus in view and puts the focus on the command list. Designer turns content-area
 * rectangles into geometry relative to each control's real parent, so nested group boxes keep the
 * design's absolute positions. Bind routes each signal through gate_.Run before the handler runs.
 * Controls are found again later by object name, so every name here must match what the accessors
 * and NameFields look up.
 */
#include "app/window4.h"

#include "app/catalogue.h"
#include "app/window4_checkboxvalues.h"
#include "platform/caption_fit.h"
#include "platform/caption_overlap.h"
#include "platform/control_lookup.h"
#include "platform/focus_in_view.h"
#include "platform/text_field.h"
#include "link/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Design rows of the two choosers whose rows the design fixes.
constexpr std::string_view kPopupMenu4Rows =
    "1:100\r1:200\r1:400\r1:600\r1:800\r1:1000\r1:1500\r1:3000\r1:5000";
// Rows are separated by carriage returns and split by zuv::DesignRows. Their order is the row
// index that the handlers receive.
constexpr std::string_view kPopupMenu5Rows = "300\r600\r1200\r2400\r4800\r9600\r19200\r38400";

// Order in which the elements of CheckBoxValues are created (and so take the focus).
constexpr std::array<int, 8> kCheckBoxValuesCreationOrder{1, 2, 4, 6, 3, 5, 8, 7};

// The left and top values are in content-area coordinates, not the parent's.
struct Rect {
    int left;
    int top;
    int width;
    int height;
};

// Builds controls from design values. Positions are given in content-area coordinates, also for
// controls inside group boxes, and converted to the parent here.
class Designer {
public:
    explicit Designer(QWidget* content) : content_(content) {}

    QWidget* Content() const { return content_; }

    template <typename Control>
    Control* Create(QWidget* parent, const char* name, const Rect& rect) const
    {
        // The parent takes ownership, so the control lives as long as the parent does.
        auto* control = new Control(parent);
        control->setObjectName(QString::fromLatin1(name));
        // The parent must be content_ or lie inside it. Example: GroupBox3 sits on the content at
        // (892, 42), so GroupBox2 at (909, 69) gets (17, 27). Inside GroupBox2, rbParityNone at
        // (921, 112) gets (12, 43).
        const QPoint origin = parent->mapTo(content_, QPoint(0, 0));
        control->setGeometry(rect.left - origin.x(), rect.top - origin.y(), rect.width,
                             rect.height);
        return control;
    }

    QGroupBox* GroupBox(QWidget* parent, const char* name, const Rect& rect,
                        const char* title) const
    {
        auto* box = Create<QGroupBox>(parent, name, rect);
        box->setTitle(QString::fromLatin1(title));
        // The title doubles as the name that screen readers announce.
        box->setAccessibleName(box->title());
        return box;
    }

    QRadioButton* RadioButton(QGroupBox* parent, const char* name, const Rect& rect,
                              const char* caption, bool on) const
    {
        auto* button = Create<QRadioButton>(parent, name, rect);
        button->setText(QString::fromLatin1(caption));
        button->setChecked(on);
        // Runs after setText, so the grown size fits the caption.
        GrowToFit(button);
        return button;
    }

    TextField* Field(const char* name, const Rect& rect, const char* text = "") const
    {
        // Fields are always direct children of the content area.
        auto* field = Create<TextField>(content_, name, rect);
        field->SetText(QString::fromLatin1(text));
        return field;
    }

    QLabel* Label(const char* name, const Rect& rect, const char* text) const
    {
        auto* label = Create<QLabel>(content_, name, rect);
        label->setText(QString::fromLatin1(text));
        GrowToFit(label);
        return label;
    }

    QComboBox* PopupMenu(const char* name, const Rect& rect, std::string_view rows,
                         int selected) const
    {
        auto* menu = Create<QComboBox>(content_, name, rect);
        for (const std::string& row : zuv::DesignRows(rows))
            menu->addItem(QString::fromStdString(row));
        // With no rows the index is forced to -1, whatever was asked. PopupMenu2 asks for 0 with
        // no rows and still gets -1.
        menu->setCurrentIndex(menu->count() > 0 ? selected : -1);
        return menu;
    }

    QPushButton* PushButton(const char* name, const Rect& rect, const char* caption) const
    {
        auto* button = Create<QPushButton>(content_, name, rect);
        button->setText(QString::fromLatin1(caption));
        GrowToFit(button);
        return button;
    }

    QCheckBox* CheckBox(const char* name, const Rect& rect, const char* caption) const
    {
        auto* box = Create<QCheckBox>(content_, name, rect);
        box->setText(QString::fromLatin1(caption));
        box->setChecked(false);
        GrowToFit(box);
        return box;
    }

    // Timers stay off until code starts them, and then fire once.
    static QTimer* Timer(QObject* owner, const char* name, int periodMs)
    {
        auto* timer = new QTimer(owner);
        timer->setObjectName(QString::fromLatin1(name));
        // PreciseTimer keeps the delay close to the design interval.
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(true);
        timer->setInterval(periodMs);
        return timer;
    }

private:
    QWidget* content_;
};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // Copies the palette and changes only one role, so the other colours stay as inherited.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The label beside each field, which also gives the field its name for screen readers. The
// prompt label lblStatus18 names the typed input beside it with whatever prompt it shows.
constexpr std::pair<const char*, const char*> kLabelOfField[] = {
    {"txtToSend", "lblStatus1"},     {"txtReceived", "lblStatus"},
    {"txtDevID", "lblStatus3"},      {"txtMsg1stAddr", "lblStatus8"},
    {"txtNumReg", "lblStatus5"},     {"txtValues", "lblStatus7"},
    {"txtBytes", "lblStatus6"},      {"PopupMenu3", "lblStatus4"},
    {"txtFunction", "lblStatus9"},   {"txtReceivedASCII", "lblStatus14"},
    {"txtToSend1", "lblStatus18"},   {"txtToSend2", "lblStatus15"},
    {"txtReceived1", "lblStatus16"}, {"txtToSend3", "lblStatus17"},
    {"PopupMenu1", "Label1"},        {"PopupMenu2", "Label2"},
    {"txtValues1", "lblStatus19"},
};

// Fields with no label of their own are named by their role.
constexpr std::pair<const char*, const char*> kRoleOfField[] = {
    {"PopupMenu4", "CT Ratio"},
    {"PopupMenu5", "Baud Rate to Set"},
    {"EditField15", "Extra Values"},
    {"TextField1", "Year"},
    {"TextField2", "Month"},
    {"TextField3", "Day"},
    {"TextField4", "Day of Week"},
    {"TextField5", "Hour"},
    {"TextField6", "Minute"},
    {"TextField7", "Second"},
    {"TextField8", "Date/Time First Byte"},
    {"TextField9", "Spare Field"},
};

// Must run after all three batches, because it finds both label and field by name.
void NameFields(const QWidget& window)
{
    for (const auto& [field, label] : kLabelOfField) {
        auto* labelControl = FindControl<QLabel>(window, label);
        auto* fieldControl = FindControl<QWidget>(window, field);
        // The buddy link holds even for a label whose text is empty, such as lblStatus18.
        labelControl->setBuddy(fieldControl);
        // A fixed caption is also the field's own name (some platforms announce a pop-up menu
        // by its row otherwise); the prompt label's changing text reaches its field as a buddy.
        if (!labelControl->text().isEmpty())
            fieldControl->setAccessibleName(labelControl->text());
    }
    // These fields have no label in the list above, so their fixed role text is their only name.
    for (const auto& [field, role] : kRoleOfField)
        FindControl<QWidget>(window, field)->setAccessibleName(QString::fromLatin1(role));
}

}  // namespace

// The lambda drops the signal's arguments, such as toggled's bool or the new index. The handler
// gets only the window and the sending control. Passing this as the context ends the connection
// when the window is destroyed.
template <typename Control, typename Signal, typename Handler>
void Window4::Bind(Control* control, Signal signal, Handler handler)
{
    // A toggled signal fires for the button turned off as well as for the one turned on, so a
    // radio handler can run twice per click.
    connect(control, signal, this,
            [this, control, handler] { gate_.Run([=] { std::invoke(handler, this, control); }); });
}

// The order matters: CreateControls1 reads txtReceived(), which CreateControls0 makes, and
// NameFields needs every control to exist.
void Window4::CreateControls()
{
    CreateControls0();
    CreateControls1();
    CreateControls2();
    NameFields(*this);
    // The operator starts at the command list, and Tab never leads out of sight.
    KeepFocusInView(centralWidget());
    // Set last, so that no control built afterwards takes the starting focus.
    PopupMenu3()->setFocus(Qt::OtherFocusReason);
}

// Controls 1 to 30.
void Window4::CreateControls0()
{
    const Designer d(centralWidget());
    QWidget* content = d.Content();

    // Group boxes nest inside GroupBox3, but their rectangles stay in content coordinates.
    QGroupBox* groupBox3 = d.GroupBox(content, "GroupBox3", {892, 42, 365, 268}, "Settings");
    QGroupBox* groupBox2 = d.GroupBox(groupBox3, "GroupBox2", {909, 69, 92, 94}, "Parity");
    Bind(d.RadioButton(groupBox2, "rbParityNone", {921, 112, 73, 20}, "None", true),
         &QRadioButton::toggled, &Window4::rbParityNone_Action);
    Bind(d.RadioButton(groupBox2, "rbParityOdd", {921, 136, 49, 20}, "Odd", false),
         &QRadioButton::toggled, &Window4::rbParityOdd_Action);
    // Even is created third but placed topmost, so Tab order, which follows creation order,
    // differs from screen order.
    Bind(d.RadioButton(groupBox2, "rbParityEven", {921, 86, 59, 20}, "Even", false),
         &QRadioButton::toggled, &Window4::rbParityEven_Action);

    QGroupBox* groupBox4 = d.GroupBox(groupBox3, "GroupBox4", {1022, 69, 91, 94}, "Stop Bits");
    Bind(d.RadioButton(groupBox4, "rbStopBit2", {1029, 136, 57, 20}, "2 bits", false),
         &QRadioButton::toggled, &Window4::rbStopBit2_Action);
    Bind(d.RadioButton(groupBox4, "rbStopBit15", {1029, 112, 57, 20}, "1.5 bits", false),
         &QRadioButton::toggled, &Window4::rbStopBit15_Action);
    Bind(d.RadioButton(groupBox4, "rbStopBits1", {1029, 86, 57, 20}, "1 bit", true),
         &QRadioButton::toggled, &Window4::rbStopBits1_Action);

    QGroupBox* groupBox5 =
        d.GroupBox(groupBox3, "GroupBox5", {1133, 69, 107, 118}, "Bits per Byte");
    Bind(d.RadioButton(groupBox5, "rb5Bits", {1140, 86, 56, 20}, "5 bits", false),
         &QRadioButton::toggled, &Window4::rb5Bits_Action);
    Bind(d.RadioButton(groupBox5, "rb6Bits", {1140, 112, 56, 20}, "6 bits", false),
         &QRadioButton::toggled, &Window4::rb6Bits_Action);
    Bind(d.RadioButton(groupBox5, "rb7Bits", {1140, 136, 56, 20}, "7 bits", false),
         &QRadioButton::toggled, &Window4::rb7Bits_Action);
    Bind(d.RadioButton(groupBox5, "rb8Bits", {1140, 160, 56, 20}, "8 bits", true),
         &QRadioButton::toggled, &Window4::rb8Bits_Action);

    d.Field("txtToSend", {20, 172, 398, 22});

    // Its design is the serial control's own defaults: 9600 8N1, no flow control, no port.
    auto* serial1 = new SerialControl(ports_, this);
    serial1->setObjectName(QStringLiteral("Serial1"));
    // Incoming data reaches Serial1_DataAvailable through gate_ like any other handler.
    Bind(serial1, &SerialControl::DataAvailable, &Window4::Serial1_DataAvailable);

    d.Label("lblStatus", {20, 195, 295, 26}, "Received bytes message");
    d.Label("lblStatus1", {20, 145, 131, 26}, "Bytes to send:");
    // Shows the received bytes; the operator cannot edit it.
    d.Field("txtReceived", {20, 221, 282, 22})->setReadOnly(true);
    d.Field("txtDevID", {171, 129, 39, 22}, "5");
    d.Label("lblStatus3", {74, 127, 92, 26}, "Device Address");
    d.Field("txtMsg1stAddr", {987, 381, 39, 22}, "0");
    d.Label("lblStatus4", {44, 20, 56, 26}, "Action");
    // The timer is single-shot and stays stopped until a handler starts it.
    Bind(Designer::Timer(this, "Timer1", zuv::kTimer1DesignMs), &QTimer::timeout, &Window4::Timer1_Action);
    d.Field("txtNumReg", {987, 406, 39, 22}, "1");
    d.Label("lblStatus5", {892, 402, 92, 26}, "Register Count");
    Bind(Designer::Timer(this, "TimerTimeout", zuv::kTimeoutDesignMs), &QTimer::timeout,
         &Window4::TimerTimeout_Action);
    d.Field("txtValues", {470, 581, 45, 22}, "1");
    d.Field("txtBytes", {470, 557, 39, 22}, "1");
    d.Label("lblStatus6", {427, 553, 39, 26}, "Bytes");
}

// Controls 31 to 60.
void Window4::CreateControls1()
{
    const Designer d(centralWidget());

    d.Label("lblStatus7", {425, 577, 39, 26}, "Values");

    QComboBox* popupMenu3 =
        d.PopupMenu("PopupMenu3", {87, 22, 234, 20}, zuv::kCommandCatalogueDesign, 0);
    // Bind comes after the rows are added, so filling the menu triggers no handler.
    Bind(popupMenu3, &QComboBox::currentIndexChanged, &Window4::PopupMenu3_Change);

    d.Label("lblStatus8", {899, 377, 92, 26}, "First Address");
    d.Field("txtFunction", {987, 354, 39, 22}, "0");
    d.Label("lblStatus9", {929, 352, 55, 26}, "Function");
    d.Label("lblStatus10", {1033, 352, 157, 26}, "1 Byte, 03, 04, 06, or 10");
    d.Label("lblStatus11", {217, 127, 68, 26}, "0 to 247");
    d.Label("lblStatus12", {1033, 379, 157, 26}, "2 Bytes");
    d.Label("lblStatus13", {1033, 404, 157, 26}, "2 Bytes");
    // The label must overlap txtReceived for CutOverlap to have something to trim, and txtReceived
    // must already exist.
    CutOverlap(d.Label("lblStatus14", {20, 242, 295, 26}, "Received ASCII"), txtReceived());

    // Built through Create because Designer has no helper for multi-line text.
    auto* txtReceivedASCII =
        d.Create<TextArea>(d.Content(), "txtReceivedASCII", {20, 268, 446, 75});
    txtReceivedASCII->setReadOnly(true);
    txtReceivedASCII->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReceivedASCII->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtReceivedASCII->setLineWrapMode(QTextEdit::WidgetWidth);
    txtReceivedASCII->setAcceptRichText(true);
    // Lets Tab leave the area instead of typing a tab character.
    txtReceivedASCII->setTabChangesFocus(true);

    TextField* txtToSend1 = d.Field("txtToSend1", {235, 72, 75, 22});
    // Disabled and hidden from the start; it shows only when code makes it visible.
    txtToSend1->setEnabled(false);
    SetColour(txtToSend1, QPalette::Base, QColor(0xED, 0xFF, 0x9B));
    txtToSend1->hide();

    // The meter password is never shown in the clear.
    TextField* txtToSend2 = d.Field("txtToSend2", {136, 95, 138, 22});
    // Eight characters, the same limit as the new-password check in PlanCommand.
    txtToSend2->setMaxLength(8);
    txtToSend2->setEchoMode(QLineEdit::Password);

    d.Label("lblStatus15", {71, 95, 60, 26}, "Password");
    d.Label("lblStatus16", {136, 377, 295, 26}, "Received bytes password");
    d.Field("txtReceived1", {136, 403, 282, 22})->setReadOnly(true);
    Bind(Designer::Timer(this, "Timer2", zuv::kTimer2DesignMs), &QTimer::timeout, &Window4::Timer2_Action);
    d.Field("txtToSend3", {199, 355, 219, 22})->setReadOnly(true);
    d.Label("lblStatus17", {44, 353, 152, 26}, "Bytes to send Password:");
    Bind(Designer::Timer(this, "Timer3", zuv::kTimer3DesignMs), &QTimer::timeout, &Window4::Timer3_Action);
    Bind(d.PushButton("PushButton1", {590, 494, 80, 20}, "Button"), &QPushButton::clicked,
         &Window4::PushButton1_Action);

    // Sits over txtToSend1's position. Choosing a row hides txtToSend1 through PopupMenu4_Change.
    QComboBox* popupMenu4 = d.PopupMenu("PopupMenu4", {236, 72, 96, 20}, kPopupMenu4Rows, 0);
    popupMenu4->hide();
    Bind(popupMenu4, &QComboBox::currentIndexChanged, &Window4::PopupMenu4_Change);

    // The empty text means NameFields gives txtToSend1 no fixed accessible name. The field is
    // reached only through this buddy link.
    QLabel* lblStatus18 = d.Label("lblStatus18", {8, 72, 224, 22}, "");
    lblStatus18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetColour(lblStatus18, QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    lblStatus18->hide();

    QPushButton* pbSend = d.PushButton("pbSend", {374, 72, 80, 22}, "Send");
    // Being the default button, it is pressed by Return in the window.
    pbSend->setDefault(true);
    BindSend(pbSend);

    d.Label("Label1", {361, 42, 100, 20}, "Select COM port");
    // Starts empty with no row chosen.
    Bind(d.PopupMenu("PopupMenu1", {354, 22, 119, 20}, {}, -1), &QComboBox::currentIndexChanged,
         &Window4::PopupMenu1_Change);
    d.Label("Label2", {333, 108, 100, 20}, "Select Baud rate");
    Bind(d.PopupMenu("PopupMenu2", {334, 130, 114, 20}, {}, 0), &QComboBox::currentIndexChanged,
         &Window4::PopupMenu2_Change);

    // Shares the spot at row 72 with PopupMenu4 and txtToSend1, and behaves the same when changed.
    QComboBox* popupMenu5 = d.PopupMenu("PopupMenu5", {237, 72, 96, 20}, kPopupMenu5Rows, 0);
    popupMenu5->hide();
    Bind(popupMenu5, &QComboBox::currentIndexChanged, &Window4::PopupMenu5_Change);

    d.Field("txtValues1", {478, 610, 45, 22}, "1");
}

// Controls 61 to 82.
void Window4::CreateControls2()
{
    const Designer d(centralWidget());

    d.Label("lblStatus19", {427, 608, 48, 26}, "Values1");

    // Elements are created in this order, not by index, so Tab visits them as 1, 2, 4, 6, 3, 5, 8,
    // 7.
    for (int index : kCheckBoxValuesCreationOrder) {
        // This constructor only stores the index; the name and the design are set in the next two
        // steps.
        auto* element = new Window4CheckBoxValues(index, d.Content());
        element->setObjectName(QStringLiteral("CheckBoxValues"));
        // Leaves each element hidden and unticked at its design rectangle.
        element->ApplyDesign(index);
    }

    // The caption is created hidden.
    d.Label("lblStatus20", {590, 245, 196, 26}, "Check up to 6 for Custom call")->hide();
    d.CheckBox("CheckBox1", {87, 42, 156, 20}, "Multi Register Reads*");
    Bind(Designer::Timer(this, "Timer4", zuv::kTimer4DesignMs), &QTimer::timeout, &Window4::Timer4_Action);
    d.Field("EditField15", {0, 460, 711, 22});

    // The top values are negative, so these fields start above the content area's top edge.
    d.Field("TextField1", {600, -81, 80, 22});
    d.Field("TextField2", {600, -47, 80, 22});
    d.Field("TextField3", {600, 0, 80, 22});
    d.Field("TextField4", {600, 41, 80, 22});
    d.Field("TextField5", {600, 74, 80, 22});
    d.Field("TextField6", {600, 111, 80, 22});
    d.Field("TextField7", {600, 147, 80, 22});
    d.Field("TextField8", {506, 197, 280, 22});
    d.Field("TextField9", {600, 172, 80, 22});
}
