#pragma once

#include "commands/request_frames.h"
#include "commands/send_inputs.h"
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
    int dayOfWeek = 1;  // as the platform's date service numbers it
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The command's own request, ready for the line (frame, echo in txtToSend, record).
struct CommandRequest : StepRequest {
    RequestFields fields;  // written into the request fields
    // Texts of TextField1..7 (year, month, day, day of week, hour, minute, second).
    std::optional<std::array<std::string, 7>> clockTexts;
    bool untickMultiRegister = false;  // "Multi Register Reads*" unticked
    bool closeDumpWindow = false;      // the "Full Data Dump" window closed before the read
    int waitMs = 0;                    // a pause before anything of the request happens
};

// Nothing is sent; the message (if any) tells the operator why, and the exchange ends.
struct SendRefusal {
    std::string message;
};

// Command 55: the custom call builds and sends its own frame from the same inputs.
struct CustomCallHandOver {
    SentRequest sent;
};

using CommandDecision = std::variant<SendRefusal, CommandRequest, CustomCallHandOver>;

// The request of the command recorded at the press, once its gates are passed.
CommandDecision DecideCommand(const SendInputs& inputs, const LocalDateTime& now);

// The refusal of the command recorded at the press, if it is refused: known before any frame
// of its exchange goes out.
std::optional<SendRefusal> RefusalOf(const SendInputs& inputs);

// The two digits of the year that the date-and-time write carries, as text ("2026" -> "26").
std::string YearText(int year);

}  // namespace zuv
