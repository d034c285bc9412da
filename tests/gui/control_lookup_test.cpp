// Controls remembered by their accessors.
#include "platform/control_lookup.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A remembered control that has been destroyed is never handed out again: the next use finds
// the control that carries its name (and index) now.
TEST(FoundControl, AControlDestroyedSinceIsLookedUpAnew)
{
    QWidget window;
    const auto addLabel = [&window] {
        auto* label = new QLabel(&window);
        label->setObjectName(QStringLiteral("caption"));
        label->setProperty("Index", 2);
        return label;
    };
    FoundControl<QLabel> byName;
    FoundElements<QLabel, 3> byIndex;
    struct Case {
        const char* lookup;
        std::function<QLabel*()> get;
    };
    const Case cases[] = {
        {"by name", [&] { return byName.Get(window, "caption"); }},
        {"by name and index", [&] { return byIndex.Get(window, "caption", 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup);
        QLabel* first = addLabel();
        EXPECT_EQ(c.get(), first);
        QLabel* second = addLabel();
        delete first;
        EXPECT_EQ(c.get(), second);
        delete second;
    }
}

}  // namespace
