/*
 * Checks the CT-ratio step: the read it sends for an operator's command, the test for a reply with
 * the ratio's shape, the payload and value rules, and the mapping from ratio to divisor q.
 * CtRatioOutcome ties these together. It checks the CRC, the shape and the address, shows the
 * ratio, and derives q only when none was held before. The payload rules get tests of their own,
 * because the byte count's low hex digit alone sets how many bytes are read.
 */
#include "link/ctratio.h"

#include "text/numtext.h"
#include "outcome_text.h"
#include "reference_crc.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

using test::HexBytes;
using test::OutcomeText;
using test::WithCrc;

// Each case gives a reply, the divisor already held and the rendered outcome. With q at 0 the
// ratio sets q and the exchange continues. For example, 03 E8 is 1000 and yields q=1, and 02 58 is
// 600 and yields 10. With q already 10 the ratio is still shown, but neither q nor continue
// appears. A bad CRC or an empty reply gives the CRC message. A good CRC on the wrong shape or
// from the wrong address closes with its own text.
TEST(CtRatio, Outcome)
{
    const struct {
        const char* name;
        Bytes reply;
        std::int64_t q;  // the divisor known before
        std::string outcome;
    } kCases[] = {
        {"ratio 1000", HexBytes("05 03 02 03 E8 49 3A"), 0,
         "Received=05030203E8493A; ReceivedAscii=1000; q=1; continue"},
        {"ratio 100", WithCrc("05 03 02 00 64"), 0,
         "Received=0503020064486F; ReceivedAscii=100; q=100; continue"},
        {"ratio 600", WithCrc("05 03 02 02 58"), 0,
         "Received=0503020258491E; ReceivedAscii=600; q=10; continue"},
        {"ratio 0", WithCrc("05 03 02 00 00"), 0,
         "Received=05030200004984; ReceivedAscii=0; q=100; continue"},
        {"divisor already known", HexBytes("05 03 02 03 E8 49 3A"), 10,
         "Received=05030203E8493A; ReceivedAscii=1000"},
        {"bad CRC", HexBytes("05 03 02 03 E8 49 3B"), 0, "Received=Error in CRC1; close after 0"},
        {"nothing", Bytes{}, 0, "Received=Error in CRC1; close after 0"},
        {"exception", WithCrc("05 83 02"), 0,
         "Received=0583028130; ReceivedAscii=Not a CT ratio reply; close after 0"},
        {"Ping-All answer", WithCrc("05 04 04 00 0F 42 40"), 0,
         "Received=050404000F4240BF17; ReceivedAscii=Not a CT ratio reply; close after 0"},
        {"another meter", WithCrc("07 03 02 00 64"), 0,
         "Received=070302006431AF; ReceivedAscii=Reply from another address; close after 0"},
    };
    // The "another meter" reply, from address 07, is refused because this record holds address 5.
    SentRequest sent;
    sent.step = RequestStep::CtRatio;
    sent.address = 5;
    for (const auto& c : kCases)
        EXPECT_EQ(OutcomeText(CtRatioOutcome(c.reply, sent, c.q)), c.outcome) << c.name;
}

TEST(CtRatio, Request)
{
    // The frame is address 05, function 03, register 06 43 (1603, as the step record below
    // confirms) and count 00 01, followed by the CRC.
    ModbusPoll frame = CtRatioRequest(5);
    EXPECT_EQ(SpacedHex(BuildRequest(frame)), "05 03 06 43 00 01 74 D2");
}

// The read goes out for the command the operator sent, and its reply is routed by that record.
TEST(CtRatio, StepForTheCommandItUnlocks)
{
    // The read pairs the meter source with a request whose frame equals CtRatioRequest(5). Its
    // record carries command 58 along with function 3, register 1603 and count 1.
    const CtRatioRead read = CtRatioStep({"/dev/ttyUSB1", 5}, 58);
    EXPECT_EQ(read.meter, (CtRatioSource{"/dev/ttyUSB1", 5}));
    const StepRequest& step = read.request;
    EXPECT_EQ(SpacedHex(step.frame), "05 03 06 43 00 01 74 D2");
    EXPECT_EQ(step.echo, "05 03 06 43 00 01 74 D2");
    EXPECT_EQ(step.sent.step, RequestStep::CtRatio);
    EXPECT_EQ(step.sent.command, 58);
    EXPECT_EQ(step.sent.address, 5);
    EXPECT_EQ(step.sent.function, 3);
    EXPECT_EQ(step.sent.firstRegister, 1603);
    EXPECT_EQ(step.sent.registerCount, 1);
}

