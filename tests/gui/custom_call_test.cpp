// The custom call in the window: the register list button, and the setup re-read that Timer4
// starts when nothing else is under way.
#include "support/window_fixture.h"
#include "platform/text_field.h"
#include "support/gui_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using support::MessageCatcher;
using support::WaitUntil;

using CustomCallButton = support::DesignedWindow;

// Hidden boxes count as they are ticked.
TEST_F(CustomCallButton, ListsTheRegistersOfTheTickedBoxes)
{
    window_.CheckBoxValues(2)->setChecked(true);
    window_.CheckBoxValues(8)->setChecked(true);
    ASSERT_FALSE(window_.CheckBoxValues(2)->isVisible());
    MessageCatcher messages;
    window_.PushButton1()->click();
    ASSERT_TRUE(WaitUntil([&] { return !messages.Texts().isEmpty(); }));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("2  1315      1504")});
}

// A port that cannot be opened ends the re-read at once: no modal message from a timer, the
// reason in the reply field, and SecondPass cleared so no later reply is taken for a read-back.
TEST(CustomCallReread, PortThatCannotBeOpened)
{
    Window4 window(support::OnePort("/nonexistent/tty-custom", QStringLiteral("COM9")));
    MessageCatcher messages;
    window.Timer4()->start(0);
    ASSERT_TRUE(WaitUntil(
        [&] { return window.txtReceived()->Text() == QStringLiteral("Could not open COM9"); }));
    EXPECT_FALSE(window.SecondPass);
    EXPECT_FALSE(window.ExchangeRunning());
    EXPECT_FALSE(window.Timer4()->isActive());
    QTest::qWait(50);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

}  // namespace
