#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QTest>

#include <functional>
#include <optional>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace support {

// Runs the event loop until `done` holds or the time is up; true when it held.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

// Answers every modal message box that comes up while it lives, and every modal input (typing
// the answer it was given, or cancelling when it has none), and keeps their texts in order.
class MessageCatcher {
public:
    MessageCatcher()
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts_ << box->text();
                box->accept();
            } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                texts_ << input->labelText();
                inputMasked_ << (input->textEchoMode() == QLineEdit::Password);
                if (answer_) {
                    input->setTextValue(*answer_);
                    input->accept();
                } else {
                    input->reject();
                }
            }
        });
        poll_.start();
    }
    const QStringList& Texts() const { return texts_; }
    // For each input answered, whether it showed what was typed as dots.
    const QList<bool>& InputsMasked() const { return inputMasked_; }
    void AnswerInputsWith(std::optional<QString> answer) { answer_ = std::move(answer); }

private:
    QTimer poll_;
    QStringList texts_;
    QList<bool> inputMasked_;
    std::optional<QString> answer_;
};

}  // namespace support
