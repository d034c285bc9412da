#pragma once

#include <QLabel>
#include <QString>

// Shows `caption` as written. A label that names a field takes '&' for the mark of a keyboard
// shortcut and does not draw it; doubled, it is drawn as itself.
inline void SetCaption(QLabel* label, const QString& caption)
{
    QString text = caption;
    label->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
}
