#pragma once

#include "commands/command_request.h"
#include "commands/send_inputs.h"
#include "link/ctratio.h"
#include "link/password.h"
#include "link/sent_request.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zuv {

// One exchange as the press decides it, before anything goes out: every frame built, the
// device address read once, the refusal known. Only 79's clock is read later, as its frame goes
// out.
struct ExchangePlan {
    // Nothing goes out; the refusal is shown and the exchange ends.
    std::optional<SendRefusal> refusal;
    // The value is asked for a second time before anything goes out.
    bool confirmsValue = false;
    // The divisor the exchange works with: 0 when the one known belongs to another meter, or
    // to a ratio since rewritten.
    std::int64_t q = 0;
    std::optional<CtRatioRead> ctRatio;    // while no divisor is known for this meter
    std::optional<PasswordWrite> password; // before a protected command
    PlannedCommand command;
};

// The exchange of the press recorded in `inputs`, given the divisor `q` known so far and the
// meter it was read from (nothing while that is not known).
ExchangePlan PlanExchange(const SendInputs& inputs, std::int64_t q,
                          const std::optional<CtRatioSource>& qReadFrom);

// The steps of a plan in the order they go out: the CT-ratio read, the password, the command.
// None for a refused plan.
std::vector<RequestStep> StepsOf(const ExchangePlan& plan);

}  // namespace zuv
