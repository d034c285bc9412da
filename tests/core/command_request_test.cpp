/*
 * Turns a Press, a short description of one button press, into SendInputs and runs it through
 * PlanExchange and RequestAt. The command's request is then checked: the exact wire frame of each
 * command at address 5, the texts shown in the request fields, the echo, the SentRequest kept for
 * decoding the reply, and the multi-register untick. Further cases cover the custom-call handover,
 * refusals made before anything is sent, password masking, waits, and the date/time frame built
 * from a given clock. Standalone helpers are checked too: DayOfWeek, ConfirmationRefusal,
 * FieldNumber, CommandFrame and the protected-command table.
 */
#include "commands/command_request.h"

#include "commands/exchange_plan.h"
#include "commands/protected_commands.h"
#include "link/crc.h"
#include "link/device_address.h"
#include "text/numtext.h"
#include "reference_crc.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zuv {
namespace {

// Spaced hex of `body` followed by its CRC, low byte first: for frames whose bytes are fixed
// by the register map but not written out in full anywhere.
std::string WithCrc(const std::string& body)
{
    // test::WithCrc appends the reference CRC low byte first; SpacedHex turns the result into the
    // same spaced text the expected frames are written in.
    return SpacedHex(test::WithCrc(body.c_str()));
}

// Each byte comes with its own leading blank, so the result appends straight onto other hex text:
// Zeros(2) is " 00 00".
std::string Zeros(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += " 00";
    return text;
}

// Each code likewise gets a leading blank: Codes(1, 3) is " 01 02 03". The uint8 cast keeps only
// the low byte of each code.
std::string Codes(int first, int last)
{
    std::string text;
    for (int code = first; code <= last; ++code)
        text += " " + SpacedHex(Bytes{static_cast<std::uint8_t>(code)});
    return text;
}

// Thursday 10 December 2026, 20:10:35.
constexpr LocalDateTime kDecemberEvening{2026, 12, 10, 20, 10, 35};

// The defaults describe an ordinary press: display-items window shown, no baud or password choice
// (row5 -1), no groups ticked, meter address "5". Helpers below change only the field a case is
// about.
struct Press {
    int command = 0;
    bool lcdWindowShown = true;
    std::string value;  // txtToSend1
    bool multi = false;
    int row4 = 0;
    int row5 = -1;
    std::vector<int> lcdItems;
    int groups = 0;  // first n of CheckBoxValues ticked
    std::string address = "5";
};

// Display items are numbered from 1 and land at lcdTicks[item - 1]. at() throws on item 0 or one
// past the array, so a bad item number fails the test instead of writing out of bounds.
SendInputs InputsOf(const Press& press)
{
    SendInputs inputs;
    inputs.command = press.command;
    inputs.deviceAddressText = press.address;
    inputs.valueText = press.value;
    inputs.multiRegister = press.multi;
    inputs.row4 = press.row4;
    inputs.row5 = press.row5;
    inputs.lcdWindowShown = press.lcdWindowShown;
    for (int item : press.lcdItems)
        inputs.lcdTicks.at(static_cast<std::size_t>(item - 1)) = true;
    for (int i = 0; i < press.groups; ++i)
        inputs.groupTicks.at(static_cast<std::size_t>(i)) = true;
    return inputs;
}

// The press planned with a divisor already read, so that the command is the one frame.
ExchangePlan PlanOf(const SendInputs& inputs)
{
    return PlanExchange(inputs, 1, std::nullopt);
}

ExchangePlan PlanOf(const Press& press)
{
    return PlanOf(InputsOf(press));
}

// The command's request as it goes out at `now`.
CommandRequest RequestOf(const SendInputs& inputs, const LocalDateTime& now = kDecemberEvening)
{
    const ExchangePlan plan = PlanOf(inputs);
    // A refusal is reported as a failure, but RequestAt still runs on plan.command so the calling
    // test goes on and its own expectations show what came out.
    if (plan.refusal)
        ADD_FAILURE() << "command " << inputs.command << " refused: " << plan.refusal->message;
    return RequestAt(plan.command, now);
}

CommandRequest RequestOf(const Press& press, const LocalDateTime& now = kDecemberEvening)
{
    return RequestOf(InputsOf(press), now);
}

// `multi` ticks the multi-register box; `value` is the text typed in the send field.
Press P(int command, std::string value = "", bool multi = false)
{
    Press press;
    press.command = command;
    press.value = std::move(value);
    press.multi = multi;
    return press;
}

// row4 is the CT-ratio list choice, used by command 38.
Press Row4(int command, int row)
{
    Press press = P(command);
    press.row4 = row;
    return press;
}

// row5 is the second list choice, used by commands 62 and 65.
Press Row5(int command, int row)
{
    Press press = P(command);
    press.row5 = row;
    return press;
}

Press Lcd(std::vector<int> items)
{
    Press press = P(71);
    press.lcdItems = std::move(items);
    return press;
}

Press Groups(int command, int groups)
{
    Press press = P(command);
    press.groups = groups;
    return press;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> items;
    for (int i = first; i <= last; ++i)
        items.push_back(i);
    return items;
}

// Every command except 55 needs at least one case here, so a new command without an expected frame
// fails the loop at the end.
TEST(PlanCommand, FrameOfEveryCommandAtAddressFive)
{
    // Names the multi-register argument so the cases read as ticked or not.
    const bool ticked = true;
    // A read frame is address, function, first register, register count, then CRC low byte first.
    // For P(0) that is 05, 04, 04 B5 (1205), 00 02, then 60 99. Ticking multi-register widens the
    // count only for starred commands: P(1) reads 00 06 ticked and 00 02 plain. P(0) gives the
    // same frame either way.
    const struct {
        Press press;
        std::string wire;
    } kCases[] = {
        // Energy, power, current and voltage, single and multi-register form.
        {P(0), "05 04 04 B5 00 02 60 99"},
        {P(0, "", ticked), "05 04 04 B5 00 02 60 99"},
        {P(1, "", ticked), "05 04 05 15 00 06 60 84"},
        {P(1), "05 04 05 15 00 02 61 47"},
        {P(2, "", ticked), "05 04 05 17 00 02 C0 87"},
        {P(3, "", ticked), WithCrc("05 04 05 19 00 02")},
        {P(4, "", ticked), "05 04 03 F1 00 08 A1 FF"},
        {P(4), WithCrc("05 04 03 F1 00 02")},
        {P(5, "", ticked), WithCrc("05 04 03 F3 00 06")},
        {P(5), WithCrc("05 04 03 F3 00 02")},
        {P(6, "", ticked), "05 04 03 F5 00 02 60 39"},
        {P(7, "", ticked), "05 04 03 F7 00 02 C1 F9"},
        {P(8, "", ticked), WithCrc("05 04 04 8B 00 06")},
        {P(8), WithCrc("05 04 04 8B 00 02")},
        {P(9, "", ticked), WithCrc("05 04 04 8D 00 02")},
        {P(10, "", ticked), WithCrc("05 04 04 8F 00 02")},
        {P(11, "", ticked), "05 04 04 BE 00 03 D0 9B"},
        {P(11), "05 04 04 BE 00 01 51 5A"},
        {P(12, "", ticked), WithCrc("05 04 04 BF 00 01")},
        {P(13, "", ticked), WithCrc("05 04 04 C0 00 01")},
        {P(14, "", ticked), "05 04 05 23 00 08 01 4E"},
        {P(14), WithCrc("05 04 05 23 00 02")},
        {P(15, "", ticked), WithCrc("05 04 05 25 00 06")},
        {P(15), WithCrc("05 04 05 25 00 02")},
        {P(16, "", ticked), WithCrc("05 04 05 27 00 02")},
        {P(17, "", ticked), WithCrc("05 04 05 29 00 02")},
        {P(18, "", ticked), "05 04 05 3C 00 03 71 4F"},
        {P(18), WithCrc("05 04 05 3C 00 01")},
        {P(19, "", ticked), WithCrc("05 04 05 3D 00 01")},
        {P(20, "", ticked), WithCrc("05 04 05 3E 00 01")},
        {P(21, "", ticked), "05 04 04 09 00 01 E1 7C"},
        {P(22, "", ticked), "05 04 04 7B 00 08 81 61"},
        {P(22), WithCrc("05 04 04 7B 00 02")},
        {P(23, "", ticked), WithCrc("05 04 04 7D 00 06")},
        {P(23), WithCrc("05 04 04 7D 00 02")},
        {P(24, "", ticked), WithCrc("05 04 04 7F 00 02")},
        {P(25, "", ticked), WithCrc("05 04 04 81 00 02")},
        {P(26, "", ticked), WithCrc("05 04 05 2B 00 02")},
        {P(27), "05 03 04 95 00 02 D4 93"},
        // Resettable energies, pulse inputs, CT ratio.
        {P(28), "05 10 04 95 00 02 04 00 00 00 00 1D 0C"},
        {P(29), "05 03 04 B1 00 02 94 98"},
        {P(30), "05 10 04 B1 00 02 04 00 00 00 00 1E E7"},
        {P(31), "05 03 05 21 00 02 95 49"},
        {P(32), "05 10 05 21 00 02 04 00 00 00 00 1A 1B"},
        {P(33, "", ticked), "05 04 05 E0 00 06 70 B6"},
        {P(33), "05 04 05 E0 00 02 71 75"},
        {P(34, "", ticked), "05 04 05 E2 00 02 D0 B5"},
        {P(35, "", ticked), "05 04 05 E4 00 02 30 B4"},
        {P(36, "", ticked), "05 04 05 DC 00 01 F1 78"},
        {P(37), "05 03 06 43 00 01 74 D2"},
        {Row4(38, 0), "05 10 06 43 00 01 02 00 64 FD 88"},
        {Row4(38, 6), "05 10 06 43 00 01 02 05 DC FE AA"},
        {Row4(38, 8), "05 10 06 43 00 01 02 13 88 F1 35"},
        {P(72), "05 03 06 0E 00 02 A4 C4"},
        {P(73), "05 03 06 10 00 02 C4 C2"},
        {P(74), "05 03 06 12 00 02 65 02"},
        {P(75), "05 10 06 0E 00 02 04 00 00 00 00 4C B3"},
        {P(76), "05 10 06 10 00 02 04 00 00 00 00 CC 33"},
        {P(77), "05 10 06 12 00 02 04 00 00 00 00 4D EA"},
        // Meter settings: demand period, pulse ratios, relays, addresses.
        {P(39), "05 03 06 4A 00 01 A4 D0"},
        {P(40, "1"), "05 10 06 4A 00 01 02 00 01 3D 3A"},
        {P(40, "2"), "05 10 06 4A 00 01 02 00 02 7D 3B"},
        {P(40, "4"), "05 10 06 4A 00 01 02 00 04 FD 39"},
        {P(41), "05 03 05 DD 00 01 15 78"},
        {P(42, "100"), "05 10 05 DD 00 01 02 00 64 D2 F6"},
        {P(42, "9999"), "05 10 05 DD 00 01 02 27 0F 88 E9"},
        {P(43), "05 03 05 DE 00 01 E5 78"},
        {P(44, "1"), "05 10 05 DE 00 01 02 00 01 12 EE"},
        {P(45), "05 03 05 DF 00 01 B4 B8"},
        {P(46, "1"), WithCrc("05 10 05 DF 00 01 02 00 01")},
        {P(47), "05 03 05 EC 00 01 44 B7"},
        {P(48, "10"), "05 10 05 EC 00 02 04 00 01 00 0A 06 15"},
        {P(48, ""), "05 10 05 EC 00 02 04 00 01 00 00 86 12"},
        {P(49, ""), "05 10 05 EC 00 02 04 00 00 00 00 D7 D2"},
        {P(50), "05 03 05 EE 00 01 E5 77"},
        {P(51, "5"), "05 10 05 EE 00 02 04 00 01 00 05 C7 C8"},
        {P(52, "60"), "05 10 05 EE 00 02 04 00 00 00 3C 56 1A"},
        {P(53), "05 04 05 FA 00 03 91 72"},
        {P(54, "7"), "05 10 06 74 00 01 02 00 07 B9 E6"},
        {P(54, " 247 "), WithCrc("05 10 06 74 00 01 02 00 F7")},
        {P(54, "007"), "05 10 06 74 00 01 02 00 07 B9 E6"},
        // Custom setup and data, password, dump, Ping-All and the meter's own settings.
        {P(56), "05 03 06 08 00 0C C5 01"},
        {Groups(57, 1), "05 04 06 08 00 FA F0 87"},
        {Groups(57, 8), "05 04 06 08 00 FA F0 87"},
        {P(58, "12345678"), WithCrc("05 10 05 F2 00 02 04 00 BC 61 4E")},
        {P(58, "0"), WithCrc("05 10 05 F2 00 02 04 00 00 00 00")},
        {P(59), "05 04 07 08 00 7D B1 19"},
        {P(60), "FE 04 00 01 00 02 34 04"},
        {P(61), "05 10 05 F9 00 01 02 00 00 D5 F9"},
        {Row5(62, 0), "05 10 05 F6 00 01 02 00 00 D5 06"},
        {Row5(62, 5), "05 10 05 F6 00 01 02 00 05 15 05"},
        {Row5(62, 7), "05 10 05 F6 00 01 02 00 07 94 C4"},
        {P(63), "05 10 05 FE 00 01 02 00 00 D4 4E"},
        {P(64), "05 03 05 F8 00 01 04 B3"},
        {Row5(65, 0), "05 10 05 F8 00 01 02 00 00 D4 28"},
        {Row5(65, 1), "05 10 05 F8 00 01 02 00 01 15 E8"},
        {P(66), "05 04 06 AC 00 01 F0 E7"},
        {P(67), "05 03 06 04 00 02 84 C6"},
        {P(68, "100"), "05 10 06 04 00 02 04 00 00 00 64 CD 27"},
        {P(68, "0"), "05 10 06 04 00 02 04 00 00 00 00 CC CC"},
        {P(68, "99999999"), WithCrc("05 10 06 04 00 02 04 05 F5 E0 FF")},
        {P(69), "05 03 05 F7 00 01 34 B0"},
        {P(70, "150"), "05 10 05 F7 00 01 02 00 96 54 B9"},
        {P(70, "999"), "05 10 05 F7 00 01 02 03 E7 94 6D"},
        {P(70, "0"), "05 10 05 F7 00 01 02 00 00 D4 D7"},
        {P(51, " "), WithCrc("05 10 05 EE 00 02 04 00 01 00 00")},
        {P(52, "0"), WithCrc("05 10 05 EE 00 02 04 00 00 00 00")},
        // LCD display items: codes in item order, zero-filled to 48 bytes.
        {Lcd({1, 2, 12}), "05 10 06 0A 00 18 30 01 02 0C" + Zeros(45) + " DA B2"},
        {Lcd({12, 2, 1}), "05 10 06 0A 00 18 30 01 02 0C" + Zeros(45) + " DA B2"},
        {Lcd({}), "05 10 06 0A 00 18 30" + Zeros(48) + " A8 11"},
        {Lcd(Range(1, 40)), WithCrc("05 10 06 0A 00 18 30" + Codes(1, 40) + Zeros(8))},
        {Lcd({53}), WithCrc("05 10 06 0A 00 18 30 35" + Zeros(47))},
        {P(78), "05 03 06 14 00 04 05 01"},
        {P(79), "05 10 06 14 00 04 08 00 1A 0C 0A 05 14 0A 23 AF 32"},
        {P(80), "05 04 06 0C 00 01 F0 C5"},
    };

    std::set<int> covered;
    for (const auto& c : kCases) {
        const CommandRequest request = RequestOf(c.press);
        EXPECT_EQ(SpacedHex(request.frame), c.wire)
            << "command " << c.press.command << " value \"" << c.press.value << "\"";
        covered.insert(c.press.command);
    }
    // Command 55 is left out because the custom call is handed over rather than framed here, as
    // the custom-call test shows.
    for (int k = 0; k < kCommandCount; ++k) {
        if (k != 55) {
            EXPECT_EQ(covered.count(k), 1u) << "no frame case for command " << k;
        }
    }
}

// Compares each field's text with what the operator sees. The widths differ by command: the LCD
// write shows "0024" registers and "48" bytes, the clock write "0004" and "08". Values keep the
// typed text unchanged, such as " 0100" or "007", and values1 carries the relay state "01" or
// "00".
TEST(PlanCommand, RequestFieldsHoldTheTextsTheOperatorSees)
{
    using F = RequestFields;
    // `no` is an empty field; Ping-All shows every field empty, and the dump shows only its first
    // register.
    const std::optional<std::string> no;
    Press lcd = Lcd({1});
    const std::string typedInEditField = "abc";
    const struct {
        Press press;
        F fields;
    } kCases[] = {
        {P(0), F{"4", "1205", "2", no, no, no}},
        {P(1, "", true), F{"4", "1301", "6", no, no, no}},
        {P(28), F{"16", "1173", "2", "4", "00000000", no}},
        {Row4(38, 6), F{"16", "1603", "1", "2", "1500", no}},
        {P(42, " 0100"), F{"16", "1501", "1", "2", " 0100", no}},
        {P(48, "10"), F{"16", "1516", "2", "4", "10", "01"}},
        {P(49, ""), F{"16", "1516", "2", "4", "", "00"}},
        {P(59), F{no, "1800", no, no, no, no}},
        {P(60), F{}},
        {P(61), F{"16", "1529", "1", "2", "0", no}},
        {Row5(62, 5), F{"16", "1526", "1", "2", "5", no}},
        {P(70, "007"), F{"16", "1527", "1", "2", "007", no}},
        {lcd, F{"16", "1546", "0024", "48", "", no}},
        {P(79), F{"16", "1556", "0004", "08", no, no}},
    };
    for (const auto& c : kCases) {
        const RequestFields f = RequestOf(c.press).fields;
        const std::string at = "command " + std::to_string(c.press.command);
        EXPECT_EQ(f.function, c.fields.function) << at;
        EXPECT_EQ(f.firstRegister, c.fields.firstRegister) << at;
        EXPECT_EQ(f.registerCount, c.fields.registerCount) << at;
        EXPECT_EQ(f.bytes, c.fields.bytes) << at;
        EXPECT_EQ(f.values, c.fields.values) << at;
        EXPECT_EQ(f.values1, c.fields.values1) << at;
    }

    // Text typed in the hidden field under the window shows in txtValues, not in the frame.
    SendInputs inputs = InputsOf(lcd);
    inputs.lcdValuesText = typedInEditField;
    const CommandRequest request = RequestOf(inputs);
    EXPECT_EQ(request.fields.values, typedInEditField);
    EXPECT_EQ(request.frame, RequestOf(lcd).frame);
}

TEST(PlanCommand, EchoShowsTheFrameWritten)
{
    // Command 55 yields no frame here and 58 masks its echo, so neither can echo its frame
    // verbatim. Value "12" suits most writes, but command 40 accepts only 1, 2 or 4, hence "2".
    // row5 1 and one group tick keep the list and group commands from being refused.
    for (int k = 0; k < kCommandCount; ++k) {
        if (k == 55 || k == 58)
            continue;
        Press press = P(k, k == 40 ? "2" : "12");
        press.row5 = 1;
        press.groups = 1;
        const CommandRequest request = RequestOf(press);
        EXPECT_EQ(request.echo, SpacedHex(request.frame)) << "command " << k;
        EXPECT_TRUE(IsValidCrc(request.frame)) << "command " << k;
    }
}

// The SentRequest is what the reply is later decoded against. Ping-All is recorded at address 254,
// its broadcast-style FE byte, while all the others stay at 5.
TEST(PlanCommand, RecordKeepsWhatTheReplyIsDecodedBy)
{
    const struct {
        Press press;
        int kind;
        int function;
        int firstRegister;
        int count;
        bool multi;
        int address;
    } kCases[] = {
        {P(0), 1, 4, 1205, 2, false, 5},           {P(1, "", true), 1, 4, 1301, 6, true, 5},
        {P(2, "", true), 1, 4, 1303, 2, false, 5}, {P(21, "", true), 1, 4, 1033, 1, true, 5},
        {P(28), 3, 16, 1173, 2, false, 5},         {P(48, "10"), 4, 16, 1516, 2, false, 5},
        {P(59), 5, 4, 1800, 125, false, 5},        {P(60), 1, 4, 1, 2, false, 254},
        {Row5(62, 3), 2, 16, 1526, 1, false, 5},   {Lcd({3}), 6, 16, 1546, 24, false, 5},
        {P(79), 7, 16, 1556, 4, false, 5},
    };
    for (const auto& c : kCases) {
        // Every command here records itself as the Command step; a CT-ratio read would be a
        // different step.
        const SentRequest sent = RequestOf(c.press).sent;
        const std::string at = "command " + std::to_string(c.press.command);
        EXPECT_EQ(sent.step, RequestStep::Command) << at;
        EXPECT_EQ(sent.command, c.press.command) << at;
        EXPECT_EQ(sent.kind, c.kind) << at;
        EXPECT_EQ(sent.function, c.function) << at;
        EXPECT_EQ(sent.firstRegister, c.firstRegister) << at;
        EXPECT_EQ(sent.registerCount, c.count) << at;
        EXPECT_EQ(sent.multiRegister, c.multi) << at;
        EXPECT_EQ(sent.address, c.address) << at;
        // Only the Ping-All takes an answer from whichever meter gives it.
        EXPECT_EQ(sent.anyAddress, c.press.command == kPingAllCommand) << at;
    }
}

// Multi-register is ticked for every command. Only the listed single-quantity reads ask for it to
// be unticked afterwards.
TEST(PlanCommand, LineReadsUntickMultiRegisterReads)
{
    const std::set<int> unticking{2, 3, 6, 7, 9, 10, 12, 13, 16, 17, 19, 20, 24, 25, 34, 35};
    for (int k = 0; k < kCommandCount; ++k) {
        if (k == 55)
            continue;
        // Value "1", row5 0 and one group tick make every command plannable, so the flag alone is
        // tested.
        Press press = P(k, "1", true);
        press.row5 = 0;
        press.groups = 1;
        EXPECT_EQ(RequestOf(press).untickMultiRegister, unticking.count(k) == 1) << k;
    }
}

TEST(PlanCommand, CustomCallIsHandedOverAndRecordedAsAWrite)
{
    // The recorded count is one register plus two per group: 3 groups give 7 registers at 1544,
    // written with function 16.
    for (int groups : {1, 3, 6}) {
        const ExchangePlan plan = PlanOf(Groups(55, groups));
        ASSERT_FALSE(plan.refusal);
        ASSERT_TRUE(plan.command.customCall);
        const SentRequest& sent = plan.command.request.sent;
        EXPECT_EQ(sent.command, 55);
        EXPECT_EQ(sent.kind, 1);
        EXPECT_EQ(sent.function, 16);
        EXPECT_EQ(sent.firstRegister, 1544);
        EXPECT_EQ(sent.registerCount, 1 + 2 * groups);
        EXPECT_EQ(sent.address, 5);
    }
}

// Each case must be refused with its exact message and an empty step list. Divisor 0 means a real
// press would first need the CT-ratio read; a refused one must not queue even that.
TEST(PlanCommand, RefusalsSendNothing)
{
    Press items41 = Lcd(Range(1, 41));
    Press allItems = Lcd(Range(1, 53));
    Press badAddress = P(0);
    // 248 is one past the highest address the device-address message allows; "" and "5a" fail as
    // text.
    badAddress.address = "248";
    Press noAddress = P(28);
    noAddress.address = "";
    Press customBadAddress = Groups(55, 2);
    customBadAddress.address = "5a";
    // Messages are compared character for character, spelling and line breaks included, so they
    // must stay as written.
    const std::string period = "Only values of 1, 2 or 4 are acceptable";
    const std::string password = "The new password must be 1 to 8 digits";
    const std::string ratio = "Please enter a pulse ratio between 1 and 9999";
    const std::string relay1 = "Please enter the number of seconds (1 to 9999) for Relay 1 to ";
    const std::string relay2 = "Please enter the number of seconds (1 to 9999) for Relay 2 to ";
    const std::string modbusAddress = "Please enter a ModBus Address between 1 and 247";
    const std::string userData = "Please enter up to 8 digits of user data";
    const std::string delay = "Please enter delay in miliseconds, from 0 to 999";
    Press lcdClosed = Lcd({1, 2});
    lcdClosed.lcdWindowShown = false;
    const struct {
        Press press;
        std::string message;
    } kCases[] = {
        {P(40, "3"), period},
        {P(40, "0"), period},
        {P(40, "8"), period},
        {P(40, " "), period},
        {P(40, ""), period},
        {P(40, " 2"), period},
        {Groups(57, 0), "Please use the \"56 Read Custom Setup\" command first"},
        {Groups(55, 0), "Please check at least 1 value"},
        {Groups(55, 7), "Please only check up to 6"},
        {P(58, ""), password},
        {P(58, "1234abcd"), password},
        {P(58, "123456789"), password},
        {P(58, "12 34"), password},
        {P(58, "-1234"), password},
        {P(58, "1.5"), password},
        // Values that would go out as something the operator did not type.
        {P(42, "abc"), ratio},
        {P(42, ""), ratio},
        {P(42, "0"), ratio},
        {P(44, "000"), ratio},
        {P(46, "-1"), ratio},
        {P(46, "1.5"), ratio},
        {P(46, "12a"), ratio},
        {P(48, "-1"), relay1 + "remain ON\r\nLeave blank or use ZERO for Relay 1 to stay ON "
                               "indefinitely"},
        {P(49, "x"), relay1 + "remain OFF\r\nLeave blank or use ZERO for Relay 1 to stay OFF "
                              "indefinitely"},
        {P(51, "1e3"), relay2 + "remain ON\r\nLeave blank or use ZERO for Relay 2 to stay ON "
                                "indefinitely"},
        {P(52, "+5"), relay2 + "remain OFF\r\nLeave blank or use ZERO for Relay 2 to stay OFF "
                               "indefinitely"},
        {P(54, "300"), modbusAddress},
        {P(54, "248"), modbusAddress},
        {P(54, "0"), modbusAddress},
        {P(54, "000"), modbusAddress},
        {P(54, ""), modbusAddress},
        {P(54, "7a"), modbusAddress},
        {P(68, ""), userData},
        {P(68, " "), userData},
        {P(68, "1 2"), userData},
        {P(70, ""), delay},
        {P(70, "-5"), delay},
        {lcdClosed, "Please check up to 40 items"},
        {Row5(62, -1), "Please Choose a New Baud Rate"},
        {Row5(62, 8), "Please Choose a New Baud Rate"},
        {Row5(65, -1), "Please Choose to Enable or Disable the ModBus Password"},
        {Row5(65, 2), "Please Choose to Enable or Disable the ModBus Password"},
        {Row4(38, -1), "Please choose a CT Ratio"},
        {items41, "Please check up to 40 items"},
        {allItems, "Please check up to 40 items"},
        {badAddress, kDeviceAddressMessage},
        {noAddress, kDeviceAddressMessage},
        {customBadAddress, kDeviceAddressMessage},
    };
    for (const auto& c : kCases) {
        // Known at the press, before any frame of the exchange goes out: not even the CT-ratio
        // read of a meter whose divisor is unknown.
        const ExchangePlan plan = PlanExchange(InputsOf(c.press), 0, std::nullopt);
        ASSERT_TRUE(plan.refusal.has_value())
            << "command " << c.press.command << " \"" << c.press.value << "\" was not refused";
        EXPECT_EQ(plan.refusal->message, c.message) << "command " << c.press.command;
        EXPECT_TRUE(StepsOf(plan).empty()) << "command " << c.press.command;
    }
    // Accepted counterparts: period 4 and the clock write go through, so the refusals above come
    // from the values and not from the commands.
    EXPECT_FALSE(PlanOf(P(40, "4")).refusal.has_value());
    EXPECT_FALSE(PlanOf(P(79)).refusal.has_value());
    // The closed display-items window is shown with the message; no other refusal shows it.
    EXPECT_TRUE(PlanOf(lcdClosed).refusal->showLcdWindow);
    // Only the closed-window case asks for the display-items window; too many ticks in an open
    // window do not.
    EXPECT_FALSE(PlanOf(items41).refusal->showLcdWindow);
}

// 87654321 is 05 39 7F B1, and that is what goes out. The echo hides all four value bytes and both
// CRC bytes, since the CRC would give the value away, and the values field shows "**".
TEST(PlanCommand, NewPasswordNeverShowsInClear)
{
    const CommandRequest request = RequestOf(P(58, "87654321"));
    EXPECT_EQ(request.echo, "05 10 05 F2 00 02 04 ** ** ** ** ** **");
    EXPECT_EQ(request.fields.values, "**");
    EXPECT_EQ(SpacedHex(request.frame), WithCrc("05 10 05 F2 00 02 04 05 39 7F B1"));
}

// Command 61 waits 500 ms after sending while 63 does not; only the dump, 59, closes the dump
// window.
TEST(PlanCommand, ProtocolChangeWaitsAndDumpClosesItsWindow)
{
    EXPECT_EQ(RequestOf(P(61)).waitMs, 500);
    EXPECT_TRUE(RequestOf(P(59)).closeDumpWindow);
    EXPECT_EQ(RequestOf(P(63)).waitMs, 0);
    EXPECT_FALSE(RequestOf(P(56)).closeDumpWindow);
}

// The clock texts are two-digit year, month, day, weekday (Sunday 1), hour, minute and second. The
// frame's first byte comes from TextField8 cut to 8 bits, so "20" gives 14 and "256" gives 00. The
// next byte is the year within its century: 2026 gives 1A and 2100 gives 00.
TEST(PlanCommand, DateTimeTakesTheClockReadForThisSend)
{
    const struct {
        LocalDateTime now;
        std::string lead;  // TextField8
        std::array<std::string, 7> texts;
        std::string dateTimeBytes;
    } kCases[] = {
        // Thursday, Monday, Friday, Thursday, Sunday, Saturday: Sunday is 1.
        {{2026, 12, 10, 20, 10, 35},
         "",
         {"26", "12", "10", "5", "20", "10", "35"},
         "00 1A 0C 0A 05 14 0A 23"},
        {{2005, 3, 7, 0, 0, 0}, "", {"05", "3", "7", "2", "0", "0", "0"}, "00 05 03 07 02 00 00 00"},
        {{2100, 1, 1, 9, 8, 7}, "20", {"00", "1", "1", "6", "9", "8", "7"}, "14 00 01 01 06 09 08 07"},
        {{2026, 1, 1, 0, 0, 0}, "256", {"26", "1", "1", "5", "0", "0", "0"}, "00 1A 01 01 05 00 00 00"},
        {{2026, 12, 13, 23, 59, 59},
         "",
         {"26", "12", "13", "1", "23", "59", "59"},
         "00 1A 0C 0D 01 17 3B 3B"},
        {{2026, 12, 12, 0, 0, 0}, "", {"26", "12", "12", "7", "0", "0", "0"}, "00 1A 0C 0C 07 00 00 00"},
    };
    for (const auto& c : kCases) {
        SendInputs inputs = InputsOf(P(79));
        inputs.dateTimeLeadText = c.lead;
        // `now` is passed in, so the frame depends only on the clock read for this send.
        const CommandRequest request = RequestOf(inputs, c.now);
        ASSERT_TRUE(request.clockTexts.has_value());
        EXPECT_EQ(*request.clockTexts, c.texts) << c.now.year;
        EXPECT_EQ(SpacedHex(request.frame), WithCrc("05 10 06 14 00 04 08 " + c.dateTimeBytes))
            << c.now.year;
    }
}

// Covers leap days (2000-02-29, 2024-02-29) and century years. 1900 and 2100 are not leap years,
// so 2100-02-28, a Sunday, is followed directly by March 1st, a Monday.
TEST(DayOfWeek, SundayIsOne)
{
    const struct {
        int year, month, day, weekday;
    } kCases[] = {
        {2026, 12, 10, 5}, {2026, 12, 13, 1}, {2026, 12, 12, 7}, {2000, 1, 1, 7},
        {2000, 2, 29, 3},  {2000, 3, 1, 4},   {1900, 3, 1, 5},   {2024, 2, 29, 5},
        {2100, 2, 28, 1},  {2100, 3, 1, 2},   {2099, 12, 31, 5}, {2001, 1, 1, 2},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
}

// The confirmation must equal the first entry as text: a leading zero, a trailing blank or a
// shorter entry all count as different. Only command 58 asks for a second entry.
TEST(ConfirmationRefusal, TheSecondEntryMustMatchTheFirstExactly)
{
    const SendInputs inputs = InputsOf(P(58, "1234"));
    EXPECT_FALSE(ConfirmationRefusal(inputs, "1234").has_value());
    for (const char* again : {"1235", "", "01234", "1234 ", "123"})
        EXPECT_EQ(ConfirmationRefusal(inputs, again)->message, "The two passwords differ")
            << again;
    for (int k = 0; k < kCommandCount; ++k)
        EXPECT_EQ(ConfirmsValue(k), k == 58) << k;
}

// Lenient parsing is followed by a cut to the field width. "-2.9" truncates to -2, giving FFFE at
// 16 bits; "300" at 8 bits keeps 300 - 256 = 2C; "70000" at 16 bits keeps 70000 - 65536 = 1170.
// Text after the number is ignored ("12abc" is 12), and no number at all gives 0.
TEST(FieldNumber, LenientConversionCutToTheFieldWidth)
{
    const struct {
        const char* text;
        int bits;
        std::uint32_t number;
    } kCases[] = {
        {"0024", 16, 24},
        {"00000000", 32, 0},
        {"08", 8, 8},
        {"", 16, 0},
        {"abc", 16, 0},
        {"12abc", 16, 12},
        {"  7", 8, 7},
        {"2.9", 16, 2},
        {"-2.9", 16, 0xFFFE},
        {"300", 8, 0x2C},
        {"-1", 8, 0xFF},
        {"5.9", 8, 5},
        {"70000", 16, 0x1170},
        {"-1", 16, 0xFFFF},
        {"1e3", 16, 1000},
        {"3000000000", 8, 0},
        {"3000000001", 8, 0},
        {"2147483647", 16, 0xFFFF},
        {"-2147483648", 16, 0},
        {"-2147483649", 16, 0},
        {"4294967295", 32, 0xFFFFFFFF},
        {"-1", 32, 0xFFFFFFFF},
        {"99999999", 32, 0x05F5E0FF},
        {"4294967296", 32, 0},
        {"9.3e18", 32, 0},
        {"-9.3e18", 32, 0},
        {"&hFF", 8, 0xFF},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(FieldNumber(c.text, c.bits), c.number) << '"' << c.text << "\" " << c.bits;
}

// Kinds without a builder, negative ones included, give an empty frame. The frame takes its
// function byte from the fields as given, which is why a relay frame built from read-like fields
// still carries 04.
TEST(CommandFrame, KindsWithoutABuilderGiveNoFrame)
{
    RequestFields fields{"4", "1205", "2", "4", "1", "1"};
    for (int kind : {0, 5, 7, 8, -1})
        EXPECT_TRUE(CommandFrame(kind, 5, fields).frame.empty()) << kind;
    // A relay write carries the state before the seconds.
    fields.values = "10";
    fields.values1 = "01";
    EXPECT_EQ(SpacedHex(CommandFrame(4, 5, fields).frame),
              WithCrc("05 04 04 B5 00 02 04 00 01 00 0A"));
}

TEST(CommandTable, ProtectedCommandsAndPingAll)
{
    const std::set<int> protectedCommands{28, 30, 32, 38, 40, 42, 44, 46, 48, 49, 51, 52, 54,
                                          55, 58, 61, 62, 63, 65, 68, 70, 71, 75, 76, 77, 79};
    // Scanning from -1 to kCommandCount also checks that numbers outside the table are never
    // protected.
    for (int k = -1; k <= kCommandCount; ++k)
        EXPECT_EQ(IsProtectedCommand(k), protectedCommands.count(k) == 1) << k;
    EXPECT_EQ(kPingAllCommand, 60);
}

}  // namespace
}  // namespace zuv
