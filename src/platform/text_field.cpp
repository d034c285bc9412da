/*
 * TextField and TextArea keep the real text and its mask in a MaskedText. SetText and SetFormat
 * update that model and then Render; edits made in the widget flow back through DisplayChanged.
 */
#include "platform/text_field.h"

#include "platform/field_panel_style.h"

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    setStyle(FieldPanelStyle::Shared());
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& now) { masked_.DisplayChanged(now); });
}

void TextField::SetText(const QString& text)
{
    masked_.SetText(text);
    Render();
}

void TextField::SetFormat(const QString& format)
{
    masked_.SetFormat(format);
    Render();
}

void TextField::Render()
{
    // Writing only on a difference spares a textChanged round trip into DisplayChanged when the
    // display already matches.
    if (QLineEdit::text() != masked_.Shown())
        QLineEdit::setText(masked_.Shown());
}

TextArea::TextArea(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, [this] { masked_.DisplayChanged(toPlainText()); });
}

void TextArea::SetText(const QString& text)
{
    masked_.SetText(text);
    Render();
}

void TextArea::SetFormat(const QString& format)
{
    masked_.SetFormat(format);
    Render();
}

void TextArea::Render()
{
    if (toPlainText() != masked_.Shown())
        setPlainText(masked_.Shown());
}
