#pragma once

#include "platform/masked_text.h"

#include <QLineEdit>
#include <QTextEdit>

// Single-line text field that can carry a number mask apart from its text: Text() is always
// what code or the operator put in; only the display applies Format().
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    QString Text() const { return masked_.Text(); }
    void SetText(const QString& text);
    QString Format() const { return masked_.Format(); }
    void SetFormat(const QString& format);

private:
    void Render();

    MaskedText masked_;
};

// Multi-line text area with the same text/mask split as TextField.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

    QString Text() const { return masked_.Text(); }
    void SetText(const QString& text);
    QString Format() const { return masked_.Format(); }
    void SetFormat(const QString& format);

private:
    void Render();

    MaskedText masked_;
};
