/*
 * Checks DecodeReply with the data-event reader on single-value replies: the text each command's
 * data gives in txtReceivedASCII and the mask it sets, the order of the outcome's parts, signed
 * power factors, and a Ping-All reply setting the device address. Replies are written without CRC
 * and framed with the reference CRC.
 */
#include "replies/decode_reply.h"

#include "reply_support.h"
#include "text/numtext.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

using test::AsciiMask;
using test::CommandRequest;
using test::Framed;

// q is passed to DecodeReply as the divisor for scaled commands; an empty mask means the mask is
// set empty, unlike nullptr. first is set only in the write cases.
struct ChainCase {
    int command;
    std::uint8_t function;
    std::uint16_t registers;
    const char* reply;  // without its CRC
    std::int64_t q;
    const char* text;
    const char* mask;  // nullptr: the mask stays as it was
    std::uint16_t first = 0;
};

// The single-value chain as the data-event reader runs it: every step, its mask and its text.
TEST(SingleValueChain, EveryStep)
{
    // 0x04D2 = 1234 over q 100 gives 12.34; 29, 72, 73 and 74 divide by 10000 whatever q is, and
    // 21 by 100, so 5003 gives 50.03. Command 80 reads 0xFF9C unsigned as 6543.6 C and gives F as
    // C * 1.8 + 32; 78 takes the date from data bytes two to four and the time from the last
    // three.
    const ChainCase kCases[] = {
        {53, 4, 3, "05 04 06 00 00 00 00 30 39", 10, "12345", "#########00"},
        {53, 4, 3, "05 04 06 01 00 00 00 00 00", 10, "1099511627776", "#########00"},
        {66, 4, 1, "05 04 02 01 02", 10, "0102", nullptr},
        {66, 4, 1, "05 04 02 0a Bc", 10, "0ABC", nullptr},
        {4, 4, 2, "05 04 04 FF FF FF FF", 10, "4294967295", "####"},
        {37, 3, 1, "05 03 02 01 90", 10, "400", "####"},
        {69, 3, 1, "05 03 02 00 15", 10, "21", "####"},  // never read as BCD
        {0, 4, 2, "05 04 04 00 00 04 D2", 100, "12.34", "0.00"},
        {0, 4, 2, "05 04 04 00 01 E2 40", 100, "1234.56", "0.00"},
        {0, 4, 2, "05 04 04 00 00 30 39", 1, "12345", "0.00"},
        {31, 4, 2, "05 04 04 00 00 30 39", 10, "1234.5", "0.00"},
        {26, 4, 2, "05 04 04 FF FF FF FF", 100, "42949672.95", "0.00"},
        {21, 4, 1, "05 04 02 13 88", 10, "50", "0.00"},
        {21, 4, 1, "05 04 02 13 8B", 10, "50.03", "0.00"},
        {29, 4, 2, "05 04 04 00 00 30 39", 10, "1.2345", "0.0000"},
        {72, 4, 2, "05 04 04 00 00 00 01", 10, "0.0001", "0.0000"},
        {73, 4, 2, "05 04 04 00 00 30 39", 100, "1.2345", "0.0000"},
        {74, 4, 2, "05 04 04 00 00 30 39", 1, "1.2345", "0.0000"},
        {78, 3, 4, "05 03 08 00 15 03 0F 02 0E 05 09", 10, "Date/Time:  3/15/21----14:05:09",
         nullptr},
        {78, 3, 4, "05 03 08 00 18 0C 1F 00 00 00 00", 10, "Date/Time:  12/31/24----00:00:00",
         nullptr},
        {11, 4, 1, "05 04 02 09 06", 10, "231", "###.#"},
        {8, 4, 2, "05 04 04 00 00 00 34", 10, "5.2", "###.#"},
        {27, 4, 2, "05 04 04 00 00 09 29", 10, "234.5", "###.#"},
        {80, 4, 1, "05 04 02 00 C8", 10, "20C / 68F", ""},
        {80, 4, 1, "05 04 02 00 E7", 10, "23.1C / 73.58F", ""},
        {80, 4, 1, "05 04 02 FF 9C", 10, "6543.6C / 11810.48F", ""},  // no sign in it
        // a count step, then the acknowledgement
        {42, 16, 1, "05 10 05 DD 00 01", 10, "Success!", "####", 1501},
        {28, 16, 2, "05 10 04 95 00 02", 10, "Success!", nullptr, 1173},
        {79, 16, 4, "05 10 06 14 00 04", 10, "Success!", nullptr, 1556},
    };
    for (const ChainCase& c : kCases) {
        const SentRequest sent = CommandRequest(c.command, c.function, c.first, c.registers);
        const ReplyOutcome out = DecodeReply(Framed(c.reply), sent, {c.q, ""}, kDataEventReader);
        EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), c.text)
            << c.command << ": " << c.reply;
        const std::optional<std::string> expectedMask =
            c.mask ? std::optional<std::string>(c.mask) : std::nullopt;
        EXPECT_EQ(AsciiMask(out.common), expectedMask) << c.command << ": " << c.reply;
    }
}

