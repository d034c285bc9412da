#include "dumpwindow/window5.h"
#include "platform/text_field.h"
#include "support/dump_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Every test starts and ends with no dump window.
class Window5Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OpenDumpWindows(), 0); }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dump = qobject_cast<Window5*>(w))
                dump->Close();
        FlushDeletes();
    }

    static int OpenDumpWindows()
    {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window5*>(w))
                ++open;
        return open;
    }
    static void FlushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void Type(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
        QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &backspace);
    }
};

TEST_F(Window5Test, IsBuiltVisibleWithItsDesign)
{
    Window5* w = Window5::Instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), "Full Data Dump");
    EXPECT_EQ(w->size(), QSize(927, 703));
    EXPECT_EQ(w->minimumSize(), QSize(927, 703));
    EXPECT_EQ(w->maximumSize(), QSize(927, 703));
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(w->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(w->Canvas1()->geometry(), QRect(0, 1, 917, 699));
}

TEST_F(Window5Test, RowsShowTheirNumbersBesideEmptyReadOnlyValues)
{
    Window5* w = Window5::Instance();
    // Every row through its own named accessors, checked in one loop.
    struct Row {
        QLabel* label;
        TextField* field;
    };
    std::vector<Row> rows;
#define ZUV_ROW_ACCESSORS(n) rows.push_back({w->lblStatus##n(), w->TextField##n()});
    ZUV_DUMP_ROWS(ZUV_ROW_ACCESSORS)
#undef ZUV_ROW_ACCESSORS
    ASSERT_EQ(rows.size(), 66u);

    std::set<QObject*> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const Row& row = rows[i];
        EXPECT_EQ(row.label->objectName(), QStringLiteral("lblStatus%1").arg(n));
        EXPECT_EQ(row.field->objectName(), QStringLiteral("TextField%1").arg(n));
        EXPECT_TRUE(seen.insert(row.label).second && seen.insert(row.field).second) << n;
        EXPECT_EQ(row.label->text(), QString::number(n));
        EXPECT_TRUE(row.label->alignment().testFlag(Qt::AlignRight)) << n;
        EXPECT_EQ(row.field->Text(), "") << n;
        EXPECT_EQ(row.field->text(), "") << n;
        EXPECT_EQ(row.field->Format(), "") << n;
        EXPECT_TRUE(row.field->isReadOnly()) << n;
        EXPECT_EQ(row.label->parentWidget(), w->Canvas1()) << n;
        EXPECT_EQ(row.field->parentWidget(), w->Canvas1()) << n;
        EXPECT_TRUE(row.label->isVisible() && row.field->isVisible()) << n;
        EXPECT_TRUE(row.label->isEnabled() && row.field->isEnabled()) << n;
        EXPECT_EQ(row.label->height(), 26) << n;
        EXPECT_EQ(row.field->height(), 22) << n;
    }
}

// Places in window coordinates, through the canvas that sits one pixel down.
TEST_F(Window5Test, RowsStandAtTheirDesignPlaces)
{
    Window5* w = Window5::Instance();
    const struct {
        QWidget* control;
        QRect place;
    } cases[] = {
        {w->lblStatus1(), {5, 6, 180, 26}},      {w->TextField1(), {191, 10, 105, 22}},
        {w->lblStatus10(), {5, 276, 180, 26}},   {w->TextField10(), {191, 279, 105, 22}},
        {w->lblStatus32(), {308, 277, 180, 26}}, {w->TextField32(), {498, 280, 105, 22}},
        {w->lblStatus59(), {608, 425, 190, 26}}, {w->TextField59(), {806, 428, 105, 22}},
        {w->lblStatus66(), {373, 662, 140, 26}}, {w->TextField66(), {516, 665, 388, 22}},
    };
    for (const auto& c : cases) {
        const QRect inWindow(c.control->mapTo(w, QPoint(0, 0)), c.control->size());
        EXPECT_EQ(inWindow, c.place) << c.control->objectName().toStdString();
    }
}

TEST_F(Window5Test, TypingLeavesAValueUnchanged)
{
    Window5* w = Window5::Instance();
    TextField* empty = w->TextField7();
    Type(empty, "123");
    EXPECT_EQ(empty->Text(), "");
    EXPECT_EQ(empty->text(), "");

    TextField* written = w->TextField66();
    written->SetText("Written by the decoder");
    Type(written, "x");
    EXPECT_EQ(written->Text(), "Written by the decoder");
    EXPECT_EQ(written->text(), "Written by the decoder");
}

