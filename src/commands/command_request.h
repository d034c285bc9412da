#pragma once

#include "commands/request_frames.h"
#include "commands/send_inputs.h"
#include "link/frames.h"
#include "link/sent_request.h"
#include "link/step_request.h"
#include "text/bytes.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace zuv {

// The computer's local date and time, read once for a Send.
struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The day of the week of a date of the Gregorian calendar as meters set by this tool number it:
// Sunday 1 to Saturday 7.
int DayOfWeek(int year, int month, int day);

// The command's own request, ready for the line (frame, echo in txtToSend, record).
struct CommandRequest : StepRequest {
    RequestFields fields;  // written into the request fields
    // Texts of TextField1..7 (year, month, day, day of week, hour, minute, second).
    std::optional<std::array<std::string, 7>> clockTexts;
    bool untickMultiRegister = false;  // "Multi Register Reads*" unticked
    bool closeDumpWindow = false;      // the "Full Data Dump" window closed before the read
    int waitMs = 0;                    // a pause before anything of the request happens
    // The meter's CT ratio changes with this write: the divisor read before no longer holds.
    bool forgetsCtRatio = false;
};

// Nothing is sent; the message (if any) tells the operator why, and the exchange ends.
struct SendRefusal {
    std::string message;
    bool showLcdWindow = false;  // the "LCD Display Items" window shown before the message
};

// The command's own request as planned at the press: ready for the line, but for the date and
// time of 79, which are read as its frame goes out.
struct PlannedCommand {
    CommandRequest request;
    // 79: its frame but for the clock; the request has no frame or echo until it is stamped.
    std::optional<ModbusPoll5> clockFrame;
    // 55: the request is the custom call's setup write, which the custom call sends.
    bool customCall = false;
};

using CommandPlan = std::variant<SendRefusal, PlannedCommand>;

// The request of the command recorded at the press to the meter at `address` (the device
// address, already checked), or its refusal.
CommandPlan PlanCommand(const SendInputs& inputs, std::uint8_t address);

// The Ping-All, which every meter on the line answers, whatever the device address says.
PlannedCommand PingAllCommand(const SendInputs& inputs);

// The request as it goes out at `now`: 79 takes the date and time then; the rest is as planned.
CommandRequest RequestAt(const PlannedCommand& command, const LocalDateTime& now);

// The two digits of the year that the date-and-time write carries, as text ("2026" -> "26").
std::string YearText(int year);

// A new password goes out only once the operator has typed it twice alike: asked for with
// this prompt, in a masked input, after the command has passed its refusals.
inline constexpr const char* kConfirmNewPasswordText = "Enter the new password again:";
inline constexpr const char* kPasswordsDifferText = "The two passwords differ";

// True when the value of `command` is asked for a second time before it goes out.
bool ConfirmsValue(int command);

// The refusal of a repeated entry that is not the value typed first.
std::optional<SendRefusal> ConfirmationRefusal(const SendInputs& inputs,
                                               const std::string& typedAgain);

}  // namespace zuv
