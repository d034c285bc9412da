#pragma once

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

// One command: its catalogue row, its request and its prompt. Texts are those written into
// the request fields; nullptr means the command does not write that field.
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
    return {text,  true,  kind,           "16",  first,    count,  nullptr, bytes,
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

}  // namespace detail

// The commands in catalogue order: row k is command k.
inline constexpr std::array<CommandRow, kCommandCount> kCommands{{
    detail::Read("Read Total kWh", "4", "1205", "2"),
    detail::Read("Read Total kWh L1", "4", "1301", "2", "6"),
    detail::LineRead("Read Total kWh L2", "1303", "2"),
    detail::LineRead("Read Total kWh L3", "1305", "2"),
    detail::Read("Read Total Watts", "4", "1009", "2", "8"),
    detail::Read("Read Total Watts L1", "4", "1011", "2", "6"),
    detail::LineRead("Read Total Watts L2", "1013", "2"),
    detail::LineRead("Read Total Watts L3", "1015", "2"),
    detail::Read("Read Current L1", "4", "1163", "2", "6"),
    detail::LineRead("Read Current L2", "1165", "2"),
    detail::LineRead("Read Current L3", "1167", "2"),
    detail::Read("Read Voltage L1", "4", "1214", "1", "3"),
    detail::LineRead("Read Voltage L2", "1215", "1"),
    detail::LineRead("Read Voltage L3", "1216", "1"),
    detail::Read("Read Reverse kWh Total", "4", "1315", "2", "8"),
    detail::Read("Read Reverse kWh L1", "4", "1317", "2", "6"),
    detail::LineRead("Read Reverse kWh L2", "1319", "2"),
    detail::LineRead("Read Reverse kWh L3", "1321", "2"),
    detail::Read("Read Power Factor L1", "4", "1340", "1", "3"),
    detail::LineRead("Read Power Factor L2", "1341", "1"),
    detail::LineRead("Read Power Factor L3", "1342", "1"),
    detail::Read("Read Frequency", "4", "1033", "1"),
    detail::Read("Read VAR ABC", "4", "1147", "2", "8"),
    detail::Read("Read VAR A", "4", "1149", "2", "6"),
    detail::LineRead("Read VAR B", "1151", "2"),
    detail::LineRead("Read VAR C", "1153", "2"),
    detail::Read("Read Total Reactive kWh", "4", "1323", "2"),
    detail::Read("Read Max Demand", "3", "1173", "2"),
    detail::Zero("Zero Max Demand", "1173"),
    detail::Read("Read Resettable kWh", "3", "1201", "2"),
    detail::Zero("Zero Resettable kWh", "1201"),
    detail::Read("Read Resettable Reverse kWh", "3", "1313", "2"),
    detail::Zero("Zero Resettable Reverse kWh", "1313"),
    detail::Read("Read Pulse Input 1", "4", "1504", "2", "6"),
    detail::LineRead("Read Pulse Input 2", "1506", "2"),
    detail::LineRead("Read Pulse Input 3", "1508", "2"),
    detail::Read("Read Pulse Inputs State", "4", "1500", "1"),
    detail::Read("Read CT Ratio", "3", "1603", "1"),
    detail::WithSpecial({"Write CT Ratio", true, 2, "16", "1603", "1", nullptr, "2"},
                        detail::In::CtRatioChooser, detail::Sp::CtRatioValue, &prompts::kCtRatio),
    detail::Read("Read Max Demand Period", "3", "1610", "1"),
    detail::WithSpecial(detail::Write("Write Max Demand Period", 2, "1610", "1", "2", nullptr),
                        detail::In::ValueField, detail::Sp::DemandPeriod, &prompts::kDemandPeriod),
    detail::Read("Read Pulse Input 1 Ratio", "3", "1501", "1"),
    detail::Write("Write Pulse Input 1 Ratio", 2, "1501", "1", "2", &prompts::kPulseRatio,
                  ValueRule::PositiveDigits),
    detail::Read("Read Pulse Input 2 Ratio", "3", "1502", "1"),
    detail::Write("Write Pulse Input 2 Ratio", 2, "1502", "1", "2", &prompts::kPulseRatio,
                  ValueRule::PositiveDigits),
    detail::Read("Read Pulse Input 3 Ratio", "3", "1503", "1"),
    detail::Write("Write Pulse Input 3 Ratio", 2, "1503", "1", "2", &prompts::kPulseRatio,
                  ValueRule::PositiveDigits),
    detail::Read("Read Relay 1 State", "3", "1516", "1"),
    detail::Write("Write Relay 1 ON", 4, "1516", "2", "4", &prompts::kRelay1On,
                  ValueRule::DigitsOrBlank, "01"),
    detail::Write("Write Relay 1 OFF", 4, "1516", "2", "4", &prompts::kRelay1Off,
                  ValueRule::DigitsOrBlank, "00"),
    detail::Read("Read Relay 2 State", "3", "1518", "1"),
    detail::Write("Write Relay 2 ON", 4, "1518", "2", "4", &prompts::kRelay2On,
                  ValueRule::DigitsOrBlank, "01", prompts::kRelay2OnHint),
    detail::Write("Write Relay 2 OFF", 4, "1518", "2", "4", &prompts::kRelay2Off,
                  ValueRule::DigitsOrBlank, "00", prompts::kRelay2OffHint),
    detail::Read("Read ZUV Address", "4", "1530", "3"),
    detail::Write("Write ModBus Address", 2, "1652", "1", "2", &prompts::kModbusAddress,
                  ValueRule::DeviceAddress),
    // The custom call writes no request field; its request is recorded as a write to 1544.
    detail::WithSpecial({"Setup Custom Call", true, 1}, detail::In::GroupTicks,
                        detail::Sp::CustomCall, &prompts::kCustomCall),
    detail::Read("Read Custom Setup", "3", "1544", "12"),
    detail::WithSpecial(detail::Read("Read Custom Data", "4", "1544", "250"),
                        detail::In::GroupTicks, detail::Sp::CustomData),
    detail::WithSpecial(detail::Write("Write New Password", 3, "1522", "2", "4", nullptr),
                        detail::In::ValueField, detail::Sp::NewPassword, &prompts::kNewPassword),
    detail::WithSpecial({"Read Complete Data Dump", false, 5, nullptr, "1800"}, detail::In::None,
                        detail::Sp::DataDump),
    detail::WithSpecial({"ModBus Ping-All", false, 1}, detail::In::None, detail::Sp::PingAll),
    detail::WithSpecial({"Change to ZUV Protocol", true, 2, "16", "1529", "1", nullptr, "2", "0"},
                        detail::In::None, detail::Sp::ProtocolWait),
    detail::WithSpecial({"Set Baud Rate", true, 2, "16", "1526", "1", nullptr, "2"},
                        detail::In::Chooser, detail::Sp::ChosenRow, &prompts::kBaudRate),
    {"Warm Reset", true, 2, "16", "1534", "1", nullptr, "2", "0"},
    detail::Read("Read ModBus Password Enabled", "3", "1528", "1"),
    detail::WithSpecial(
        {"Enable/Disable ModBus Password", true, 2, "16", "1528", "1", nullptr, "2"},
        detail::In::Chooser, detail::Sp::ChosenRow, &prompts::kModbusPassword),
    detail::Read("Read Firmware version", "4", "1708", "1"),
    detail::Read("Read User Data", "3", "1540", "2"),
    detail::Write("Write User Data", 3, "1540", "2", "4", &prompts::kUserData, ValueRule::Digits),
    detail::Read("Read Reply Delay Time", "3", "1527", "1"),
    detail::Write("Write Reply Delay Time", 2, "1527", "1", "2", &prompts::kReplyDelay,
                  ValueRule::Digits),
    detail::WithSpecial({"Set LCD Display Items", true, 6, "16", "1546", "0024", nullptr, "48"},
                        detail::In::LcdTicks, detail::Sp::LcdItems, &prompts::kLcdItems),
    detail::Read("Read L1 Resettable kwh", "3", "1550", "2"),
    detail::Read("Read L2 Resettable kwh", "3", "1552", "2"),
    detail::Read("Read L3 Resettable kwh", "3", "1554", "2"),
    detail::Zero("Zero L1 Resettable kWh", "1550"),
    detail::Zero("Zero L2 Resettable kWh", "1552"),
    detail::Zero("Zero L3 Resettable kWh", "1554"),
    detail::Read("Read Date/Time", "3", "1556", "4"),
    detail::WithSpecial(
        {"Set Date/Time to Computer Time", true, 7, "16", "1556", "0004", nullptr, "08"},
        detail::In::Clock, detail::Sp::DateTime),
    detail::Read("Read Temperature", "4", "1548", "1"),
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

constexpr int FindPingAllCommand()
{
    for (int k = 0; k < kCommandCount; ++k)
        if (kCommands[static_cast<std::size_t>(k)].special == CommandSpecial::PingAll)
            return k;
    return -1;
}

}  // namespace zuv