TEST_F(Window5Test, MeterNumberShowsPaddedWhileItsTextStaysPlain)
{
    TextField* meter = Window5::Instance()->TextField4();
    meter->SetFormat("000000000000");
    meter->SetText("12345");
    EXPECT_EQ(meter->text(), "000000012345");
    EXPECT_EQ(meter->Text(), "12345");
}

TEST_F(Window5Test, TextAreasExistEmptyAndOutOfView)
{
    Window5* w = Window5::Instance();
    const QRect visible = w->rect();
    for (TextArea* area : {w->TextArea1(), w->TextArea2(), w->TextReceived()}) {
        EXPECT_EQ(area->parentWidget(), w);
        EXPECT_EQ(area->Text(), "");
        EXPECT_EQ(area->toPlainText(), "");
        EXPECT_TRUE(area->isReadOnly());
        EXPECT_FALSE(area->geometry().intersects(visible)) << area->objectName().toStdString();
    }
    EXPECT_EQ(w->TextArea1()->geometry(), QRect(1085, 11, 398, 337));
    EXPECT_EQ(w->TextArea2()->geometry(), QRect(1085, 360, 398, 337));
    EXPECT_EQ(w->TextReceived()->geometry(), QRect(1085, 736, 398, 337));
}

TEST_F(Window5Test, EveryAccessWhileOpenReturnsTheSameWindow)
{
    Window5* first = Window5::Instance();
    first->TextField1()->SetText("1234.50");
    EXPECT_EQ(Window5::Instance(), first);
    EXPECT_EQ(Window5::Instance()->TextField1()->Text(), "1234.50");
    EXPECT_EQ(OpenDumpWindows(), 1);
}

// Whether code or the operator closes it, the window goes with its texts and the next access
// builds a clean one at once, without waiting for the old one's deletion.
TEST_F(Window5Test, AfterACloseTheNextAccessBuildsACleanWindow)
{
    const std::function<void(Window5*)> closers[] = {
        [](Window5* w) { w->Close(); },
        [](Window5* w) { w->close(); },
    };
    for (const auto& closeIt : closers) {
        QPointer<Window5> old = Window5::Instance();
        old->TextField4()->SetFormat("000000000000");
        old->TextField4()->SetText("7");
        old->lblStatus4()->setText("Meter Number");
        closeIt(old);

        Window5* fresh = Window5::Instance();
        EXPECT_NE(fresh, old.data());
        EXPECT_TRUE(fresh->isVisible());
        EXPECT_EQ(fresh->TextField4()->Text(), "");
        EXPECT_EQ(fresh->TextField4()->text(), "");
        EXPECT_EQ(fresh->TextField4()->Format(), "");
        EXPECT_EQ(fresh->lblStatus4()->text(), "4");

        FlushDeletes();
        EXPECT_TRUE(old.isNull());
        EXPECT_EQ(OpenDumpWindows(), 1);
        fresh->Close();
        FlushDeletes();
    }
}

TEST_F(Window5Test, CloseRightAfterTheFirstAccessLeavesNoWindow)
{
    Window5::Instance()->Close();
    FlushDeletes();
    EXPECT_EQ(OpenDumpWindows(), 0);
}

// Rows written over the open window, in order: the last write of a row wins, a write without a
// mask leaves the field's mask, and rows not written keep what they show.
TEST_F(Window5Test, RowsAreWrittenOverTheOpenWindow)
{
    Window5::WithRows({{4, "7", "Meter Number", "000000000000"}, {9, "1", "A & B", "0.0"}});
    Window5* w = Window5::WithRows({{4, "12345", "Meter No", std::nullopt},
                                    {4, "8", "Meter Number", std::nullopt},
                                    {10, "2", "C", std::nullopt}});
    EXPECT_EQ(w, Window5::Existing());
    const struct {
        TextField* field;
        QLabel* label;
        const char* text;
        const char* format;
        const char* shown;
        const char* caption;
    } rows[] = {
        {w->TextField4(), w->lblStatus4(), "8", "000000000000", "000000000008", "Meter Number"},
        {w->TextField9(), w->lblStatus9(), "1", "0.0", "1.0", "A && B"},
        {w->TextField10(), w->lblStatus10(), "2", "", "2", "C"},
        {w->TextField11(), w->lblStatus11(), "", "", "", "11"},
    };
    for (const auto& r : rows) {
        const std::string name = r.field->objectName().toStdString();
        EXPECT_EQ(r.field->Text(), r.text) << name;
        EXPECT_EQ(r.field->Format(), r.format) << name;
        EXPECT_EQ(r.field->text(), r.shown) << name;
        EXPECT_EQ(r.label->text(), r.caption) << name;
    }
}

