#include "app/window4.h"

#include "commands/prompts.h"
#include "lcdwindow/window9.h"
#include "platform/text_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

void Window4::PopupMenu3_Change(QComboBox* sender)
{
    const zuv::PromptView prompt = zuv::PromptFor(sender->currentIndex());

    // The neutral input area first; the value field keeps being enabled once it was.
    txtToSend1()->hide();
    txtToSend1()->SetText(QString());
    txtToSend1()->setEchoMode(QLineEdit::Normal);
    PopupMenu4()->hide();
    PopupMenu5()->hide();
    lblStatus18()->hide();
    for (int i = 1; i <= 8; ++i)
        CheckBoxValues(i)->hide();
    lblStatus20()->hide();
    resize(prompt.windowWidth, height());
    txtToSend()->resize(prompt.echoWidth, txtToSend()->height());

    if (prompt.valueLimit) {
        txtToSend1()->setEnabled(true);
        txtToSend1()->show();
        txtToSend1()->setMaxLength(*prompt.valueLimit);
        // A new password is typed unseen, as the password that unlocks the meter is.
        if (prompt.maskValue)
            txtToSend1()->setEchoMode(QLineEdit::Password);
    }
    if (prompt.chooserRows) {
        QComboBox* chooser = PopupMenu5();
        {
            // Refilling is no choice of the operator's, and it leaves no row chosen.
            const QSignalBlocker quiet(chooser);
            chooser->clear();
            for (const std::string& row : *prompt.chooserRows)
                chooser->addItem(QString::fromStdString(row));
            chooser->setCurrentIndex(-1);
        }
        chooser->show();
    }
    if (prompt.ctRatioChooser)
        PopupMenu4()->show();
    if (prompt.label) {
        lblStatus18()->show();
        lblStatus18()->setText(QString::fromStdString(*prompt.label));
    }
    if (prompt.customGroups) {
        for (int i = 1; i <= 8; ++i)
            CheckBoxValues(i)->show();
        lblStatus20()->show();
    }
    if (prompt.lcdWindow)
        Window9::Instance()->show();
    for (const std::string& message : prompt.messages)
        ShowMessage(QString::fromStdString(message));
}
