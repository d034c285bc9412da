/*
 * Tests DecodeReply, which turns a reply and the record of the request that drew it into the
 * texts, masks, divisor, dump rows and custom-call hand-off for that exchange. The record alone
 * chooses how the reply is decoded. Two ReaderProfile values, the data-event reader and the
 * timer-bound reader, run side by side, and the tests pin where their outputs agree and where they
 * differ. Refused replies, CRC failures, custom-call replies and the CT-ratio and password steps
 * each have a test, and the last one checks the readers' waits.
 */
#include "replies/decode_reply.h"

#include "reply_support.h"
#include "text/numtext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zuv {
namespace {

using test::AsciiMask;
using test::CommandRequest;
using test::Framed;

SentRequest Dump()
{
    // Kind 5 marks the dump. The CRC message (CRC2 rather than CRC4) and the readers' waits follow
    // it.
    SentRequest sent = CommandRequest(59, 4, 1800, 125);
    sent.kind = 5;
    return sent;
}

SentRequest PingAll()
{
    // anyAddress lets the answer come from any meter, so the 0x11 reply is read and its address is
    // shown as device id 17.
    SentRequest sent = CommandRequest(60, 4, 1, 2, false, 254);
    sent.anyAddress = true;
    return sent;
}

SentRequest CustomReread()
{
    // The same record as command 56, marked as a re-read; its replies still go to the custom
    // call's read-back.
    SentRequest sent = CommandRequest(56, 3, 1544, 12);
    sent.customReread = true;
    return sent;
}

struct RefusedCase {
    const char* what;
    SentRequest sent;
    Bytes reply;
};

// Replies with a good CRC that carry nothing for their request: the hex text and "Failed", and
// nothing else on any path: no value, mask, device address, dump row or custom-call decoder.
TEST(DecodeReply, RefusedRepliesShowFailed)
{
    // Each reply has a valid CRC, so the refusal comes from its shape. That means an exception, a
    // wrong function or address, or a data length that disagrees with the request or the byte
    // count. It also covers a write echo that names another register or count or runs past eight
    // bytes.
    const RefusedCase kCases[] = {
        {"exception to a single read", CommandRequest(0, 4, 1205, 2), Framed("05 84 02")},
        {"exception to a power-factor read", CommandRequest(19, 4, 1341, 1), Framed("05 84 02")},
        {"exception to a block read", CommandRequest(4, 4, 1009, 8, true), Framed("05 84 02")},
        {"exception to the dump", Dump(), Framed("05 84 02")},
        {"exception to the Ping-All", PingAll(), Framed("11 84 02")},
        {"exception to a write", CommandRequest(28, 16, 1, 1), Framed("05 90 02")},
        {"exception to 79", CommandRequest(79, 16, 1556, 3), Framed("05 90 04")},
        {"exception to 56", CommandRequest(56, 3, 1544, 12), Framed("05 83 02")},
        {"exception to 57", CommandRequest(57, 3, 1, 18), Framed("05 83 02")},
        {"exception to the re-read", CustomReread(), Framed("05 83 02")},
        {"another function", CommandRequest(0, 4, 1205, 2), Framed("05 03 04 00 00 04 D2")},
        {"a read answering a write", CommandRequest(28, 16, 1, 1), Framed("05 04 02 00 00")},
        {"another function to 57", CommandRequest(57, 3, 1, 18), Framed("05 04 02 00 00")},
        {"too few data bytes", CommandRequest(0, 4, 1205, 2), Framed("05 04 02 04 D2")},
        {"too many data bytes", CommandRequest(11, 4, 1214, 1), Framed("05 04 04 00 00 09 06")},
        {"block shorter than asked", CommandRequest(4, 4, 1009, 8, true),
         Framed("05 04 04 00 00 04 4C")},
        {"length disagrees with the byte count", CommandRequest(0, 4, 1205, 2),
         Framed("05 04 04 00 00 04 D2 00")},
        {"a short dump", Dump(), Framed("05 04 02 00 01")},
        {"a dump cut short", Dump(), Framed(Bytes{0x05, 0x04, 0xFA, 0x00, 0x01})},
        {"another meter", CommandRequest(0, 4, 1205, 2), Framed("07 04 04 00 00 04 D2")},
        {"another meter's power factor", CommandRequest(20, 4, 1342, 1), Framed("07 04 02 00 62")},
        {"another meter's dump", Dump(), Framed("07 84 02")},
        {"another meter's ack", CommandRequest(28, 16, 1, 1), Framed("07 10 06 1E 00 01")},
        {"a write echo cut short", CommandRequest(28, 16, 1, 1), Framed("05 10 06 1E 00")},
        {"a write echo of another register", CommandRequest(42, 16, 1501, 1),
         Framed("05 10 05 DE 00 01")},
        {"a write echo of another count", CommandRequest(28, 16, 1173, 2),
         Framed("05 10 04 95 00 01")},
        {"a write echo longer than 8 bytes", CommandRequest(42, 16, 1501, 1),
         Framed("05 10 05 DD 00 01 00 00")},
        {"the custom setup's echo of another count", CommandRequest(55, 16, 1544, 5),
         Framed("05 10 06 08 00 03")},
        {"fewer than 5 bytes", CommandRequest(66, 4, 1, 1), Framed("05 04")},
    };
    for (const RefusedCase& c : kCases) {
        // Both readers must refuse the same way.
        for (const ReaderProfile* profile : {&kDataEventReader, &kTimerReader}) {
            const ReplyOutcome out = DecodeReply(c.reply, c.sent, {10, ""}, *profile);
            EXPECT_EQ(out.common.TextOf(Control::Received), ReplyHexText(c.reply)) << c.what;
            EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "Failed") << c.what;
            // Exactly the hex text and "Failed" are set, so no other control changes.
            EXPECT_EQ(out.common.texts.size(), 2u) << c.what;
            EXPECT_TRUE(out.common.masks.empty()) << c.what;
            EXPECT_TRUE(out.dumpRows.empty() && !out.showDump) << c.what;
            EXPECT_EQ(out.customCallReader, CustomCallReader::None) << c.what;
            EXPECT_FALSE(out.wordCount || out.common.q) << c.what;
            EXPECT_TRUE(out.common.closePort) << c.what;
        }
    }
}