// The cases sample the bands. Ratios up to 400, zero included, give 100; 401 to 999 give 10; 1000
// and above give 1.
TEST(CtRatio, DivisorFromRatio)
{
    const struct {
        double ratio;
        std::int64_t q;
    } kCases[] = {
        {0, 100},  {100, 100}, {200, 100}, {400, 100}, {401, 10}, {600, 10},  {800, 10},
        {999, 10}, {1000, 1},  {1500, 1},  {3000, 1},  {5000, 1}, {65535, 1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(DivisorFromRatio(c.ratio), c.q) << c.ratio;
}

// Only the function, the byte count and the length are judged. The address and the CRC are not, so
// a reply from meter 07 with a zero CRC passes. A six-byte reply, or one with function 4 or a byte
// count of 1 or 4, does not.
TEST(CtRatio, OnlyACtRatioShapedReplyCounts)
{
    const struct {
        const char* reply;
        bool answer;
    } kCases[] = {
        {"05 03 02 03 E8 49 3A", true},
        {"07 03 02 00 64 00 00", true},         // shape only; the CRC is checked elsewhere
        {"05 83 02 C0 F1", false},              // exception
        {"05 04 04 00 00 00 05 7F 87", false},  // Ping-All answer
        {"05 04 02 03 E8 00 00", false},        // function 4
        {"05 03 04 00 00 03 E8 00 00", false},  // byte count 4
        {"05 03 01 03 E8 00 00", false},        // byte count 1
        {"05 03 02 03 E8 49", false},
        {"", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsCtRatioAnswer(HexBytes(c.reply)), c.answer) << c.reply;
    // The refusal text is checked only for being non-empty, so its wording can change without
    // breaking this test.
    EXPECT_STRNE(kNotCtRatioText, "");
}

// Each reply has 18 data bytes after the header, so only the rule limits the payload length.
// Counts 0x00 to 0x09 take that many bytes and 0x0A to 0x10 take none. 0x12 takes 2 and 0x19 takes
// 9, because the high digit is ignored.
TEST(PayloadRule, LowDigitOfTheByteCountReadAsDecimal)
{
    const Bytes data = HexBytes("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12");
    const struct {
        std::uint8_t byteCount;
        std::size_t bytes;
    } kCases[] = {
        {0x00, 0}, {0x01, 1}, {0x02, 2}, {0x03, 3}, {0x04, 4}, {0x05, 5}, {0x06, 6},
        {0x07, 7}, {0x08, 8}, {0x09, 9}, {0x0A, 0}, {0x0B, 0}, {0x0C, 0}, {0x0D, 0},
        {0x0E, 0}, {0x0F, 0}, {0x10, 0}, {0x12, 2}, {0x19, 9},
    };
    for (const auto& c : kCases) {
        Bytes reply{0x05, 0x04, c.byteCount};
        reply.insert(reply.end(), data.begin(), data.end());
        EXPECT_EQ(Payload(reply), Bytes(data.begin(), data.begin() + c.bytes)) << int{c.byteCount};
    }
}

// The payload is clipped to what follows the three header bytes. A count of 2 with one byte
// present yields that byte, and the two CRC bytes of a full reply are left out.
TEST(PayloadRule, ShortReplies)
{
    const struct {
        const char* reply;
        const char* payload;
    } kCases[] = {
        {"", ""},
        {"05", ""},
        {"05 03", ""},
        {"05 03 02", ""},
        {"05 03 02 03", "03"},
        {"05 03 02 03 E8", "03 E8"},
        {"05 03 02 03 E8 49 3A", "03 E8"},
        {"05 03 F2 03 E8", "03 E8"},  // the high digit of the count is not read
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Payload(HexBytes(c.reply)), HexBytes(c.payload)) << c.reply;
}

// The payload is read big-endian, so 01 90 is 400. A nine-byte payload keeps only its last eight
// bytes, dropping the 01. Count 0x0A gives an empty payload and 0, and so does a lone address
// byte.
TEST(PayloadRule, Value)
{
    const struct {
        const char* reply;
        std::uint64_t value;
    } kCases[] = {
        {"05 03 02 03 E8 49 3A", 1000},
        {"05 03 09 01 02 03 04 05 06 07 08 09", 0x0203040506070809},  // the last eight bytes
        {"05 03 02 00 00", 0},
        {"05 03 02 01 90", 400},
        {"05 04 04 00 0F 42 40 FF FF", 1000000},  // Ping-All answer taken while no ratio is known
        {"05 03 0A 00 01", 0},
        {"05", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(PayloadValue(HexBytes(c.reply)), c.value) << c.reply;
}

// The ratio makes the round trip through text: 1000 prints as "1000", and Val of that gives
// divisor 1.
TEST(PayloadRule, RatioToDivisorEndToEnd)
{
    const Bytes reply = HexBytes("05 03 02 03 E8 49 3A");
    const std::string ratio = NumberText(static_cast<double>(PayloadValue(reply)));
    EXPECT_EQ(ratio, "1000");
    EXPECT_EQ(DivisorFromRatio(Val(ratio)), 1);
}

}  // namespace
}  // namespace zuv
