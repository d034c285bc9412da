// A text field's panel comes from a picture of it, a caption's overlap with a field is cut out:
// neither may change a pixel. Each case is drawn twice side by side, once by the window's own
// controls and once by plain Qt ones set up alike, and the two are compared pixel for pixel.
#include "platform/caption_overlap.h"
#include "platform/text_field.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr QSize kField{282, 22};
constexpr int kGap = 40;

// Two fields, ours on the left and a plain one on the right, on one background.
struct Pair {
    QWidget parent;
    TextField* ours = nullptr;
    QLineEdit* plain = nullptr;

    Pair()
    {
        parent.resize(2 * kField.width() + 3 * kGap, kField.height() + 2 * kGap);
        ours = new TextField(&parent);
        plain = new QLineEdit(&parent);
        ours->setGeometry(QRect(QPoint(kGap, kGap), kField));
        plain->setGeometry(QRect(QPoint(2 * kGap + kField.width(), kGap), kField));
        // The focus frame is a look of its own, tested apart.
        ours->setFocusPolicy(Qt::NoFocus);
        plain->setFocusPolicy(Qt::NoFocus);
    }

    // Both fields as the screen shows them, after every change has been painted.
    std::pair<QImage, QImage> Drawn()
    {
        parent.show();
        QApplication::processEvents();
        const QImage whole = parent.grab().toImage();
        return {whole.copy(ours->geometry()), whole.copy(plain->geometry())};
    }
};

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

struct Look {
    const char* name;
    std::function<void(QLineEdit&)> set;
};

TEST(FieldPanelStyle, DrawsEveryLookAsTheStyleDoes)
{
    const Look kLooks[] = {
        {"empty", [](QLineEdit&) {}},
        {"text", [](QLineEdit& f) { f.setText(QStringLiteral("0504040001E240A6D4")); }},
        {"read-only", [](QLineEdit& f) {
             f.setReadOnly(true);
             f.setText(QStringLiteral("05 04 04 B5 00 02 60 99"));
         }},
        {"disabled", [](QLineEdit& f) {
             f.setText(QStringLiteral("5"));
             f.setEnabled(false);
         }},
        {"coloured base", [](QLineEdit& f) {
             QPalette palette = f.palette();
             palette.setColor(QPalette::Base, QColor(0xED, 0xFF, 0x9B));
             f.setPalette(palette);
             f.setText(QStringLiteral("1234"));
         }},
        {"masked", [](QLineEdit& f) {
             f.setEchoMode(QLineEdit::Password);
             f.setText(QStringLiteral("87654321"));
         }},
        {"selected", [](QLineEdit& f) {
             f.setText(QStringLiteral("selected text"));
             f.selectAll();
         }},
    };
    for (const Look& look : kLooks) {
        Pair pair;
        look.set(*pair.ours);
        look.set(*pair.plain);
        const auto [ours, plain] = pair.Drawn();
        EXPECT_EQ(DifferingPixels(ours, plain), 0) << look.name;
        // Drawn again from the kept picture, after the text changed.
        pair.ours->setText(pair.ours->text() + QStringLiteral("0"));
        pair.plain->setText(pair.plain->text() + QStringLiteral("0"));
        const auto [oursAgain, plainAgain] = pair.Drawn();
        EXPECT_EQ(DifferingPixels(oursAgain, plainAgain), 0) << look.name << ", drawn again";
    }
}

// The focus frame is a look of its own; only one field has the focus at a time.
TEST(FieldPanelStyle, DrawsTheFocusedFieldAsTheStyleDoes)
{
    Pair pair;
    pair.ours->setFocusPolicy(Qt::StrongFocus);
    pair.plain->setFocusPolicy(Qt::StrongFocus);
    pair.parent.show();
    QApplication::setActiveWindow(&pair.parent);
    pair.ours->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.ours->hasFocus(); }));
    const QImage ours = pair.Drawn().first;
    pair.plain->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pair.plain->hasFocus(); }));
    const QImage plain = pair.Drawn().second;
    EXPECT_EQ(DifferingPixels(ours, plain), 0);
}

// Where the field does not stand on one solid colour, the panel is drawn as usual.
TEST(FieldPanelStyle, DrawsOverAnythingButASolidBackgroundAsTheStyleDoes)
{
    const struct {
        const char* name;
        std::function<void(Pair&)> set;
    } kGrounds[] = {
        {"gradient", [](Pair& p) {
             QLinearGradient gradient(0, 0, 0, p.parent.height());
             gradient.setColorAt(0, Qt::white);
             gradient.setColorAt(1, Qt::darkBlue);
             QPalette palette = p.parent.palette();
             palette.setBrush(QPalette::Window, gradient);
             p.parent.setPalette(palette);
         }},
        {"a caption under each field", [](Pair& p) {
             for (QLineEdit* f : {static_cast<QLineEdit*>(p.ours), p.plain}) {
                 auto* under = new QLabel(QStringLiteral("#########"), &p.parent);
                 under->setGeometry(f->geometry().adjusted(-5, -5, 5, 5));
                 under->lower();
             }
         }},
    };
    for (const auto& ground : kGrounds) {
        Pair pair;
        ground.set(pair);
        pair.ours->setText(QStringLiteral("05 03 06 43 00 01 74 D2"));
        pair.plain->setText(QStringLiteral("05 03 06 43 00 01 74 D2"));
        const auto [ours, plain] = pair.Drawn();
        EXPECT_EQ(DifferingPixels(ours, plain), 0) << ground.name;
    }
}

// A caption one pixel into the field above it: cut there, it is drawn as before, and the
// field's changes no longer paint it.
TEST(CutOverlap, ChangesNoPixelAndSparesTheCaption)
{
    QWidget parent;
    parent.resize(2 * kField.width() + 3 * kGap, 120);
    struct Column {
        TextField* field;
        QLabel* caption;
    };
    Column columns[2];
    for (int i = 0; i < 2; ++i) {
        const int left = kGap + i * (kField.width() + kGap);
        columns[i].field = new TextField(&parent);
        columns[i].field->setGeometry(left, 20, kField.width(), kField.height());
        columns[i].field->setFocusPolicy(Qt::NoFocus);
        columns[i].caption = new QLabel(QStringLiteral("Received ASCII"), &parent);
        columns[i].caption->setGeometry(left, 20 + kField.height() - 1, 295, 26);
    }
    CutOverlap(columns[0].caption, columns[0].field);
    EXPECT_FALSE(columns[0].caption->mask().isEmpty());
    EXPECT_FALSE(columns[0].caption->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(columns[0].caption->mask().contains(QPoint(0, 1)));

    parent.show();
    for (const Column& c : columns)
        c.field->SetText(QStringLiteral("0504040001E240A6D4"));
    QApplication::processEvents();
    const QImage whole = parent.grab().toImage();
    const QRect area(0, 0, kField.width(), 20 + kField.height() + 26);
    EXPECT_EQ(DifferingPixels(whole.copy(area.translated(kGap, 0)),
                              whole.copy(area.translated(2 * kGap + kField.width(), 0))),
              0);

    // A caption whose text reaches into the field keeps its whole box.
    auto* tall = new QLabel(QStringLiteral("Received ASCII"), &parent);
    tall->setGeometry(kGap, 20 + kField.height() - 8, 295, 12);
    CutOverlap(tall, columns[0].field);
    EXPECT_TRUE(tall->mask().isEmpty());
}

}  // namespace