TEST(DecodeReply, BadCrcShowsOnlyTheMessage)
{
    // Flipping the lowest bit of the last CRC byte, or appending one stray byte, keeps the data
    // but fails the CRC check over the whole reply.
    const Bytes good = Framed("05 04 02 FF CE");
    Bytes corrupted = good;
    corrupted.back() ^= 0x01;
    Bytes extra = good;
    extra.push_back(0x55);
    const struct {
        const char* what;
        SentRequest sent;
        Bytes reply;
        const char* message;
    } kCases[] = {
        {"single read", CommandRequest(0, 4, 1205, 2), corrupted, "Error in CRC4"},
        {"power factor", CommandRequest(19, 4, 1341, 1), corrupted, "Error in CRC4"},
        {"a stray byte after the frame", CommandRequest(19, 4, 1341, 1), extra, "Error in CRC4"},
        {"nothing received", CommandRequest(0, 4, 1205, 2), {}, "Error in CRC4"},
        {"two bytes", CommandRequest(0, 4, 1205, 2), {0xFF, 0xFF}, "Error in CRC4"},
        {"Ping-All", PingAll(), corrupted, "Error in CRC4"},
        {"dump", Dump(), corrupted, "Error in CRC2"},
        {"dump, nothing received", Dump(), {}, "Error in CRC2"},
    };
    for (const auto& c : kCases) {
        for (const ReaderProfile* profile : {&kDataEventReader, &kTimerReader}) {
            const ReplyOutcome out = DecodeReply(c.reply, c.sent, {10, ""}, *profile);
            ASSERT_EQ(out.common.texts.size(), 1u) << c.what;
            EXPECT_EQ(out.common.texts[0].control, Control::Received) << c.what;
            EXPECT_EQ(out.common.texts[0].text, c.message) << c.what;
            EXPECT_TRUE(out.common.masks.empty() && out.dumpRows.empty() && !out.showDump)
                << c.what;
            EXPECT_TRUE(out.common.closePort) << c.what;
            // Each CRC failure waits 100 ms before the port closes, in both readers.
            EXPECT_EQ(out.common.waitBeforeCloseMs, 100) << c.what;
        }
    }
}

// The record decides how a reply is decoded, never the protocol state or the row on show.
TEST(DecodeReply, DecodedByTheRecordedRequest)
{
    // A Ping-All sent before any CT ratio is a Ping-All answer, and sets no divisor.
    ReplyOutcome out =
        DecodeReply(Framed("11 04 04 00 00 03 E8"), PingAll(), {0, ""}, kDataEventReader);
    // The answer's data is not taken as a ratio, so q stays unset even though no divisor was held.
    EXPECT_EQ(out.common.TextOf(Control::DevId), "17");
    EXPECT_FALSE(out.common.q);

    // A 55 acknowledgement after a 59 (the request kind still 5) is acknowledged.
    SentRequest setup = CommandRequest(55, 16, 1544, 12);
    setup.kind = 5;
    // The kind 5 left on the record does not turn the 55 acknowledgement into dump rows.
    out = DecodeReply(Framed("05 10 06 08 00 0C"), setup, {10, ""}, kDataEventReader);
    EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "Success!");
    EXPECT_TRUE(out.dumpRows.empty() && !out.showDump);

    // Command 18 is a block read only when it was sent as one.
    out = DecodeReply(Framed("05 04 02 00 62"), CommandRequest(18, 4, 1340, 1), {10, ""},
                      kDataEventReader);
    // 00 62 is 98 hundredths. Without the block flag on the record there is no word count.
    EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "0.98");
    EXPECT_FALSE(out.wordCount);
}

