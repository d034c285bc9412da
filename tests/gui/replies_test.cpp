// Replies decoded over a real pseudo-terminal, with the meter stand-in or a raw peer on the far
// end. The Send does not build these commands yet: until it does, the tests write each request
// recorded as the Send records it (Window4TestAccess), then leave everything to the window.
#include "dumpwindow/window5.h"
#include "link/crc.h"
#include "link/frames.h"
#include "platform/control_lookup.h"
#include "replies/decode_reply.h"
#include "support/window4_test_access.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using support::WaitUntil;

zuv::SentRequest Recorded(int command, std::uint8_t function, std::uint16_t first,
                          std::uint16_t count, int kind = 1)
{
    zuv::SentRequest sent;
    sent.step = zuv::RequestStep::Command;
    sent.address = 5;
    sent.command = command;
    sent.kind = kind;
    sent.function = function;
    sent.firstRegister = first;
    sent.registerCount = count;
    return sent;
}

zuv::Bytes ReadFrame(const zuv::SentRequest& sent)
{
    zuv::ModbusPoll poll;
    poll.Address = sent.address;
    poll.Function = sent.function;
    poll.FirstRegister = sent.firstRegister;
    poll.RegisterCount = sent.registerCount;
    return zuv::BuildRequest(poll);
}

// Zero Max Demand: two zero registers from 1173.
zuv::Bytes ZeroMaxDemandFrame()
{
    zuv::Bytes frame{0x05, 0x10, 0x04, 0x95, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00};
    const auto crc = static_cast<std::uint16_t>(zuv::crc16(frame));
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

class RepliesOnMeter : public support::WindowOnMeter {
protected:
    RepliesOnMeter()
    {
        window_->q = 10;  // as if the CT ratio had been read
    }

    // Writes the request and waits until its exchange is over.
    void Exchange(const zuv::SentRequest& sent, const zuv::Bytes& frame)
    {
        ASSERT_TRUE(Window4TestAccess::SendRecorded(*window_, frame, sent));
        ASSERT_TRUE(WaitUntil([&] { return !window_->ExchangeRunning(); }, 8000));
    }
    void Read(const zuv::SentRequest& sent) { Exchange(sent, ReadFrame(sent)); }

    QString Ascii() const { return window_->txtReceivedASCII()->Text(); }
    QString AsciiShown() const { return window_->txtReceivedASCII()->toPlainText(); }
};

struct CommandCase {
    const char* what;
    zuv::SentRequest sent;
    const char* text;
    const char* shown;  // under the mask it leaves
};

// The stand-in's own register values, decoded end to end.
TEST_F(RepliesOnMeter, CommandsDecodeToTheirTexts)
{
    const CommandCase kCases[] = {
        {"0 total kWh", Recorded(0, 4, 1205, 2), "12345.6", "12345.60"},
        {"11 voltage L1", Recorded(11, 4, 1214, 1), "231", "231"},
        {"19 power factor L2", Recorded(19, 4, 1341, 1), "0.97", "0.97"},
        {"53 meter number", Recorded(53, 4, 1530, 3), "201234567", "201234567"},
        {"66 firmware", Recorded(66, 4, 1708, 1), "0105", "0105"},
        {"78 clock", Recorded(78, 3, 1556, 4), "Date/Time:  12/12/26----14:30:00",
         "Date/Time:  12/12/26----14:30:00"},
        {"80 temperature", Recorded(80, 4, 1548, 1), "31.2C / 88.16F", "31.2C / 88.16F"},
    };
    for (const CommandCase& c : kCases) {
        Read(c.sent);
        EXPECT_EQ(Ascii(), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(AsciiShown(), QString::fromUtf8(c.shown)) << c.what;
        EXPECT_TRUE(PortClosed()) << c.what;
        const zuv::Bytes answer = meter_.Exchanges().back().answer;
        EXPECT_EQ(window_->txtReceived()->Text().toStdString(), zuv::ReplyHexText(answer))
            << c.what;
    }
}

TEST_F(RepliesOnMeter, WritesAreAcknowledged)
{
    const zuv::SentRequest zero = Recorded(28, 16, 1173, 2, 3);
    // Locked: the meter refuses the write.
    Exchange(zero, ZeroMaxDemandFrame());
    EXPECT_EQ(Ascii(), "Failed");
    EXPECT_EQ(window_->txtReceived()->Text().mid(2, 2), "90");

    meter_.SetHoldingRegister(1528, 1);  // writes need no password
    Exchange(zero, ZeroMaxDemandFrame());
    EXPECT_EQ(Ascii(), "Success!");
    EXPECT_EQ(meter_.HoldingRegister(1173), 0);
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

TEST_F(RepliesOnMeter, DumpFillsTheWindow)
{
    Read(Recorded(59, 4, 1800, 125, 5));
    const zuv::Bytes answer = meter_.Exchanges().back().answer;
    ASSERT_EQ(answer.size(), 255u);
    const zuv::Outcome expected =
        zuv::DecodeReply(answer, Recorded(59, 4, 1800, 125, 5), {10, ""}, zuv::kDataEventReader);
    ASSERT_EQ(expected.dumpRows.size(), 62u);

    Window5* dump = Window5::Instance();
    EXPECT_TRUE(dump->isVisible());
    for (const zuv::DumpRowChange& row : expected.dumpRows) {
        const std::string n = std::to_string(row.row);
        EXPECT_EQ(FindControl<TextField>(*dump, ("TextField" + n).c_str())->Text().toStdString(),
                  row.value)
            << n;
        EXPECT_EQ(FindControl<QLabel>(*dump, ("lblStatus" + n).c_str())->text().toStdString(),
                  row.caption)
            << n;
    }
    EXPECT_EQ(dump->TextField1()->Text(), "05 (5)");
    EXPECT_EQ(dump->TextField6()->Text(), "12345.6");
    EXPECT_EQ(dump->TextField4()->Format(), "000000000000");
    EXPECT_EQ(dump->TextField4()->displayText(), "000201234567");
    EXPECT_EQ(dump->lblStatus62()->text(), "62");
    EXPECT_EQ(window_->txtReceived()->Text().size(), 510);
    EXPECT_EQ(window_->txtReceivedASCII()->Format(), "####");
    EXPECT_TRUE(PortClosed());
    dump->Close();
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
    Read(Recorded(0, 4, 1205, 2));
    EXPECT_EQ(Ascii(), "12345.6");
    EXPECT_EQ(window_->txtReceived()->Text().size(), 18);

    Read(Recorded(59, 4, 1800, 125, 5));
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
        zuv::SentRequest sent;
        const char* text;  // txtReceivedASCII after the reply
    } kCases[] = {
        {Recorded(0, 4, 1205, 2), "12345.6"},
        {Recorded(29, 3, 1201, 2), ""},  // no text of its own: the Send's empty one stays
        {Recorded(19, 4, 1341, 1), "0.97"},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(Window4TestAccess::SendRecorded(*window_, ReadFrame(c.sent), c.sent));
        FireTimer1(*window_);
        EXPECT_FALSE(window_->ExchangeRunning());
        EXPECT_EQ(Ascii(), c.text) << c.sent.command;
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
