#pragma once

#include <QString>

// The text of a control kept apart from its number mask: Text() is what code or the operator
// put in, Shown() what the display carries with Format() applied.
class MaskedText {
public:
    QString Text() const { return text_; }
    QString Format() const { return format_; }
    QString Shown() const { return shown_; }

    void SetText(const QString& text);
    void SetFormat(const QString& format);

    // The display changed. Unless it now shows what we put there, the change came from the
    // operator (typing, paste, undo) and is the new plain text.
    void DisplayChanged(const QString& now);

private:
    void Render();

    QString text_;
    QString format_;
    QString shown_;
};
