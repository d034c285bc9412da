// The operator may close the main window while one of its handlers waits.
#include "app/window4.h"
#include "support/gui_support.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(Window4Lifetime, ClosingDuringAWaitLetsTheHandlerFinishFirst)
{
    Window4* window = Window4::Instance();
    QPointer<Window4> alive(window);
    bool handlerFinished = false;
    QTimer::singleShot(50, [window] { window->close(); });
    window->Gate().Run([&] {
        window->Sleep(200);
        // Still a whole window here: its handler has not returned yet.
        EXPECT_FALSE(alive.isNull());
        window->q = 10;
        handlerFinished = true;
    });
    EXPECT_TRUE(handlerFinished);
    ASSERT_TRUE(support::WaitUntil([&] { return alive.isNull(); }, 2000));
    Window4* next = Window4::Instance();
    EXPECT_NE(next, window);
    EXPECT_EQ(next->q, 0);
    delete next;
}

}  // namespace
