#include "platform/text_field.h"

#include "text/number_mask.h"

namespace {

QString Display(const QString& text, const QString& format)
{
    if (format.isEmpty())
        return text;
    return QString::fromStdString(zuv::MaskedDisplay(text.toStdString(), format.toStdString()));
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    // Whatever reaches the widget other than through SetText (typing, paste, undo) is the
    // new plain text.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (now != shown_)
            text_ = shown_ = now;
    });
}

void TextField::SetText(const QString& text)
{
    text_ = text;
    Render();
}

void TextField::SetFormat(const QString& format)
{
    format_ = format;
    Render();
}

void TextField::Render()
{
    shown_ = Display(text_, format_);
    if (QLineEdit::text() != shown_)
        QLineEdit::setText(shown_);
}

TextArea::TextArea(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (now != shown_)
            text_ = shown_ = now;
    });
}

void TextArea::SetText(const QString& text)
{
    text_ = text;
    Render();
}

void TextArea::SetFormat(const QString& format)
{
    format_ = format;
    Render();
}

void TextArea::Render()
{
    shown_ = Display(text_, format_);
    if (toPlainText() != shown_)
        setPlainText(shown_);
}