TEST(SingleValueChain, HexTextFirstThenTheValueThenTheCommonEnd)
{
    const Bytes reply = Framed("05 04 04 00 00 04 D2");
    const ReplyOutcome out =
        DecodeReply(reply, CommandRequest(0, 4, 1205, 2), {100, ""}, kDataEventReader);
    // Exactly two texts: the reply's hex for txtReceived before the decoded value; the port then
    // closes after 100 ms with nothing else set.
    ASSERT_EQ(out.common.texts.size(), 2u);
    EXPECT_EQ(out.common.texts[0].control, Control::Received);
    EXPECT_EQ(out.common.texts[0].text, ReplyHexText(reply));
    EXPECT_EQ(out.common.texts[1].text, "12.34");
    EXPECT_TRUE(out.common.closePort);
    EXPECT_EQ(out.common.waitBeforeCloseMs, 100);
    EXPECT_FALSE(out.common.q || out.common.pass || out.wordCount ||
                 out.customCall.endsSecondPass || out.common.message);
    EXPECT_FALSE(out.common.continueSend || out.showDump);
}

struct PowerFactorCase {
    int command;
    bool multi;
    const char* reply;
    const char* text;
};

TEST(PowerFactorRead, SignedHundredthsWithTwoDecimals)
{
    // The register is signed 16 bits, so 0xFFCE is -50, shown as -0.50, and 0x8000 is -327.68; a
    // multi-register request gives the same form.
    const PowerFactorCase kCases[] = {
        {19, false, "05 04 02 FF CE", "-0.50"},   {20, false, "05 04 02 00 62", "0.98"},
        {18, false, "05 04 02 80 00", "-327.68"}, {20, false, "05 04 02 7F FF", "327.67"},
        {20, false, "05 04 02 FF 9E", "-0.98"},   {19, true, "05 04 02 00 64", "1.00"},
        {20, false, "05 04 02 00 00", "0.00"},
    };
    for (const PowerFactorCase& c : kCases) {
        const ReplyOutcome out =
            DecodeReply(Framed(c.reply), CommandRequest(c.command, 4, 0, 1, c.multi), {10, ""},
                        kDataEventReader);
        EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), c.text) << c.reply;
        EXPECT_TRUE(out.common.masks.empty()) << "the mask stays as it was";
    }
}

TEST(PingAll, TheAnsweringAddressBecomesTheDeviceAddress)
{
    // The request went to 254 with any address allowed; the replier's address 0x11 = 17 is shown
    // and written into the device address field.
    SentRequest sent = CommandRequest(60, 4, 1, 2, false, 254);
    sent.anyAddress = true;
    const ReplyOutcome out =
        DecodeReply(Framed("11 04 04 00 00 00 00"), sent, {10, ""}, kDataEventReader);
    EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "17");
    EXPECT_EQ(out.common.TextOf(Control::DevId), "17");
    EXPECT_TRUE(out.common.masks.empty());
}

}  // namespace
}  // namespace zuv
