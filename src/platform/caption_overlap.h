#pragma once

#include <QLabel>
#include <QRegion>

// The design lets a caption's box reach a pixel into the field above it. Where its text draws
// nothing there, that overlap is cut out of the caption, so that every change of the field does
// not paint the caption over again; not a pixel changes. A text that reaches the overlap keeps it.
inline void CutOverlap(QLabel* caption, const QWidget* field)
{
    const QRect overlap =
        caption->geometry().intersected(field->geometry()).translated(-caption->pos());
    if (overlap.isEmpty())
        return;
    // A pixel around the text, for the anti-aliased edges of its glyphs.
    const QRect text =
        caption->fontMetrics()
            .boundingRect(caption->contentsRect(), static_cast<int>(caption->alignment()),
                          caption->text())
            .adjusted(-1, -1, 1, 1);
    if (text.intersects(overlap))
        return;
    caption->setMask(QRegion(caption->rect()).subtracted(overlap));
}
