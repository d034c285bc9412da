/*
 * Drives the decoding of replies to commands that read a block of registers at once. It goes first
 * through DecodeReply with a request from CommandRequest, then through DecodeMultiRegister
 * directly. Each value is appended to the Received ASCII text with two blanks after it, and
 * wordCount records how many registers one value spans. A decoder may also leave a display mask on
 * that text; otherwise the outcome carries none.
 */
#include "replies/decode_reply.h"
#include "replies/multi_register.h"

#include "reply_support.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

using test::AsciiMask;
using test::CommandRequest;
using test::Framed;

struct BlockCase {
    int command;
    std::uint16_t first;
    std::uint16_t registers;
    const char* reply;  // without its CRC
    std::int64_t q;
    const char* text;
    std::int64_t wordCount;
    const char* mask;  // nullptr: the mask stays as it was
};

// The eleven starred commands with "Multi Register Reads*" ticked, each with the block its Send
// asks for.
TEST(MultiRegister, EveryStarredCommand)
{
    const BlockCase kCases[] = {
        {1, 1301, 6, "05 04 0C 00 00 30 39 00 00 00 0A 00 00 00 00", 100, "123.45  0.1  0  ", 2,
         nullptr},
        {4, 1009, 8, "05 04 10 00 00 04 4C 00 00 01 90 00 00 01 2C 00 00 01 90", 10,
         "1100  400  300  400  ", 2, nullptr},
        {5, 1011, 6, "05 04 0C 00 00 04 4C 00 00 01 90 00 00 01 2C", 10, "1100  400  300  ", 2,
         nullptr},
        {8, 1163, 6, "05 04 0C 00 00 00 34 00 00 00 3D 00 00 00 46", 10, "5.2  6.1  7  ", 2,
         "###.#"},
        {11, 1214, 3, "05 04 06 09 06 09 10 08 FC", 10, "231  232  230  ", 1, "###.#"},
        {14, 1315, 8, "05 04 10 00 00 30 39 00 00 00 01 00 00 00 00 FF FF FF FF", 10,
         "1234.5  0.1  0  429496729.5  ", 2, nullptr},
        {15, 1317, 6, "05 04 0C 00 00 30 39 00 00 00 01 00 00 00 00", 1, "12345  1  0  ", 2,
         nullptr},
        {18, 1340, 3, "05 04 06 00 62 FF 9C 00 00", 10, "0.98  -1.00  0.00  ", 1, nullptr},
        {22, 1147, 8, "05 04 10 FF FF FF FF 00 00 00 01 00 00 00 02 00 00 00 03", 10,
         "4294967295  1  2  3  ", 2, nullptr},
        {23, 1149, 6, "05 04 0C 00 00 00 01 00 00 00 02 00 00 00 03", 10, "1  2  3  ", 2, nullptr},
        {33, 1504, 6, "05 04 0C 00 00 00 07 00 00 00 08 00 00 00 09", 10, "7  8  9  ", 2, nullptr},
    };
    for (const BlockCase& c : kCases) {
        // The block starts at register first and spans registers. For command 1, 00 00 30 39 is
        // 12345, and q 100 shows it as 123.45; command 15 with q 1 shows the same register value
        // as 12345.
        const SentRequest sent = CommandRequest(c.command, 4, c.first, c.registers, true);
        const ReplyOutcome out = DecodeReply(Framed(c.reply), sent, {c.q, ""}, kDataEventReader);
        EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), c.text) << c.command;
        // wordCount is 2 for blocks of 32-bit values and 1 where each register is its own value.
        // In command 11, for example, 09 06 is 2310, which q 10 shows as 231.
        EXPECT_EQ(out.wordCount, c.wordCount) << c.command;
        const std::optional<std::string> mask =
            c.mask ? std::optional<std::string>(c.mask) : std::nullopt;
        EXPECT_EQ(AsciiMask(out.common), mask) << c.command;
        EXPECT_EQ(out.customCallReader, CustomCallReader::None) << c.command;
    }
}

TEST(MultiRegister, ValuesFollowTheTextAlreadyShown)
{
    // The text given with q is what the field already shows, and the new values are appended after
    // it rather than replacing it.
    const ReplyOutcome out =
        DecodeReply(Framed("05 04 06 09 06 09 10 08 FC"), CommandRequest(11, 4, 1214, 3, true),
                    {10, "earlier  "}, kDataEventReader);
    EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "earlier  231  232  230  ");
}

// The block decoder itself, on blocks no Send asks for.
TEST(MultiRegister, BlockShapes)
{
    // Behind the three-byte header, 503 zero bytes hold 500 data bytes, enough for the largest
    // block asked for here (250 registers), so no case runs short of data.
    Bytes reply(503, 0);
    reply[0] = 0x05;
    reply[1] = 0x04;
    reply[2] = 0x06;
    const struct {
        int command;
        std::uint16_t first;
        std::uint16_t registers;
        std::optional<std::int64_t> wordCount;
        std::size_t values;
    } kCases[] = {
        {1, 1301, 1, 2, 0},                          // fewer registers than one value needs
        {1, 1301, 5, 2, 2},                          // the odd register is not shown
        {18, 1343, 3, {}, 0},                        // no width range: nothing, WordCount kept
        {8, 1206, 6, {}, 0},    {4, 1500, 3, 1, 3},  // a width-1 range no Send starts at
        {4, 1214, 250, 1, 125},                      // never more than a read can carry
        {4, 1009, 0, 2, 0},
    };
    for (const auto& c : kCases) {
        ReplyOutcome out;
        const ReplyForm& form = FindCommand(c.command)->multiReply;
        // A range with no width leaves wordCount unset and writes nothing. Registers left over
        // after the last whole value are dropped, so 5 registers at width 2 give 2 values.
        DecodeMultiRegister(reply, {form, c.first, c.registers, 10, ""}, form.dataEvent, out);
        EXPECT_EQ(out.wordCount, c.wordCount) << c.first;
        const std::string text = out.common.TextOf(Control::ReceivedAscii).value_or("");
        std::size_t values = 0;
        // Values are counted by their two-blank separators, searching on past each one so no blank
        // is counted twice.
        for (std::size_t at = text.find("  "); at != std::string::npos;
             at = text.find("  ", at + 2))
            ++values;
        EXPECT_EQ(values, c.values) << c.first << " " << c.registers;
        if (c.values == 0) {
            EXPECT_TRUE(out.common.texts.empty() && out.common.masks.empty()) << c.first;
        }
    }
}

// Registers 1340 to 1342 hold power factors whatever command asked for them.
TEST(MultiRegister, PowerFactorBlockDecidesByRegister)
{
    ReplyOutcome out;
    const ReplyForm& energies = FindCommand(1)->multiReply;
    // The values are decoded by register, not by command 1's form. 00 62 is 98, shown as 0.98; FF
    // 9E read as signed is -98, shown as -0.98; 00 64 shows as 1.00. All get two decimals even
    // though q is 10.
    DecodeMultiRegister(test::HexBytes("05 04 06 00 62 FF 9E 00 64"), {energies, 1340, 3, 10, ""},
                        energies.dataEvent, out);
    EXPECT_EQ(out.common.TextOf(Control::ReceivedAscii), "0.98  -0.98  1.00  ");
}

}  // namespace
}  // namespace zuv
