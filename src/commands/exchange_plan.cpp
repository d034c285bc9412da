/*
 * Decides a whole exchange before anything goes out. PlanExchange turns the inputs of one press
 * into either a refusal or a planned command, together with the CT-ratio read and password write
 * that may have to precede it. StepsOf then lays those parts out in the order they are sent. The
 * Ping-All skips address parsing, and a bad address or refused command stops planning with only
 * the refusal set.
 */
#include "commands/exchange_plan.h"

#include "commands/protected_commands.h"
#include "link/device_address.h"

namespace zuv {

ExchangePlan PlanExchange(const SendInputs& inputs, std::int64_t q,
                          const std::optional<CtRatioSource>& qReadFrom)
{
    ExchangePlan plan;
    // Set before any early return, so a refused or Ping-All plan still carries the caller's
    // divisor unchanged.
    plan.q = q;
    // Every meter on the line answers it: it needs no address, divisor or password.
    if (inputs.command == kPingAllCommand) {
        plan.command = PingAllCommand(inputs);
        return plan;
    }

    // The address is parsed once here and reused for the command, the CT-ratio source and the
    // password frame.
    const std::optional<std::uint8_t> address = DeviceAddress(inputs.deviceAddressText);
    if (!address) {
        plan.refusal = SendRefusal{kDeviceAddressMessage};
        return plan;
    }
    CommandPlan command = PlanCommand(inputs, *address);
    // On refusal the plan's command stays default-built; StepsOf never reaches it because a
    // refused plan has no steps.
    if (auto* refusal = std::get_if<SendRefusal>(&command)) {
        plan.refusal = std::move(*refusal);
        return plan;
    }
    plan.command = std::get<PlannedCommand>(std::move(command));
    plan.confirmsValue = ConfirmsValue(inputs.command);

    const CtRatioSource meter{inputs.portLocation, *address};
    // DivisorFor compares the known divisor's source with this meter; a result of 0 means the CT
    // ratio must be read before the command.
    plan.q = DivisorFor(q, qReadFrom, meter);
    if (plan.q == 0)
        plan.ctRatio = CtRatioStep(meter, inputs.command);
    if (IsProtectedCommand(inputs.command))
        plan.password = PasswordStep(*address, inputs.passwordText, inputs.command);
    return plan;
}

std::vector<RequestStep> StepsOf(const ExchangePlan& plan)
{
    // An empty list means nothing goes out at all.
    if (plan.refusal)
        return {};
    std::vector<RequestStep> steps;
    if (plan.ctRatio)
        steps.push_back(RequestStep::CtRatio);
    if (plan.password)
        steps.push_back(RequestStep::Password);
    // The command is always last: a protected command with no divisor gives CtRatio, Password,
    // Command.
    steps.push_back(RequestStep::Command);
    return steps;
}

}  // namespace zuv
