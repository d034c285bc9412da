/*
 * Keeps plain text and its masked display in step. Setting the text or the format re-renders
 * shown_, and a display change that differs from shown_ becomes the new plain text.
 */
#include "platform/masked_text.h"

#include "text/number_mask.h"

void MaskedText::SetText(const QString& text)
{
    text_ = text;
    Render();
}

void MaskedText::SetFormat(const QString& format)
{
    format_ = format;
    Render();
}

void MaskedText::DisplayChanged(const QString& now)
{
    if (now != shown_)
        text_ = shown_ = now;
}

void MaskedText::Render()
{
    shown_ = format_.isEmpty() ? text_
                               : QString::fromStdString(zuv::MaskedDisplay(text_.toStdString(),
                                                                           format_.toStdString()));
}
