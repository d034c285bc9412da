/*
 * Window5 is the full data dump window: a fixed-size window whose controls are all created from
 * DumpCreationOrder in five steps. It has three read-only text areas beyond the right edge and a
 * canvas of 66 rows, each a caption label beside a read-only value field. WithRows renews a window
 * from TakeKept, resetting every row to its design state, or else shows just the given rows in the
 * current instance. ShowRows folds the changes into one final content per row, then writes only
 * what differs, so untouched fields keep cursor and selection. Controls are found by their object
 * names through found_.
 */
#include "dumpwindow/window5.h"

#include "platform/control_lookup.h"

#include "dumpwindow/dump_layout.h"
#include "platform/focus_in_view.h"
#include "platform/shown_caption.h"
#include "platform/text_field.h"

#include <QLabel>
#include <QScrollBar>

#include <array>
#include <optional>
#include <string>

namespace {

QRect ToQRect(const zuv::DumpRect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

// Each row's caption as the design builds it.
const std::array<QString, zuv::kDumpRowCount>& DesignCaptions()
{
    // Built once from the Label entries, so slot 0 holds "1" and slot 65 holds "66".
    static const auto captions = [] {
        std::array<QString, zuv::kDumpRowCount> all;
        for (const zuv::DumpControl& c : zuv::DumpCreationOrder())
            if (c.kind == zuv::DumpControlKind::Label)
                all[static_cast<std::size_t>(c.row - 1)] = QString::fromStdString(c.caption);
        return all;
    }();
    return captions;
}

// What one row shows.
struct RowContent {
    QString format;
    QString text;
    QString caption;
};

// A new field's text was set with the cursor at its end and nothing selected; a field whose
// display did not change keeps them where the operator left them.
void PutCursorAtEnd(QLineEdit* field)
{
    if (field->hasSelectedText() || field->cursorPosition() != field->text().size())
        field->end(false);
}

// A text area as the design builds it: empty, without a mask, at the start of its text.
void RenewArea(TextArea* area)
{
    // Mask and text are cleared only when not already empty; the scroll bars then go back to the
    // top-left.
    if (!area->Format().isEmpty())
        area->SetFormat(QString());
    if (!area->Text().isEmpty())
        area->SetText(QString());
    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
}

}  // namespace

Window5* Window5::WithRows(const std::vector<zuv::DumpRowChange>& rows)
{
    // A window from TakeKept is renewed only when no instance exists; otherwise the instance shows
    // the given rows and leaves the rest as they are.
    if (!Existing()) {
        if (Window5* kept = TakeKept()) {
            kept->Renew(rows);
            return kept;
        }
    }
    Window5* window = Instance();
    window->ShowRows(rows, false);
    return window;
}

Window5::Window5()
{
    // Title and size come first, and the window is shown only after all controls exist.
    Layout();
    CreateControls();
    setVisible(true);
}

void Window5::Layout()
{
    ApplyWindowDesign(QStringLiteral("Full Data Dump"));
    setFixedSize(zuv::kDumpWindowWidth, zuv::kDumpWindowHeight);
}

void Window5::CreateControls()
{
    // With 30 controls per step, the five steps create 30, 30, 30, 30 and the last 16 of the 136.
    CreateControls0();
    CreateControls1();
    CreateControls2();
    CreateControls3();
    CreateControls4();

    // Tab runs down the value fields column by column, then row 66; the text areas lie beyond
    // the window's edge and take no focus.
    QList<QWidget*> chain;
    // Fields appear in creation order: rows 1 to 44, then 45 to 65, then 66.
    for (const zuv::DumpControl& c : zuv::DumpCreationOrder())
        if (c.kind == zuv::DumpControlKind::TextField)
            chain.append(Field(c.row));
    chain << TextArea1() << TextArea2() << TextReceived();
    SetTabChain(chain);
    KeepFocusInView(this);

    // Each row's caption names its value for screen readers, whatever caption it shows.
    for (const zuv::DumpControl& c : zuv::DumpCreationOrder())
        if (c.kind == zuv::DumpControlKind::Label)
            Caption(c.row)->setBuddy(Field(c.row));
}

void Window5::Renew()
{
    // With no changes, every row goes back to an empty, unmasked field and its design caption.
    Renew({});
}

void Window5::Renew(const std::vector<zuv::DumpRowChange>& rows)
{
    // The base renew runs first; then rows and text areas return to their design state and the
    // window is shown again.
    SingleWindow::Renew();
    ShowRows(rows, true);
    for (TextArea* area : {TextArea1(), TextArea2(), TextReceived()})
        RenewArea(area);
    setVisible(true);
}

void Window5::ShowRows(const std::vector<zuv::DumpRowChange>& rows, bool othersAsDesigned)
{
    std::array<std::optional<RowContent>, zuv::kDumpRowCount> shown;
    // A renew starts every row empty, unmasked and with its design caption; otherwise only rows
    // named in a change are touched.
    if (othersAsDesigned) {
        for (int n = 1; n <= zuv::kDumpRowCount; ++n)
            shown[static_cast<std::size_t>(n - 1)] =
                RowContent{QString(), QString(), DesignCaptions()[static_cast<std::size_t>(n - 1)]};
    }
    // As writes one after another would leave a row: the last one wins, and one without a
    // mask keeps the mask the field has.
    for (const zuv::DumpRowChange& change : rows) {
        // A row the window lacks stops the program in its lookup, before it is indexed.
        TextField* field = Field(change.row);
        // Rows count from 1, so row 5 is slot 4.
        std::optional<RowContent>& row = shown[static_cast<std::size_t>(change.row - 1)];
        // Two changes to row 3, the first with mask "0.00" and the second without, leave the mask
        // "0.00" with the second change's value and caption.
        if (!row)
            row = RowContent{field->Format(), QString(), QString()};
        if (change.mask)
            row->format = QString::fromStdString(*change.mask);
        row->text = QString::fromStdString(change.value);
        row->caption = QString::fromStdString(change.caption);
    }
    // Rows with no content are skipped; for the rest the mask goes in before the text, in the
    // order one write uses.
    for (int n = 1; n <= zuv::kDumpRowCount; ++n) {
        const std::optional<RowContent>& row = shown[static_cast<std::size_t>(n - 1)];
        if (!row)
            continue;
        TextField* field = Field(n);
        // Mask and text are set only when they differ, so a field that shows the same thing is
        // left alone.
        if (field->Format() != row->format)
            field->SetFormat(row->format);
        if (field->Text() != row->text)
            field->SetText(row->text);
        // Only a renew moves the cursor to the end.
        if (othersAsDesigned)
            PutCursorAtEnd(field);
        SetCaption(Caption(n), row->caption);
    }
}

void Window5::CreateControls0()
{
    CreateStep(0);
}
void Window5::CreateControls1()
{
    CreateStep(1);
}
void Window5::CreateControls2()
{
    CreateStep(2);
}
void Window5::CreateControls3()
{
    CreateStep(3);
}
void Window5::CreateControls4()
{
    CreateStep(4);
}

void Window5::CreateStep(int step)
{
    const auto& order = zuv::DumpCreationOrder();
    // The loop treats the step's range as half-open, from first up to but not including last.
    const StepRange range =
        CreationStep(step, zuv::kDumpControlsPerStep, static_cast<int>(order.size()));
    for (int i = range.first; i < range.last; ++i) {
        const zuv::DumpControl& c = order[static_cast<std::size_t>(i)];
        const QString name = QString::fromStdString(c.name);
        // Row controls live on the canvas, which sits one pixel below the window's top.
        const QRect onCanvas =
            ToQRect(c.rect).translated(-zuv::kDumpCanvas.left, -zuv::kDumpCanvas.top);
        switch (c.kind) {
            case zuv::DumpControlKind::TextArea: {
                auto* area = new TextArea(this);
                area->setObjectName(name);
                // Text areas and the canvas are children of the window and keep window
                // coordinates.
                area->setGeometry(ToQRect(c.rect));
                area->setReadOnly(true);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                // Tab moves focus out of the area instead of being taken as text.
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
                // Canvas1 is looked up by name, so the canvas must come earlier in the creation
                // order than any row control.
                auto* field = new TextField(Canvas1());
                field->setObjectName(name);
                field->setGeometry(onCanvas);
                field->setReadOnly(true);
                break;
            }
            case zuv::DumpControlKind::Label: {
                auto* label = new QLabel(Canvas1());
                SetCaption(label, QString::fromStdString(c.caption));
                label->setObjectName(name);
                label->setGeometry(onCanvas);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Labels take no mouse or keyboard text interaction.
                label->setTextInteractionFlags(Qt::NoTextInteraction);
                break;
            }
        }
    }
}

TextArea* Window5::TextArea1() const
{
    // Each named control is looked up by the object name given when it was created.
    return found_.TextArea1.Get(*this, "TextArea1");
}
TextArea* Window5::TextArea2() const
{
    return found_.TextArea2.Get(*this, "TextArea2");
}
TextArea* Window5::TextReceived() const
{
    return found_.TextReceived.Get(*this, "TextReceived");
}
QWidget* Window5::Canvas1() const
{
    return found_.Canvas1.Get(*this, "Canvas1");
}
TextField* Window5::Field(int row) const
{
    // The name comes from the same helper that named the field at creation, so the two always
    // agree.
    return found_.fields.Get(
        row, [&] { return FindControl<TextField>(*this, zuv::DumpFieldName(row).c_str()); });
}
QLabel* Window5::Caption(int row) const
{
    return found_.captions.Get(
        row, [&] { return FindControl<QLabel>(*this, zuv::DumpLabelName(row).c_str()); });
}

// Defines the per-row accessors TextFieldN and lblStatusN, which forward to Field and Caption.
#define ZUV_DEFINE_DUMP_ROW(n)               \
    TextField* Window5::TextField##n() const \
    {                                        \
        return Field(n);                     \
    }                                        \
    QLabel* Window5::lblStatus##n() const    \
    {                                        \
        return Caption(n);                   \
    }
// Defines those accessors for every row that ZUV_DUMP_ROWS lists.
ZUV_DUMP_ROWS(ZUV_DEFINE_DUMP_ROW)
#undef ZUV_DEFINE_DUMP_ROW
