// Replies decoded over a real pseudo-terminal, the operator's way, beyond the one row per
// command of send_end_to_end_test.cpp: a write the meter refuses, replies that a slow meter
// sends in pieces, the Ping-All, and the timer-bound reader.
#include "dumpwindow/window5.h"
#include "support/window_fixture.h"
#include "text/numtext.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using support::WaitUntil;

constexpr std::uint32_t kPassword = 4321;

class RepliesOnMeter : public support::WindowOnMeter {
protected:
    RepliesOnMeter() : WindowOnMeter(Unlockable())
    {
        window_->q = 10;  // as if the CT ratio had been read
        window_->txtToSend2()->SetText(QString::number(kPassword));
    }
    static meter::Config Unlockable()
    {
        meter::Config config;
        config.password = kPassword;
        return config;
    }

    // Chooses the row, types the value and presses Send, then waits until the exchange is over.
    void SendAndWait(int command, const QString& value = QString())
    {
        window_->PopupMenu3()->setCurrentIndex(command);
        QTest::keyClicks(window_->txtToSend1(), value);
        window_->pbSend()->click();
        ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    }

    QString Ascii() const { return window_->txtReceivedASCII()->Text(); }

    support::MessageCatcher messages_;
};

TEST_F(RepliesOnMeter, WritesAreAcknowledged)
{
    // The meter refuses the write with an exception.
    meter::Config refusing = Unlockable();
    refusing.exceptionCode = 3;
    refusing.onlyRegister = 1501;
    meter_.SetConfig(refusing);
    SendAndWait(42, QStringLiteral("250"));
    EXPECT_EQ(Ascii(), "Failed");
    EXPECT_EQ(window_->txtReceived()->Text().mid(2, 2), "90");
    EXPECT_EQ(meter_.HoldingRegister(1501), 1000);
    meter_.SetConfig(Unlockable());

    SendAndWait(42);  // the value field still holds 250
    EXPECT_EQ(Ascii(), "Success!");
    EXPECT_EQ(meter_.HoldingRegister(1501), 250);
    EXPECT_TRUE(PortClosed());
}

TEST_F(RepliesOnMeter, PingAllTheOperatorsWay)
{
    window_->q = 0;
    window_->txtDevID()->SetText(QStringLiteral("9"));
    Send(60);
    ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    EXPECT_EQ(Ascii(), "5");
    EXPECT_EQ(window_->txtDevID()->Text(), "5");
    EXPECT_EQ(window_->q, 0) << "a Ping-All answer is no CT ratio";
    EXPECT_TRUE(PortClosed());
}

// The meter answers in three pieces, 300 ms apart: longer than the fixed waits, so the reply
// is read on to the length its header gives.
class SplitReplies : public RepliesOnMeter {
protected:
    SplitReplies()
    {
        meter::Config config = meter_.CurrentConfig();
        config.pieces = 3;
        config.pieceGapMs = 300;
        meter_.SetConfig(config);
    }
};

TEST_F(SplitReplies, AreDecodedWhole)
{
    SendAndWait(0);
    EXPECT_EQ(Ascii(), "12345.6");
    EXPECT_EQ(window_->txtReceived()->Text().size(), 18);

    SendAndWait(59);
    EXPECT_EQ(window_->txtReceived()->Text().size(), 510);
    EXPECT_EQ(Window5::Instance()->TextField1()->Text(), "05 (5)");
    Window5::Instance()->Close();
}

// Runs Timer1's handler as its Action event would, through the window's gate: Timer1 itself is
// never started.
void FireTimer1(Window4& window)
{
    window.Gate().Run([&window] { window.Timer1_Action(window.Timer1()); });
}

// The timer-bound reader, its handler called directly.
TEST_F(RepliesOnMeter, TimerReaderDecodesWithItsOwnProfile)
{
    window_->txtReceivedASCII()->SetFormat(QStringLiteral("###.#"));
    const struct {
        int command;
        const char* text;  // txtReceivedASCII after the reply
    } kCases[] = {
        {0, "12345.6"},
        {29, ""},  // no text of its own: the Send's empty one stays
        {19, "0.97"},
    };
    for (const auto& c : kCases) {
        // The request is written within the press; Timer1 takes its reply before the data event.
        Send(c.command);
        ASSERT_TRUE(window_->AwaitingReply());
        FireTimer1(*window_);
        EXPECT_FALSE(window_->ExchangeRunning());
        EXPECT_EQ(Ascii(), c.text) << c.command;
        EXPECT_EQ(window_->txtReceivedASCII()->Format(), "###.#")
            << "the timer reader sets no mask";
        EXPECT_EQ(window_->txtReceived()->Text().toStdString(),
                  zuv::ReplyHexText(meter_.Exchanges().back().answer));
        EXPECT_TRUE(PortClosed());
    }
}

// With no command's reply awaited, the timer-bound reader drops what came and shows nothing.
class TimerReaderOnRawLine : public support::WindowOnRawLine {};

TEST_F(TimerReaderOnRawLine, DropsBytesNoCommandAwaits)
{
    ASSERT_TRUE(window_.Serial1()->Open());
    line_.Write({0x05, 0x04, 0x02, 0x00, 0x62, 0xC9, 0x19});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    FireTimer1(window_);
    EXPECT_TRUE(window_.Serial1()->ReadAll().empty());
    EXPECT_EQ(window_.txtReceived()->Text(), "");
    EXPECT_EQ(window_.txtReceivedASCII()->Text(), "");
}

}  // namespace
