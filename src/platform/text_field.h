#pragma once

#include <QLineEdit>
#include <QTextEdit>

// Single-line text field that can carry a number mask apart from its text: Text() is always
// what code or the operator put in; only the display applies Format().
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    QString Format() const { return format_; }
    void SetFormat(const QString& format);

private:
    void Render();

    QString text_;
    QString format_;
    QString shown_;
};

// Multi-line text area with the same text/mask split as TextField.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    QString Format() const { return format_; }
    void SetFormat(const QString& format);

private:
    void Render();

    QString text_;
    QString format_;
    QString shown_;
};
