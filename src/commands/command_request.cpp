/*
 * Turns the operator's inputs for one command into a planned request. The command row is looked
 * up, the typed value is checked, the row's fixed field texts are copied, and then the row's
 * special case may refuse, change or replace the request. The frame is built from a copy of the
 * fields in which the real new password replaces the shown mask, and the echo is masked again
 * afterwards. Date and time commands keep an unstamped frame, which RequestAt fills with the clock
 * at send time.
 */
#include "commands/command_request.h"

#include "commands/command_table.h"
#include "commands/ping_all.h"
#include "commands/protected_commands.h"
#include "commands/value_rule.h"
#include "customcall/groups.h"
#include "customcall/setup_write.h"
#include "link/password.h"
#include "link/waits.h"
#include "text/numtext.h"

#include <algorithm>

namespace zuv {
namespace {

// Indexed by the chosen row of PopupMenu4, whose nine rows are in the same order: row 2 gives
// "400".
constexpr std::array<const char*, 9> kCtRatioValues{"100",  "200",  "400",  "600", "800",
                                                    "1000", "1500", "3000", "5000"};
constexpr int kMostLcdItems = 40;
constexpr const char* kDemandPeriods[] = {"1", "2", "4"};
constexpr const char* kDemandPeriodMessage = "Only values of 1, 2 or 4 are acceptable";
constexpr const char* kCustomSetupFirstMessage =
    "Please use the \"56 Read Custom Setup\" command first";
constexpr const char* kNewPasswordMessage = "The new password must be 1 to 8 digits";
// Stands for the new password in txtValues, as it does in the request echo.
constexpr const char* kHidden = "**";

// A missing row entry becomes an empty optional, not an empty string.
std::optional<std::string> Text(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// Accepts one to eight ASCII digits: "" and "123456789" are refused.
bool IsPasswordText(const std::string& text)
{
    return !text.empty() && text.size() <= 8 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Year, month, day, day of week, hour, minute, second, with the year cut to its last two digits.
std::array<std::string, 7> ClockTexts(const LocalDateTime& now)
{
    return {YearText(now.year),
            std::to_string(now.month),
            std::to_string(now.day),
            std::to_string(DayOfWeek(now.year, now.month, now.day)),
            std::to_string(now.hour),
            std::to_string(now.minute),
            std::to_string(now.second)};
}

}  // namespace

// Returns 1 for Sunday through 7 for Saturday.
int DayOfWeek(int year, int month, int day)
{
    // Days since 1 March of year 0, so that the leap day ends a year; 1 March 2000 was a
    // Wednesday.
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    // (153 * m + 2) / 5 counts the days from 1 March to the start of month m. For January, m is 10
    // and gives 306. For 1 March 2000 the total is 730485, which gives (0 + 3) % 7 + 1 = 4,
    // Wednesday.
    const long days = 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
    const long since2000 = days - 730485L;  // 1 March 2000
    // The double modulo keeps earlier dates non-negative. For 1 January 2000, since2000 is -60,
    // and -60 % 7 is -4 in C++, giving 3 and the result 7, Saturday.
    const long fromWednesday = ((since2000 % 7) + 7) % 7;
    return static_cast<int>((fromWednesday + 3) % 7) + 1;
}

bool ConfirmsValue(int command)
{
    const CommandRow* row = FindCommand(command);
    return row != nullptr && row->special == CommandSpecial::NewPassword;
}

std::optional<SendRefusal> ConfirmationRefusal(const SendInputs& inputs,
                                               const std::string& typedAgain)
{
    // An exact string match; surrounding spaces count.
    if (typedAgain == inputs.valueText)
        return std::nullopt;
    return SendRefusal{kPasswordsDifferText};
}

std::string YearText(int year)
{
    const std::string digits = std::to_string(year);
    // 2024 gives "24", but 5 stays "5" with no padding.
    return digits.size() > 2 ? digits.substr(digits.size() - 2) : digits;
}

PlannedCommand PingAllCommand(const SendInputs& inputs)
{
    ModbusPoll frame = PingAllRequest();
    PlannedCommand planned;  // writes no request field
    StepRequest& step = planned.request;
    step = StepOf(frame);
    planned.request.sent.command = inputs.command;
    // The kind comes from the ping-all row, whatever inputs.command is.
    planned.request.sent.kind = FindCommand(kPingAllCommand)->kind;
    planned.request.sent.multiRegister = inputs.multiRegister;
    // Every meter on the line answers it, each at its own address.
    planned.request.sent.anyAddress = true;
    return planned;
}

CommandRequest RequestAt(const PlannedCommand& command, const LocalDateTime& now)
{
    // Only clock commands change here; any other request is returned as planned.
    CommandRequest request = command.request;
    if (command.clockFrame) {
        request.clockTexts = ClockTexts(now);
        request.frame = StampClock(*command.clockFrame, *request.clockTexts);
        // The echo is rebuilt because the stamped frame differs from the planned one.
        request.echo = SpacedHex(request.frame);
    }
    return request;
}

CommandPlan PlanCommand(const SendInputs& inputs, std::uint8_t address)
{
    const CommandRow* row = FindCommand(inputs.command);
    // An unknown command is refused with no message.
    if (row == nullptr)
        return SendRefusal{};
    if (row->special == CommandSpecial::PingAll)
        return PingAllCommand(inputs);

    // The value rule is applied before any special case, so every special case sees an accepted
    // value.
    if (!ValueAccepted(row->valueRule, inputs.valueText))
        return SendRefusal{ValueRefusalText(*row)};

    // The multi-register count is used only when the row has one and the box is ticked.
    const bool multi = row->countMulti != nullptr && inputs.multiRegister;
    PlannedCommand planned;
    CommandRequest& request = planned.request;
    request.untickMultiRegister = row->unticksMultiRegister;
    RequestFields& fields = request.fields;
    fields.function = Text(row->function);
    fields.firstRegister = Text(row->firstRegister);
    fields.registerCount = Text(multi ? row->countMulti : row->count);
    fields.bytes = Text(row->bytes);
    fields.values = row->input == CommandInput::ValueField ? inputs.valueText : Text(row->value);
    fields.values1 = Text(row->state);

    // The new password goes into the frame but into no field.
    std::optional<std::string> secret;
    Bytes lcdCodes;
    // The prompt's first message, or empty text when the row has no prompt.
    const char* refusalOfPrompt = row->prompt != nullptr ? row->prompt->messages[0] : "";

    switch (row->special) {
        case CommandSpecial::None:
        case CommandSpecial::PingAll:
            break;
        case CommandSpecial::CustomCall: {
            // Custom call writes the setup instead, so the fields filled above are dropped.
            CustomSetupWrite write = SetupCustomCall(inputs.groupTicks, address);
            if (write.refusal)
                return SendRefusal{std::move(*write.refusal)};
            PlannedCommand handOver;
            StepRequest& step = handOver.request;
            step = write;
            step.sent.command = inputs.command;
            handOver.customCall = true;
            return handOver;
        }
        case CommandSpecial::CtRatioValue:
            if (inputs.row4 < 0 || inputs.row4 >= static_cast<int>(kCtRatioValues.size()))
                return SendRefusal{refusalOfPrompt};
            fields.values = kCtRatioValues[static_cast<std::size_t>(inputs.row4)];
            request.forgetsCtRatio = true;
            break;
        case CommandSpecial::DemandPeriod:
            // Compared as text: "1", "2" and "4" pass, while "01" is refused.
            if (std::none_of(std::begin(kDemandPeriods), std::end(kDemandPeriods),
                             [&](const char* p) { return inputs.valueText == p; }))
                return SendRefusal{kDemandPeriodMessage};
            break;
        case CommandSpecial::CustomData:
            if (CountSet(inputs.groupTicks) == 0)
                return SendRefusal{kCustomSetupFirstMessage};
            break;
        case CommandSpecial::NewPassword:
            if (!IsPasswordText(inputs.valueText))
                return SendRefusal{kNewPasswordMessage};
            // Only the frame carries the real password; the fields show the mask.
            secret = inputs.valueText;
            fields.values = kHidden;
            break;
        case CommandSpecial::DataDump:
            request.closeDumpWindow = true;
            break;
        case CommandSpecial::ProtocolWait:
            request.waitMs = kProtocolSwitchWaitMs;
            break;
        case CommandSpecial::ChosenRow: {
            int rows = 0;
            // Rows run to the first null entry or to the end of the array.
            while (rows < static_cast<int>(row->prompt->chooserRows.size()) &&
                   row->prompt->chooserRows[static_cast<std::size_t>(rows)] != nullptr)
                ++rows;
            if (inputs.row5 < 0 || inputs.row5 >= rows)
                return SendRefusal{refusalOfPrompt};
            // The row index is sent as decimal text, so row 3 becomes "3".
            fields.values = std::to_string(inputs.row5);
            break;
        }
        case CommandSpecial::LcdItems: {
            // No window, no ticks to go by: sending would wipe the meter's list.
            if (!inputs.lcdWindowShown)
                return SendRefusal{refusalOfPrompt, true};
            // Codes are 1-based: ticks at positions 0 and 3 give codes 1 and 4.
            for (std::size_t i = 0; i < inputs.lcdTicks.size(); ++i)
                if (inputs.lcdTicks[i])
                    lcdCodes.push_back(static_cast<std::uint8_t>(i + 1));
            // Up to 40 codes are allowed; a 41st refuses the send.
            if (lcdCodes.size() > kMostLcdItems)
                return SendRefusal{refusalOfPrompt};
            fields.values = inputs.lcdValuesText;
            break;
        }
        case CommandSpecial::DateTime:
            // Built here without a time; RequestAt stamps the clock when the request is sent.
            planned.clockFrame = DateTimeFrame(address, fields, inputs.dateTimeLeadText);
            break;
    }
    // The fields keep the mask for display, while this copy carries the secret into the frame.
    RequestFields framed = fields;
    if (secret)
        framed.values = secret;

    StepRequest& step = request;
    if (planned.clockFrame)
        step.sent = RecordOf(*planned.clockFrame);
    else if (row->special == CommandSpecial::DataDump)
        step = DumpFrame(address, *fields.firstRegister);
    else
        step = CommandFrame(row->kind, address, framed, lcdCodes);
    // The echo is derived from the frame, which holds the real password, so it must be masked
    // again.
    if (secret)
        request.echo = MaskedPasswordEcho(request.frame);
    request.sent.command = inputs.command;
    request.sent.kind = row->kind;
    // A row that unticks the box records false even when the operator ticked it.
    request.sent.multiRegister = !row->unticksMultiRegister && inputs.multiRegister;
    return planned;
}

}  // namespace zuv