// Two dumps of a window's life. The first writes rows that the second leaves alone (7 with a
// mask, 62 of the rows no record fills); both write rows 2 and 66 with the same values, and row
// 4 under its mask with texts that show the same.
const std::vector<zuv::DumpRowChange> kFirstDump = {
    {1, "05 (5)", "Address", std::nullopt},
    {2, "0A21", "Model", std::nullopt},
    {4, "7", "Meter Number", "000000000000"},
    {7, "1543.2", "Reactive & Energy", "0.00"},
    {62, "9", "Spare", "00"},
    {66, "12/12/26----14:30:00", "Date & Time", std::nullopt},
};
const std::vector<zuv::DumpRowChange> kSecondDump = {
    {1, "07 (7)", "Address", std::nullopt},
    {2, "0A21", "Model", std::nullopt},
    {4, "07", "Meter Number", "000000000000"},
    {6, "12345.6", "Total kWh", std::nullopt},
    {66, "12/12/26----14:30:00", "Date & Time", std::nullopt},
};

// However the last dump window went, the next one handed out reads back and looks exactly as a
// new one with the same rows: nothing of the last one's rows, text areas, focus, state or place
// survives. The Send's close keeps the window to hand it out again; the operator's close drops
// it.
TEST_F(Window5Test, TheNextWindowIsAsNewHoweverTheLastOneWent)
{
    const auto withSecondDump = [] { return Window5::WithRows(kSecondDump); };
    const struct {
        const char* name;
        std::function<void(Window5*)> close;
        std::function<Window5*()> next;
        bool reused;
    } cases[] = {
        {"Send, then a dump", [](Window5* w) { w->CloseForReuse(); }, withSecondDump, true},
        {"Send, then an access", [](Window5* w) { w->CloseForReuse(); }, &Window5::Instance, true},
        {"title bar, then a dump", [](Window5* w) { w->close(); }, withSecondDump, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<Window5> first = Window5::WithRows(kFirstDump);
        first->Show();
        support::UseDumpWindow(first);
        c.close(first);
        EXPECT_EQ(Window5::Existing(), nullptr);
        EXPECT_FALSE(!first.isNull() && first->isVisible());

        Window5* next = c.next();
        next->Show();
        EXPECT_EQ(next == first.data(), c.reused);
        const support::DumpView reused = support::ViewOf(next);
        next->Close();
        FlushDeletes();
        ASSERT_EQ(OpenDumpWindows(), 0);

        Window5* fresh = c.next();
        fresh->Show();
        support::ExpectSameView(reused, support::ViewOf(fresh));
        fresh->Close();
        FlushDeletes();
    }
}

// A window kept by the Send's close is still discarded by a Close(), and the next access does
// not hand out the discarded one.
TEST_F(Window5Test, AKeptWindowIsDiscardedByAClose)
{
    QPointer<Window5> kept = Window5::Instance();
    kept->CloseForReuse();
    ASSERT_FALSE(kept.isNull());
    kept->Close();
    FlushDeletes();
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(OpenDumpWindows(), 0);
    EXPECT_TRUE(Window5::Instance()->isVisible());
}

TEST_F(Window5Test, TabVisitsTheValueFieldsColumnByColumnThenRow66)
{
    Window5* w = Window5::Instance();
    QStringList stops;
    QWidget* start = w->TextField1();
    QWidget* at = start;
    do {
        if ((at->focusPolicy() & Qt::TabFocus) && w->isAncestorOf(at) && at->isEnabled())
            stops << at->objectName();
        at = at->nextInFocusChain();
    } while (at != start);

    QStringList want;
    for (int n = 1; n <= 66; ++n)
        want << QStringLiteral("TextField%1").arg(n);
    // The text areas beyond the window's edge are never visited.
    EXPECT_EQ(stops, want);
}

}  // namespace
