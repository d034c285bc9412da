#pragma once

#include "link/value_scale.h"

#include <array>
#include <cstddef>

namespace zuv {

// The operator's input that a command's request is made from (read at the press of "Send").
enum class CommandInput {
    None,
    ValueField,      // txtToSend1
    CtRatioChooser,  // PopupMenu4
    Chooser,         // PopupMenu5, refilled by the prompt
    GroupTicks,      // CheckBoxValues(1..8)
    LcdTicks,        // Window9's CheckBox1(1..53)
    Clock,           // the computer's local date and time
};

// What the few commands that compute or check do beyond their row.
enum class CommandSpecial {
    None,
    PingAll,       // every meter on the line, whatever the device address
    CtRatioValue,  // the chosen ratio is the value
    DemandPeriod,  // only "1", "2" or "4"
    CustomCall,    // handed over to the custom call
    CustomData,    // needs a custom setup (a ticked group)
    NewPassword,   // 1 to 8 digits, never shown
    DataDump,      // fixed read of the complete data dump
    ProtocolWait,  // the meter needs a pause before the protocol switch
    ChosenRow,     // the index of the chosen row is the value
    LcdItems,      // the ticked item numbers are the values
    DateTime,      // the clock is the value
};

// What a typed value must be before anything of its exchange goes out; blanks around it do not
// count. A value that passes goes out through the lenient conversion.
enum class ValueRule {
    Any,             // as typed
    Digits,          // digits only, not empty
    PositiveDigits,  // digits only, not 0
    DigitsOrBlank,   // digits only, or nothing at all
    DeviceAddress,   // a device address a meter can be reached at: 1 to 247
};

// The input prompt shown when a command is chosen.
struct CommandPrompt {
    int valueLimit = 0;                        // txtToSend1 shown with this character limit
    bool maskValue = false;                    // txtToSend1 shows dots, as the password field does
    const char* label = nullptr;               // lblStatus18 shown with this text
    std::array<const char*, 2> messages{};     // modal messages, in order
    std::array<const char*, 8> chooserRows{};  // PopupMenu5 refilled with these rows and shown
    bool ctRatioChooser = false;               // PopupMenu4 shown
    bool customGroups = false;                 // CheckBoxValues(1..8), lblStatus20, wide window
    bool lcdWindow = false;                    // the "LCD Display Items" window shown
};

// What a reply that answers its request shows in txtReceivedASCII, beside its hex text in
// txtReceived, or where else it goes.
enum class ReplyKind {
    None,            // nothing
    Count,           // the payload as a whole number
    Scaled,          // the payload divided by the form's scale
    PowerFactor,     // the payload's low 16 bits as signed hundredths, "-0.00"
    WriteAck,        // "Success!"
    Clock,           // "Date/Time:  " and the date and time, from fixed bytes
    Temperature,     // tenths of a degree Celsius, then the same in Fahrenheit
    FirmwareDigits,  // the payload's hex digits as they stand
    MeterNumber,     // the six bytes from the data's start, whatever the byte count says
    DataRecord,      // the complete data dump: a value into txtReceivedASCII, the dump window
    CustomSetup,     // handed to the custom call: its setup read back
    CustomData,      // handed to the custom call: its combined data
    PingAll,         // the answering address, also into txtDevID
};

// What one of the two reply readers does with a reply of a form.
struct ReaderPart {
    bool reads = true;           // false: it shows the reply's hex text alone
    const char* mask = nullptr;  // set on txtReceivedASCII before the text; nullptr: kept
};

// How the reply to a command is read: its kind, and what ReadData (driven by the serial data
// event) and Timer1_Action each make of it.
struct ReplyForm {
    ReplyKind kind = ReplyKind::None;
    Scale scale = Scale::One;  // of a Scaled value
    ReaderPart dataEvent{};
    ReaderPart timer{};
    bool thenAcknowledged = false;  // "Success!" then replaces the value; its mask stays
};

namespace forms {

using K = ReplyKind;
inline constexpr ReaderPart kNotRead{false};

inline constexpr ReplyForm kCount{K::Count, Scale::One, {true, "####"}, {}};
inline constexpr ReplyForm kEnergy{K::Scaled, Scale::CtRatio, {true, "0.00"}, {}};
inline constexpr ReplyForm kTenths{K::Scaled, Scale::Tenths, {true, "###.#"}, {true, "###.#"}};
inline constexpr ReplyForm kHundredths{K::Scaled, Scale::Hundredths, {true, "0.00"}, {}};
inline constexpr ReplyForm kResettableEnergy{
    K::Scaled, Scale::TenThousandths, {true, "0.0000"}, kNotRead};
inline constexpr ReplyForm kPowerFactor{K::PowerFactor};
inline constexpr ReplyForm kWriteAck{K::WriteAck};
// As designed, a pulse ratio's write echo is read as a count first, then acknowledged.
inline constexpr ReplyForm kCountThenAck{K::Count, Scale::One, {true, "####"}, {}, true};
inline constexpr ReplyForm kClock{K::Clock, Scale::One, {}, kNotRead};
inline constexpr ReplyForm kTemperature{K::Temperature, Scale::One, {true, ""}, kNotRead};
inline constexpr ReplyForm kFirmwareDigits{K::FirmwareDigits};
inline constexpr ReplyForm kMeterNumber{
    K::MeterNumber, Scale::One, {true, "#########00"}, {true, "#########00"}};
inline constexpr ReplyForm kDataRecord{K::DataRecord, Scale::One, {true, "####"}, {}};
inline constexpr ReplyForm kCustomSetup{K::CustomSetup};
inline constexpr ReplyForm kCustomData{K::CustomData};
inline constexpr ReplyForm kPingAll{K::PingAll};

// Blocks read with "Multi Register Reads*": the values one after another.
inline constexpr ReplyForm kCounts{K::Count};
inline constexpr ReplyForm kEnergies{K::Scaled, Scale::CtRatio};

}  // namespace forms

// One command: its catalogue row, its request, its prompt and how its reply is read. Texts are
// those written into the request fields; nullptr means the command does not write that field.
struct CommandRow {
    const char* text = nullptr;      // catalogue text without the number
    bool isProtected = false;        // unlocked by the password frame first
    int kind = 0;                    // CommandType: 1 read, 2 one-register write, 3 two-register
                                     // write, 4 relay write, 5 data dump, 6 LCD items, 7 date/time
    const char* function = nullptr;  // txtFunction
    const char* firstRegister = nullptr;  // txtMsg1stAddr
    const char* count = nullptr;          // txtNumReg
    const char* countMulti = nullptr;     // txtNumReg with "Multi Register Reads*" ticked
    const char* bytes = nullptr;          // txtBytes
    const char* value = nullptr;          // txtValues
    const char* state = nullptr;          // txtValues1
    CommandInput input = CommandInput::None;
    bool unticksMultiRegister = false;  // a second- or third-line read of a starred quantity
    CommandSpecial special = CommandSpecial::None;
    const CommandPrompt* prompt = nullptr;
    ValueRule valueRule = ValueRule::Any;
    const char* valueRefusal = nullptr;  // refusing the value; nullptr: the prompt's message
    ReplyForm reply{};
    ReplyForm multiReply{};  // a starred command's block, read with "Multi Register Reads*"
};

inline constexpr int kCommandCount = 81;

namespace prompts {

inline constexpr CommandPrompt kCtRatio{0, false, nullptr, {"Please choose a CT Ratio"}, {}, true};
inline constexpr CommandPrompt kDemandPeriod{
    1,
    false,
    "Enter Demand Period, 1, 2 or 4:",
    {"Please enter \"1\" for 15 min, \"2\" for 30 min, \"4\" for 60 minute"}};
inline constexpr CommandPrompt kPulseRatio{
    4, false, "Enter Pulse Ratio:", {"Please enter a pulse ratio between 1 and 9999"}};
inline constexpr const char* kRelay1OnHint =
    "Please enter the number of seconds (1 to 9999) for Relay 1 to remain ON\r\n"
    "Leave blank or use ZERO for Relay 1 to stay ON indefinitely";
inline constexpr const char* kRelay1OffHint =
    "Please enter the number of seconds (1 to 9999) for Relay 1 to remain OFF\r\n"
    "Leave blank or use ZERO for Relay 1 to stay OFF indefinitely";
// Relay 2's prompts show no message; a refused value gets relay 1's, worded for relay 2.
inline constexpr const char* kRelay2OnHint =
    "Please enter the number of seconds (1 to 9999) for Relay 2 to remain ON\r\n"
    "Leave blank or use ZERO for Relay 2 to stay ON indefinitely";
inline constexpr const char* kRelay2OffHint =
    "Please enter the number of seconds (1 to 9999) for Relay 2 to remain OFF\r\n"
    "Leave blank or use ZERO for Relay 2 to stay OFF indefinitely";

inline constexpr CommandPrompt kRelay1On{4, false, "Number of seconds ON:", {kRelay1OnHint}};
inline constexpr CommandPrompt kRelay1Off{4, false, "Number of seconds OFF:", {kRelay1OffHint}};
inline constexpr CommandPrompt kRelay2On{4, false, "Number of seconds ON:"};
inline constexpr CommandPrompt kRelay2Off{4, false, "Number of seconds OFF:"};
inline constexpr CommandPrompt kModbusAddress{
    3, false, "Enter New ModBus Address:", {"Please enter a ModBus Address between 1 and 247"}};
inline constexpr CommandPrompt kCustomCall{0, false, nullptr, {}, {}, false, true};
inline constexpr CommandPrompt kNewPassword{
    8,
    true,
    "Enter New Password:",
    {"Please enter an 8 digit password",
     "IMPORTANT!! Make careful note of this password change. Lost passwords can NOT be "
     "recovered!!!!"}};
inline constexpr CommandPrompt kBaudRate{0,
                                         false,
                                         "Choose a New Baud Rate",
                                         {"Please Choose a New Baud Rate"},
                                         {"300 baud", "600 baud", "1200 baud", "2400 baud",
                                          "4800 baud", "9600 baud", "19200 baud", "38400 baud"}};
inline constexpr CommandPrompt kModbusPassword{
    0,
    false,
    "Enable/Disable Modbus Password",
    {"Please Choose to Enable or Disable the ModBus Password"},
    {"Enabled", "Disabled"}};
inline constexpr CommandPrompt kUserData{
    8, false, "Enter User Data:", {"Please enter up to 8 digits of user data"}};
inline constexpr CommandPrompt kReplyDelay{
    3, false, "Enter Delay Miliseconds:", {"Please enter delay in miliseconds, from 0 to 999"}};
inline constexpr CommandPrompt kLcdItems{0,  false, nullptr, {"Please check up to 40 items"},
                                         {}, false, false,   true};

}  // namespace prompts

namespace detail {

using In = CommandInput;
using Sp = CommandSpecial;

// Reads of one quantity and zeroing writes share their shapes.
constexpr CommandRow Read(const char* text, const char* function, const char* first,
                          const char* count, const char* countMulti = nullptr)
{
    return {text, false, 1, function, first, count, countMulti};
}

constexpr CommandRow LineRead(const char* text, const char* first, const char* count)
{
    CommandRow row = Read(text, "4", first, count);
    row.unticksMultiRegister = true;
    return row;
}

constexpr CommandRow Zero(const char* text, const char* first)
{
    return {text, true, 3, "16", first, "2", nullptr, "4", "00000000"};
}

constexpr CommandRow Write(const char* text, int kind, const char* first, const char* count,
                           const char* bytes, const CommandPrompt* prompt,
                           ValueRule rule = ValueRule::Any, const char* state = nullptr,
                           const char* refusal = nullptr)
{
    return {text,    true,  kind,           "16",  first,    count,  nullptr, bytes,
            nullptr, state, In::ValueField, false, Sp::None, prompt, rule,    refusal};
}

constexpr CommandRow WithSpecial(CommandRow row, CommandInput input, CommandSpecial special,
                                 const CommandPrompt* prompt = nullptr)
{
    row.input = input;
    row.special = special;
    row.prompt = prompt;
    return row;
}

constexpr CommandRow WithReply(CommandRow row, ReplyForm reply, ReplyForm multiReply = {})
{
    row.reply = reply;
    row.multiReply = multiReply;
    return row;
}

}  // namespace detail

// The commands in catalogue order: row k is command k.
inline constexpr std::array<CommandRow, kCommandCount> kCommands{{
    detail::WithReply(detail::Read("Read Total kWh", "4", "1205", "2"), forms::kEnergy),
    detail::WithReply(detail::Read("Read Total kWh L1", "4", "1301", "2", "6"), forms::kEnergy,
                      forms::kEnergies),
    detail::WithReply(detail::LineRead("Read Total kWh L2", "1303", "2"), forms::kEnergy),
    detail::WithReply(detail::LineRead("Read Total kWh L3", "1305", "2"), forms::kEnergy),
    detail::WithReply(detail::Read("Read Total Watts", "4", "1009", "2", "8"), forms::kCount,
                      forms::kCounts),
    detail::WithReply(detail::Read("Read Total Watts L1", "4", "1011", "2", "6"), forms::kCount,
                      forms::kCounts),
    detail::WithReply(detail::LineRead("Read Total Watts L2", "1013", "2"), forms::kCount),
    detail::WithReply(detail::LineRead("Read Total Watts L3", "1015", "2"), forms::kCount),
    detail::WithReply(detail::Read("Read Current L1", "4", "1163", "2", "6"), forms::kTenths,
                      forms::kTenths),
    detail::WithReply(detail::LineRead("Read Current L2", "1165", "2"), forms::kTenths),
    detail::WithReply(detail::LineRead("Read Current L3", "1167", "2"), forms::kTenths),
    detail::WithReply(detail::Read("Read Voltage L1", "4", "1214", "1", "3"), forms::kTenths,
                      forms::kTenths),
    detail::WithReply(detail::LineRead("Read Voltage L2", "1215", "1"), forms::kTenths),
    detail::WithReply(detail::LineRead("Read Voltage L3", "1216", "1"), forms::kTenths),
    detail::WithReply(detail::Read("Read Reverse kWh Total", "4", "1315", "2", "8"), forms::kEnergy,
                      forms::kEnergies),
    detail::WithReply(detail::Read("Read Reverse kWh L1", "4", "1317", "2", "6"), forms::kEnergy,
                      forms::kEnergies),
    detail::WithReply(detail::LineRead("Read Reverse kWh L2", "1319", "2"), forms::kEnergy),
    detail::WithReply(detail::LineRead("Read Reverse kWh L3", "1321", "2"), forms::kEnergy),
    // Its block is read as power factors by its registers, whatever the form says.
    detail::WithReply(detail::Read("Read Power Factor L1", "4", "1340", "1", "3"),
                      forms::kPowerFactor, forms::kCounts),
    detail::WithReply(detail::LineRead("Read Power Factor L2", "1341", "1"), forms::kPowerFactor),
    detail::WithReply(detail::LineRead("Read Power Factor L3", "1342", "1"), forms::kPowerFactor),
    detail::WithReply(detail::Read("Read Frequency", "4", "1033", "1"), forms::kHundredths),
    detail::WithReply(detail::Read("Read VAR ABC", "4", "1147", "2", "8"), forms::kCount,
                      forms::kCounts),
    detail::WithReply(detail::Read("Read VAR A", "4", "1149", "2", "6"), forms::kCount,
                      forms::kCounts),
    detail::WithReply(detail::LineRead("Read VAR B", "1151", "2"), forms::kCount),
    detail::WithReply(detail::LineRead("Read VAR C", "1153", "2"), forms::kCount),
    detail::WithReply(detail::Read("Read Total Reactive kWh", "4", "1323", "2"), forms::kEnergy),
    detail::WithReply(detail::Read("Read Max Demand", "3", "1173", "2"), forms::kTenths),
    detail::WithReply(detail::Zero("Zero Max Demand", "1173"), forms::kWriteAck),
    detail::WithReply(detail::Read("Read Resettable kWh", "3", "1201", "2"),
                      forms::kResettableEnergy),
    detail::WithReply(detail::Zero("Zero Resettable kWh", "1201"), forms::kWriteAck),
    detail::WithReply(detail::Read("Read Resettable Reverse kWh", "3", "1313", "2"),
                      forms::kEnergy),
    detail::WithReply(detail::Zero("Zero Resettable Reverse kWh", "1313"), forms::kWriteAck),
    detail::WithReply(detail::Read("Read Pulse Input 1", "4", "1504", "2", "6"), forms::kCount,
                      forms::kCounts),
    detail::WithReply(detail::LineRead("Read Pulse Input 2", "1506", "2"), forms::kCount),
    detail::WithReply(detail::LineRead("Read Pulse Input 3", "1508", "2"), forms::kCount),
    detail::WithReply(detail::Read("Read Pulse Inputs State", "4", "1500", "1"), forms::kCount),
    detail::WithReply(detail::Read("Read CT Ratio", "3", "1603", "1"), forms::kCount),
    detail::WithReply(detail::WithSpecial(
                          {"Write CT Ratio", true, 2, "16", "1603", "1", nullptr, "2"},
                          detail::In::CtRatioChooser, detail::Sp::CtRatioValue, &prompts::kCtRatio),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Max Demand Period", "3", "1610", "1"), forms::kCount),
    detail::WithReply(
        detail::WithSpecial(detail::Write("Write Max Demand Period", 2, "1610", "1", "2", nullptr),
                            detail::In::ValueField, detail::Sp::DemandPeriod,
                            &prompts::kDemandPeriod),
        forms::kWriteAck),
    detail::WithReply(detail::Read("Read Pulse Input 1 Ratio", "3", "1501", "1"), forms::kCount),
    detail::WithReply(detail::Write("Write Pulse Input 1 Ratio", 2, "1501", "1", "2",
                                    &prompts::kPulseRatio, ValueRule::PositiveDigits),
                      forms::kCountThenAck),
    detail::WithReply(detail::Read("Read Pulse Input 2 Ratio", "3", "1502", "1"), forms::kCount),
    detail::WithReply(detail::Write("Write Pulse Input 2 Ratio", 2, "1502", "1", "2",
                                    &prompts::kPulseRatio, ValueRule::PositiveDigits),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Pulse Input 3 Ratio", "3", "1503", "1"), forms::kCount),
    detail::WithReply(detail::Write("Write Pulse Input 3 Ratio", 2, "1503", "1", "2",
                                    &prompts::kPulseRatio, ValueRule::PositiveDigits),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Relay 1 State", "3", "1516", "1"), forms::kCount),
    detail::WithReply(detail::Write("Write Relay 1 ON", 4, "1516", "2", "4", &prompts::kRelay1On,
                                    ValueRule::DigitsOrBlank, "01"),
                      forms::kWriteAck),
    detail::WithReply(detail::Write("Write Relay 1 OFF", 4, "1516", "2", "4", &prompts::kRelay1Off,
                                    ValueRule::DigitsOrBlank, "00"),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Relay 2 State", "3", "1518", "1"), forms::kCount),
    detail::WithReply(detail::Write("Write Relay 2 ON", 4, "1518", "2", "4", &prompts::kRelay2On,
                                    ValueRule::DigitsOrBlank, "01", prompts::kRelay2OnHint),
                      forms::kWriteAck),
    detail::WithReply(detail::Write("Write Relay 2 OFF", 4, "1518", "2", "4", &prompts::kRelay2Off,
                                    ValueRule::DigitsOrBlank, "00", prompts::kRelay2OffHint),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read ZUV Address", "4", "1530", "3"), forms::kMeterNumber),
    detail::WithReply(detail::Write("Write ModBus Address", 2, "1652", "1", "2",
                                    &prompts::kModbusAddress, ValueRule::DeviceAddress),
                      forms::kWriteAck),
    // The custom call writes no request field; its request is recorded as a write to 1544.
    detail::WithReply(detail::WithSpecial({"Setup Custom Call", true, 1}, detail::In::GroupTicks,
                                          detail::Sp::CustomCall, &prompts::kCustomCall),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Custom Setup", "3", "1544", "12"), forms::kCustomSetup),
    detail::WithReply(detail::WithSpecial(detail::Read("Read Custom Data", "4", "1544", "250"),
                                          detail::In::GroupTicks, detail::Sp::CustomData),
                      forms::kCustomData),
    detail::WithReply(detail::WithSpecial(
                          detail::Write("Write New Password", 3, "1522", "2", "4", nullptr),
                          detail::In::ValueField, detail::Sp::NewPassword, &prompts::kNewPassword),
                      forms::kWriteAck),
    detail::WithReply(detail::WithSpecial({"Read Complete Data Dump", false, 5, nullptr, "1800"},
                                          detail::In::None, detail::Sp::DataDump),
                      forms::kDataRecord),
    detail::WithReply(
        detail::WithSpecial({"ModBus Ping-All", false, 1}, detail::In::None, detail::Sp::PingAll),
        forms::kPingAll),
    detail::WithReply(detail::WithSpecial(
                          {"Change to ZUV Protocol", true, 2, "16", "1529", "1", nullptr, "2", "0"},
                          detail::In::None, detail::Sp::ProtocolWait),
                      forms::kWriteAck),
    detail::WithReply(
        detail::WithSpecial({"Set Baud Rate", true, 2, "16", "1526", "1", nullptr, "2"},
                            detail::In::Chooser, detail::Sp::ChosenRow, &prompts::kBaudRate),
        forms::kWriteAck),
    detail::WithReply({"Warm Reset", true, 2, "16", "1534", "1", nullptr, "2", "0"},
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read ModBus Password Enabled", "3", "1528", "1"),
                      forms::kCount),
    detail::WithReply(
        detail::WithSpecial(
            {"Enable/Disable ModBus Password", true, 2, "16", "1528", "1", nullptr, "2"},
            detail::In::Chooser, detail::Sp::ChosenRow, &prompts::kModbusPassword),
        forms::kWriteAck),
    detail::WithReply(detail::Read("Read Firmware version", "4", "1708", "1"),
                      forms::kFirmwareDigits),
    detail::WithReply(detail::Read("Read User Data", "3", "1540", "2"), forms::kCount),
    detail::WithReply(detail::Write("Write User Data", 3, "1540", "2", "4", &prompts::kUserData,
                                    ValueRule::Digits),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Reply Delay Time", "3", "1527", "1"), forms::kCount),
    detail::WithReply(detail::Write("Write Reply Delay Time", 2, "1527", "1", "2",
                                    &prompts::kReplyDelay, ValueRule::Digits),
                      forms::kWriteAck),
    detail::WithReply(
        detail::WithSpecial({"Set LCD Display Items", true, 6, "16", "1546", "0024", nullptr, "48"},
                            detail::In::LcdTicks, detail::Sp::LcdItems, &prompts::kLcdItems),
        forms::kWriteAck),
    detail::WithReply(detail::Read("Read L1 Resettable kwh", "3", "1550", "2"),
                      forms::kResettableEnergy),
    detail::WithReply(detail::Read("Read L2 Resettable kwh", "3", "1552", "2"),
                      forms::kResettableEnergy),
    detail::WithReply(detail::Read("Read L3 Resettable kwh", "3", "1554", "2"),
                      forms::kResettableEnergy),
    detail::WithReply(detail::Zero("Zero L1 Resettable kWh", "1550"), forms::kWriteAck),
    detail::WithReply(detail::Zero("Zero L2 Resettable kWh", "1552"), forms::kWriteAck),
    detail::WithReply(detail::Zero("Zero L3 Resettable kWh", "1554"), forms::kWriteAck),
    detail::WithReply(detail::Read("Read Date/Time", "3", "1556", "4"), forms::kClock),
    detail::WithReply(detail::WithSpecial({"Set Date/Time to Computer Time", true, 7, "16", "1556",
                                           "0004", nullptr, "08"},
                                          detail::In::Clock, detail::Sp::DateTime),
                      forms::kWriteAck),
    detail::WithReply(detail::Read("Read Temperature", "4", "1548", "1"), forms::kTemperature),
}};

// The command's row, or nullptr for a number outside the catalogue.
constexpr const CommandRow* FindCommand(int command)
{
    return command >= 0 && command < kCommandCount ? &kCommands[static_cast<std::size_t>(command)]
                                                   : nullptr;
}

// A starred command honours "Multi Register Reads*".
constexpr bool IsStarredCommand(int command)
{
    const CommandRow* row = FindCommand(command);
    return row != nullptr && row->countMulti != nullptr;
}

inline constexpr ReplyForm kNoReplyForm{};

// How the reply to `command` is read without "Multi Register Reads*" (a number outside the
// catalogue: nothing beside its hex text).
constexpr const ReplyForm& ReplyOf(int command)
{
    const CommandRow* row = FindCommand(command);
    return row != nullptr ? row->reply : kNoReplyForm;
}

// Every command's reply is read somehow, and exactly the starred ones read a block.
constexpr bool EveryReplyHasItsForms()
{
    for (const CommandRow& row : kCommands) {
        if (row.reply.kind == ReplyKind::None ||
            (row.countMulti != nullptr) != (row.multiReply.kind != ReplyKind::None))
            return false;
    }
    return true;
}
static_assert(EveryReplyHasItsForms());

constexpr int FindPingAllCommand()
{
    for (int k = 0; k < kCommandCount; ++k)
        if (kCommands[static_cast<std::size_t>(k)].special == CommandSpecial::PingAll)
            return k;
    return -1;
}

}  // namespace zuv
