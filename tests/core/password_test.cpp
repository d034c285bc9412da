/*
 * Checks the password step against fixed wire bytes: the request built from a text, the value that
 * text parses to, the echo that hides it, and how a reply is judged. PasswordOutcome results are
 * flattened by OutcomeText so each case compares one line, and expected CRCs come from literal
 * frames or the test's own bitwise ReferenceCrc.
 */
#include "link/password.h"

#include "text/numtext.h"
#include "outcome_text.h"
#include "reference_crc.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

TEST(Password, FrameOnTheWire)
{
    // Each wire is address, 0x10, register 05F0, count 2, byte count 4, the value big-endian, then
    // the CRC; 12345678 is 0x00BC614E and an empty password writes zero.
    const struct {
        const char* password;
        const char* wire;
    } kCases[] = {
        {"12345678", "05 10 05 F0 00 02 04 00 BC 61 4E BE CB"},
        {"", "05 10 05 F0 00 02 04 00 00 00 00 D6 8B"},
        {"99999999", "05 10 05 F0 00 02 04 05 F5 E0 FF CF F5"},
    };
    for (const auto& c : kCases) {
        ModbusPoll2 frame = PasswordRequest(5, c.password);
        EXPECT_EQ(SpacedHex(BuildRequest(frame)), c.wire) << c.password;
    }
}

TEST(Password, ValueFromText)
{
    // Parsing stops at the first unfitting character, so " 42x" gives 42 and "1.9" gives 1, and
    // "&hFF" reads as hex. Results wrap to 32 bits: -1 is 0xFFFFFFFF and 1e10 is 10000000000 - 2 *
    // 4294967296 = 1410065408.
    const struct {
        const char* text;
        std::uint32_t value;
    } kCases[] = {
        {"0", 0},           {"1234", 1234}, {"abc", 0},          {" 42x", 42},         {"1.9", 1},
        {"-1", 0xFFFFFFFF}, {"&hFF", 255},  {"1e9", 1000000000}, {"1e10", 1410065408}, {"1e400", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(PasswordRequest(5, c.text).Value, c.value) << c.text;
}

TEST(Password, EchoHidesTheValueAndItsCrc)
{
    ModbusPoll2 frame = PasswordRequest(5, "12345678");
    const Bytes wire = BuildRequest(frame);
    // Only the first seven bytes stay readable; every later byte becomes "**", so eight bytes end
    // in one "**" and none give an empty text.
    const std::string echo = MaskedPasswordEcho(wire);
    EXPECT_EQ(echo, "05 10 05 F0 00 02 04 ** ** ** ** ** **");
    EXPECT_EQ(MaskedPasswordEcho({}), "");
    EXPECT_EQ(MaskedPasswordEcho({0x05, 0x10, 0x05, 0xF0, 0x00, 0x02, 0x04, 0x12}),
              "05 10 05 F0 00 02 04 **");
}

TEST(Password, StepHidesThePasswordInItsEcho)
{
    const StepRequest step = PasswordStep(5, "12345678", 61).request;
    EXPECT_EQ(SpacedHex(step.frame), "05 10 05 F0 00 02 04 00 BC 61 4E BE CB");
    EXPECT_EQ(step.echo, "05 10 05 F0 00 02 04 ** ** ** ** ** **");
    EXPECT_EQ(step.sent.step, RequestStep::Password);
    EXPECT_EQ(step.sent.command, 61);
    EXPECT_EQ(step.sent.address, 5);
    EXPECT_EQ(step.sent.function, 16);
    EXPECT_EQ(step.sent.firstRegister, 1520);
    EXPECT_EQ(step.sent.registerCount, 2);
}

TEST(Password, Acceptance)
{
    // Only the second byte 0x10 and the third 0x05 matter, so three bytes suffice with no CRC,
    // while "05 10 06" is refused.
    const struct {
        const char* reply;
        bool accepted;
    } kCases[] = {
        {"05 10 05 F0 00 02 40 B3", true},
        {"01 10 05 F0 00 02 41 37", true},  // any address
        {"FE 10 05 00", true},              // only the function and the register's high byte count
        {"05 10 05", true},
        {"05 90 02 8C 00", false},              // exception
        {"05 04 04 00 00 00 00 BE 44", false},  // Ping-All answer
        {"05 10 06 0A 00 18 A0 52", false},
        {"05 10", false},
        {"", false},
        {"10 05", false},  // the echo's bytes out of place
    };
    for (const auto& c : kCases)
        EXPECT_EQ(PasswordAccepted(test::HexBytes(c.reply)), c.accepted) << c.reply;
}

TEST(Password, AcceptsTheEchoOfItsOwnWrite)
{
    const StepRequest step = PasswordStep(5, "1234", 28).request;
    const Bytes echo = test::WithCrc(Bytes(step.frame.begin(), step.frame.begin() + 6));
    EXPECT_TRUE(PasswordAccepted(echo));
}

TEST(Password, Outcome)
{
    const std::string refused =
        "; Received1=Password Error; Pass=0; message Please check the password; close after 0";
    const struct {
        const char* name;
        Bytes reply;
        std::string outcome;
    } kCases[] = {
        {"accepted", test::HexBytes("05 10 05 F0 00 02 40 B3"),
         "Received1=05 10 05 F0 00 02 40 B3; continue"},
        {"bad CRC", test::HexBytes("05 10 05 F0 00 02 40 B4"),
         "Received1=Error in CRC5; Pass=0; close after 0"},
        {"nothing", Bytes{}, "Received1=Error in CRC5; Pass=0; close after 0"},
        {"exception", test::WithCrc("05 90 02"), "Received1=05 90 02 8C 00" + refused},
        {"Ping-All answer", test::WithCrc("05 04 04 00 0F 42 40"),
         "Received1=05 04 04 00 0F 42 40 BF 17" + refused},
        {"another meter", test::WithCrc("07 10 05 F0 00 02"),
         "Received1=07 10 05 F0 00 02 41 51" + refused},
    };
    // A wrong CRC or no bytes is a CRC error without the refusal message; only a reply with a good
    // CRC is shown in hex and then judged.
    SentRequest sent;
    sent.step = RequestStep::Password;
    sent.address = 5;
    for (const auto& c : kCases)
        EXPECT_EQ(test::OutcomeText(PasswordOutcome(c.reply, sent)), c.outcome) << c.name;
}

}  // namespace
}  // namespace zuv