TEST(DecodeReply, CustomCallRepliesGoToTheCustomCall)
{
    const struct {
        const char* what;
        SentRequest sent;
        Bytes reply;
        CustomCallReader call;
    } kCases[] = {
        {"56", CommandRequest(56, 3, 1544, 12), Framed("05 03 04 05 15 05 23"),
         CustomCallReader::ReadBack},
        {"the re-read", CustomReread(), Framed("05 03 04 05 15 05 23"), CustomCallReader::ReadBack},
        {"57", CommandRequest(57, 3, 1, 18), Framed("05 03 04 00 00 00 01"),
         CustomCallReader::Data},
    };
    for (const auto& c : kCases) {
        // Custom-call replies are handed on without their data being checked here, so even a short
        // 56 reply reaches the read-back.
        const ReplyOutcome out = DecodeReply(c.reply, c.sent, {10, ""}, kDataEventReader);
        EXPECT_EQ(out.customCallReader, c.call) << c.what;
        // The hex text is shown first, for the custom call to read back; nothing else is.
        ASSERT_EQ(out.common.texts.size(), 1u) << c.what;
        EXPECT_EQ(out.common.texts[0].text, ReplyHexText(c.reply)) << c.what;
        EXPECT_TRUE(out.common.closePort) << c.what;
    }
}

// Only a reply to a command is decoded here; the CT-ratio and password replies have readers
// of their own.
TEST(DecodeReply, NothingForTheCtRatioOrPasswordStep)
{
    // A record in the CT-ratio or password step gives an empty outcome and keeps the port open,
    // with either reader.
    for (RequestStep step : {RequestStep::CtRatio, RequestStep::Password}) {
        SentRequest sent = CommandRequest(0, 4, 1205, 2);
        sent.step = step;
        for (const ReaderProfile* profile : {&kDataEventReader, &kTimerReader}) {
            const ReplyOutcome out =
                DecodeReply(Framed("05 03 02 03 E8"), sent, {10, ""}, *profile);
            EXPECT_TRUE(out.common.texts.empty() && out.common.masks.empty());
            EXPECT_FALSE(out.common.closePort);
        }
    }
}

// The expected text and mask for each reader go through Opt, so a nullptr expects no text, or a
// mask left unchanged.
struct ReaderCase {
    const char* what;
    SentRequest sent;
    Bytes reply;
    std::int64_t q;
    const char* dataEventText;  // nullptr: no text
    const char* dataEventMask;  // nullptr: the mask stays
    const char* timerText;
    const char* timerMask;
};

std::optional<std::string> Opt(const char* text)
{
    // Turns a nullable expectation into the optional form that TextOf and AsciiMask return.
    return text ? std::optional<std::string>(text) : std::nullopt;
}

Bytes DumpRecordWithTail()
{
    // Builds a 253-byte dump record whose header 05 04 FA announces 250 data bytes. They are all
    // zero except the three bytes at 249 to 251, which the dump-tail case expects to see as
    // "461323". Framed then appends the CRC.
    Bytes r(253, 0);
    r[0] = 0x05;
    r[1] = 0x04;
    r[2] = 0xFA;
    r[249] = 0xE7;
    r[250] = 0x0A;
    r[251] = 0x0B;
    return Framed(r);
}

