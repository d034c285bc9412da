#pragma once

// What a dump window shows and what code reads back from it, taken whole, so that one window
// can be held against another.
#include "dumpwindow/window5.h"
#include "platform/text_field.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable places in test failure messages.
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace support {

// One row of fields: text and format come from the field's Text() and Format(), shown from text(),
// so a difference between what it keeps and what it displays is caught.
struct DumpRowView {
    QString text;
    QString format;
    QString shown;
    QString caption;
    QRect fieldPlace;  // in window coordinates
    QRect labelPlace;
    // True only when both the field and its caption are visible.
    bool visible = false;
    int cursor = 0;
    QString selected;
};

// One per text area, in the order TextArea1, TextArea2, TextReceived; top and left are the
// vertical and horizontal scroll bar values.
struct DumpAreaView {
    QString text;
    QString format;
    QString shown;
    int top = 0;  // scroll positions
    int left = 0;
};

struct DumpView {
    std::vector<DumpRowView> rows;  // rows 1 to 66
    std::vector<DumpAreaView> areas;
    bool visible = false;
    // geometry excludes the window frame and frame includes it; platformPlace is the native
    // window's geometry, empty when there is none.
    Qt::WindowStates state;
    QRect geometry;
    QRect frame;
    QRect platformPlace;
    QString focus;  // the control that has the focus once the window is active
    QImage pixels;
};

// What the operator and earlier code may leave on a dump window: moved, minimised, a control in
// focus, a selection, a cursor moved, text areas written and scrolled.
inline void UseDumpWindow(Window5* w)
{
    w->move(240, 180);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Focus, a whole-field selection and a moved cursor on rows 30, 2, 4 and 66 give ViewOf's
    // cursor, selected and focus something other than their defaults.
    w->TextField30()->setFocus();
    w->TextField2()->selectAll();
    w->TextField4()->home(false);
    w->TextField66()->home(false);
    // A hundred lines overflow the area so that it can scroll.
    w->TextArea1()->SetText(QString(QStringLiteral("line\n")).repeated(100));
    w->TextArea2()->SetFormat(QStringLiteral("0.00"));
    w->TextArea2()->SetText(QStringLiteral("1.5"));
    // Events must be processed so the new text is laid out and the scroll bar has a maximum above
    // zero.
    QCoreApplication::processEvents();
    QScrollBar* bar = w->TextArea1()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // A failed ASSERT here leaves only this helper; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_GT(bar->value(), 0);
    // A second move, this time through the native window, before minimising.
    w->windowHandle()->setPosition(300, 260);
    w->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
}

inline DumpView ViewOf(Window5* w)
{
    // EXPECT rather than ASSERT, so a window that never becomes active is reported yet still
    // captured.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    DumpView view;
    // Maps a control's top-left corner into window coordinates, so places do not depend on where
    // the window sits on screen.
    const auto place = [w](QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
    for (int n = 1; n <= zuv::kDumpRowCount; ++n) {
        TextField* field = w->Field(n);
        QLabel* label = w->Caption(n);
        view.rows.push_back({field->Text(), field->Format(), field->text(), label->text(),
                             place(field), place(label), field->isVisible() && label->isVisible(),
                             field->cursorPosition(), field->selectedText()});
    }
    for (TextArea* area : {w->TextArea1(), w->TextArea2(), w->TextReceived()})
        view.areas.push_back({area->Text(), area->Format(), area->toPlainText(),
                              area->verticalScrollBar()->value(),
                              area->horizontalScrollBar()->value()});
    view.visible = w->isVisible();
    view.state = w->windowState();
    view.geometry = w->geometry();
    view.frame = w->frameGeometry();
    view.platformPlace = w->windowHandle() ? w->windowHandle()->geometry() : QRect();
    // Focus is recorded by object name, so two controls sharing a name compare equal.
    view.focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
    view.pixels = w->grab().toImage();
    return view;
}

inline void ExpectSameView(const DumpView& got, const DumpView& want)
{
    // Sizes are asserted first so the indexed loops below cannot run past the shorter vector; row
    // numbers in messages start at 1.
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (std::size_t i = 0; i < got.rows.size(); ++i) {
        const DumpRowView& g = got.rows[i];
        const DumpRowView& x = want.rows[i];
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(g.text, x.text) << "row " << row;
        EXPECT_EQ(g.format, x.format) << "row " << row;
        EXPECT_EQ(g.shown, x.shown) << "row " << row;
        EXPECT_EQ(g.caption, x.caption) << "row " << row;
        EXPECT_EQ(g.fieldPlace, x.fieldPlace) << "row " << row;
        EXPECT_EQ(g.labelPlace, x.labelPlace) << "row " << row;
        EXPECT_EQ(g.visible, x.visible) << "row " << row;
        EXPECT_EQ(g.cursor, x.cursor) << "row " << row;
        EXPECT_EQ(g.selected, x.selected) << "row " << row;
    }
    ASSERT_EQ(got.areas.size(), want.areas.size());
    for (std::size_t i = 0; i < got.areas.size(); ++i) {
        const DumpAreaView& g = got.areas[i];
        const DumpAreaView& x = want.areas[i];
        EXPECT_EQ(g.text, x.text) << "text area " << i;
        EXPECT_EQ(g.format, x.format) << "text area " << i;
        EXPECT_EQ(g.shown, x.shown) << "text area " << i;
        EXPECT_EQ(g.top, x.top) << "text area " << i;
        EXPECT_EQ(g.left, x.left) << "text area " << i;
    }
    EXPECT_EQ(got.visible, want.visible);
    EXPECT_EQ(got.state, want.state);
    EXPECT_EQ(got.geometry, want.geometry);
    EXPECT_EQ(got.frame, want.frame);
    EXPECT_EQ(got.platformPlace, want.platformPlace);
    EXPECT_EQ(got.focus, want.focus);
    // Compared with == and a fixed message, so a mismatch reports only that message rather than
    // printing the image.
    EXPECT_TRUE(got.pixels == want.pixels) << "the windows look different";
}

}  // namespace support