// Where the timer-bound reader differs from the data-event reader, and where they agree on a
// result only a decision gives: each case run through both.
TEST(DecodeReply, TheTwoReaders)
{
    // Commands 29, 72 to 74, 78 and 80 are shown only by the data-event reader. Energy, frequency,
    // counts and write acknowledgements are shown by both, but only the data-event reader sets
    // those masks, while meter number and tenths set the same mask in both. For energy, 00 01 E2
    // 40 is 123456, which q=100 turns into 1234.56. With q at 0 energy shows "Failed" in both
    // readers. A bad CRC, command 81 or command -1 leaves ReceivedAscii unset.
    const ReaderCase kCases[] = {
        {"29", CommandRequest(29, 4, 1, 2), Framed("05 04 04 00 00 30 39"), 10, "1.2345", "0.0000",
         nullptr, nullptr},
        {"72", CommandRequest(72, 4, 1, 2), Framed("05 04 04 00 00 30 39"), 10, "1.2345", "0.0000",
         nullptr, nullptr},
        {"73", CommandRequest(73, 4, 1, 2), Framed("05 04 04 00 00 30 39"), 10, "1.2345", "0.0000",
         nullptr, nullptr},
        {"74", CommandRequest(74, 4, 1, 2), Framed("05 04 04 00 00 30 39"), 10, "1.2345", "0.0000",
         nullptr, nullptr},
        {"78", CommandRequest(78, 3, 1556, 4), Framed("05 03 08 00 15 03 0F 02 0E 05 09"), 10,
         "Date/Time:  3/15/21----14:05:09", nullptr, nullptr, nullptr},
        {"80", CommandRequest(80, 4, 1, 1), Framed("05 04 02 00 C8"), 10, "20C / 68F", "", nullptr,
         nullptr},
        {"energy", CommandRequest(0, 4, 1205, 2), Framed("05 04 04 00 01 E2 40"), 100, "1234.56",
         "0.00", "1234.56", nullptr},
        {"frequency", CommandRequest(21, 4, 1, 1), Framed("05 04 02 13 88"), 10, "50", "0.00", "50",
         nullptr},
        {"count", CommandRequest(37, 3, 1603, 1), Framed("05 03 02 01 90"), 10, "400", "####",
         "400", nullptr},
        {"42, a count and a write", CommandRequest(42, 16, 1501, 1), Framed("05 10 05 DD 00 01"),
         10, "Success!", "####", "Success!", nullptr},
        {"79 acknowledged", CommandRequest(79, 16, 1556, 4), Framed("05 10 06 14 00 04"), 10,
         "Success!", nullptr, "Success!", nullptr},
        {"meter number", CommandRequest(53, 4, 1, 3), Framed("05 04 06 00 00 00 00 30 39"), 10,
         "12345", "#########00", "12345", "#########00"},
        {"tenths", CommandRequest(11, 4, 1214, 1), Framed("05 04 02 09 06"), 10, "231", "###.#",
         "231", "###.#"},
        {"energy, no CT ratio", CommandRequest(0, 4, 1205, 2), Framed("05 04 04 00 00 00 00"), 0,
         "Failed", "0.00", "Failed", nullptr},
        {"block energy, no CT ratio", CommandRequest(1, 4, 1301, 6, true),
         Framed("05 04 0C 00 00 00 01 00 00 00 02 00 00 00 03"), 0, "Failed  Failed  Failed  ",
         nullptr, "Failed  Failed  Failed  ", nullptr},
        {"power factor, bad CRC", CommandRequest(19, 4, 1341, 1),
         Bytes{0x05, 0x04, 0x02, 0xFF, 0xCE, 0x88, 0x95}, 10, nullptr, nullptr, nullptr, nullptr},
        {"dump tail", Dump(), DumpRecordWithTail(), 10, "461323", "####", "461323", nullptr},
        {"no such command", CommandRequest(81, 4, 1, 1), Framed("05 04 02 00 01"), 10, nullptr,
         nullptr, nullptr, nullptr},
        {"no command", CommandRequest(-1, 4, 1, 1), Framed("05 04 02 00 01"), 10, nullptr, nullptr,
         nullptr, nullptr},
    };
    for (const ReaderCase& c : kCases) {
        const ReplyOutcome first = DecodeReply(c.reply, c.sent, {c.q, ""}, kDataEventReader);
        const ReplyOutcome timer = DecodeReply(c.reply, c.sent, {c.q, ""}, kTimerReader);
        EXPECT_EQ(first.common.TextOf(Control::ReceivedAscii), Opt(c.dataEventText)) << c.what;
        EXPECT_EQ(AsciiMask(first.common), Opt(c.dataEventMask)) << c.what;
        EXPECT_EQ(timer.common.TextOf(Control::ReceivedAscii), Opt(c.timerText)) << c.what;
        EXPECT_EQ(AsciiMask(timer.common), Opt(c.timerMask)) << c.what;
        // Both show the same reply text or CRC message.
        EXPECT_EQ(first.common.TextOf(Control::Received), timer.common.TextOf(Control::Received))
            << c.what;
    }
}

TEST(DecodeReply, TheTwoReadersWait)
{
    const SentRequest single = CommandRequest(0, 4, 1205, 2);
    // The data-event reader starts after 50 ms and waits 200 ms for a single read and 500 ms for
    // the dump. The timer reader starts at once and takes no wait for the dump.
    EXPECT_EQ(kDataEventReader.waits.startMs, 50);
    EXPECT_EQ(TakeWaitMs(single, kDataEventReader), 200);
    EXPECT_EQ(TakeWaitMs(Dump(), kDataEventReader), 500);
    EXPECT_EQ(kTimerReader.waits.startMs, 0);
    EXPECT_EQ(TakeWaitMs(single, kTimerReader), 200);
    EXPECT_EQ(TakeWaitMs(Dump(), kTimerReader), 0);
}

}  // namespace
}  // namespace zuv
