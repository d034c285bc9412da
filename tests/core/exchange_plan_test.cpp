#include "commands/exchange_plan.h"

#include "link/waits.h"
#include "text/numtext.h"
#include "reference_crc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuv {
namespace {

constexpr const char* kPort = "/dev/ttyUSB0";
const CtRatioSource kThisMeter{kPort, 5};

std::string WithCrc(const std::string& body)
{
    return SpacedHex(test::WithCrc(body.c_str()));
}

SendInputs Press(int command, std::string value = "", std::string address = "5")
{
    SendInputs inputs;
    inputs.command = command;
    inputs.portName = "ttyUSB0";
    inputs.portLocation = kPort;
    inputs.deviceAddressText = std::move(address);
    inputs.passwordText = "1234";
    inputs.valueText = std::move(value);
    inputs.groupTicks[0] = true;
    inputs.lcdWindowShown = true;
    return inputs;
}

using S = RequestStep;

// The CT ratio is read first while no divisor is known for the meter asked, the password goes
// before a protected command, each once; a refused press plans nothing at all.
TEST(PlanExchange, StepsFollowTheDivisorAndTheProtection)
{
    const std::optional<CtRatioSource> none;
    const struct {
        const char* name;
        SendInputs press;
        std::int64_t q;  // the divisor known at the press
        std::optional<CtRatioSource> qReadFrom;
        std::vector<RequestStep> steps;
        std::int64_t planQ;
        bool confirms;
    } kCases[] = {
        {"0, no divisor", Press(0), 0, none, {S::CtRatio, S::Command}, 0, false},
        {"0, this meter's divisor", Press(0), 10, kThisMeter, {S::Command}, 10, false},
        {"0, divisor of no known meter", Press(0), 10, none, {S::Command}, 10, false},
        {"0, blanks around the address", Press(0, "", " 5 "), 10, kThisMeter, {S::Command}, 10,
         false},
        {"0, divisor of another address", Press(0), 10, CtRatioSource{kPort, 6},
         {S::CtRatio, S::Command}, 0, false},
        {"0, divisor of another port", Press(0), 10, CtRatioSource{"/dev/ttyUSB1", 5},
         {S::CtRatio, S::Command}, 0, false},
        {"28, divisor known", Press(28), 100, kThisMeter, {S::Password, S::Command}, 100, false},
        {"28, no divisor", Press(28), 0, none, {S::CtRatio, S::Password, S::Command}, 0, false},
        {"56, divisor known", Press(56), 10, none, {S::Command}, 10, false},
        {"58, no divisor", Press(58, "1234"), 0, none, {S::CtRatio, S::Password, S::Command}, 0,
         true},
        {"58, divisor known", Press(58, "1234"), 1, none, {S::Password, S::Command}, 1, true},
        {"55, divisor known", Press(55), 10, kThisMeter, {S::Password, S::Command}, 10, false},
        {"59, no divisor", Press(59), 0, none, {S::CtRatio, S::Command}, 0, false},
        {"79, divisor known", Press(79), 1, none, {S::Password, S::Command}, 1, false},
        // The Ping-All needs no divisor, and leaves the one of another meter as it is.
        {"60, no divisor", Press(60), 0, none, {S::Command}, 0, false},
        {"60, divisor of another meter", Press(60, "", "x"), 10, CtRatioSource{kPort, 6},
         {S::Command}, 10, false},
        {"40 refused", Press(40, "3"), 0, none, {}, 0, false},
        {"58 refused before it is asked for again", Press(58, "12a"), 0, none, {}, 0, false},
        {"address refused", Press(28, "", "248"), 0, none, {}, 0, false},
    };
    for (const auto& c : kCases) {
        const ExchangePlan plan = PlanExchange(c.press, c.q, c.qReadFrom);
        EXPECT_EQ(StepsOf(plan), c.steps) << c.name;
        EXPECT_EQ(plan.refusal.has_value(), c.steps.empty()) << c.name;
        if (!c.steps.empty()) {
            EXPECT_EQ(plan.q, c.planQ) << c.name;
        }
        EXPECT_EQ(plan.confirmsValue, c.confirms) << c.name;
    }
}

// Every frame of the exchange goes to the address read once at the press, with its own echo,
// record and waits.
TEST(PlanExchange, EveryStepIsBuiltAtThePress)
{
    SendInputs press = Press(28, "", " 7 ");
    const ExchangePlan plan = PlanExchange(press, 0, std::nullopt);
    ASSERT_TRUE(plan.ctRatio && plan.password);
    EXPECT_EQ(plan.ctRatio->meter, (CtRatioSource{kPort, 7}));

    const struct {
        const char* name;
        const StepRequest& request;
        std::string wire;
        std::string echo;  // empty: the wire text
        RequestStep step;
        int function, firstRegister, count;
        // The reply wait of the step's reader, or the command's wait before it goes out.
        std::int64_t plannedWaitMs, waitMs;
    } kCases[] = {
        {"CT ratio", plan.ctRatio->request, WithCrc("07 03 06 43 00 01"), "", S::CtRatio, 3, 1603,
         1, plan.ctRatio->replyWaitMs, kCtRatioReplyWaitMs},
        {"password", plan.password->request, WithCrc("07 10 05 F0 00 02 04 00 00 04 D2"),
         "07 10 05 F0 00 02 04 ** ** ** ** ** **", S::Password, 16, 1520, 2,
         plan.password->replyWaitMs, kPasswordReplyWaitMs},
        {"command", plan.command.request, WithCrc("07 10 04 95 00 02 04 00 00 00 00"), "",
         S::Command, 16, 1173, 2, plan.command.request.waitMs, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SpacedHex(c.request.frame), c.wire) << c.name;
        EXPECT_EQ(c.request.echo, c.echo.empty() ? c.wire : c.echo) << c.name;
        EXPECT_EQ(c.request.sent.step, c.step) << c.name;
        EXPECT_EQ(c.request.sent.command, 28) << c.name;
        EXPECT_EQ(c.request.sent.address, 7) << c.name;
        EXPECT_EQ(c.request.sent.function, c.function) << c.name;
        EXPECT_EQ(c.request.sent.firstRegister, c.firstRegister) << c.name;
        EXPECT_EQ(c.request.sent.registerCount, c.count) << c.name;
        EXPECT_EQ(c.plannedWaitMs, c.waitMs) << c.name;
    }

    // The protocol switch waits before it goes out; the custom call carries its setup write.
    EXPECT_EQ(PlanExchange(Press(61), 1, std::nullopt).command.request.waitMs,
              kProtocolSwitchWaitMs);
    const ExchangePlan custom = PlanExchange(Press(55), 1, std::nullopt);
    EXPECT_TRUE(custom.command.customCall);
    EXPECT_EQ(custom.command.request.echo, "05 10 06 08 00 03 06 00 01 05 15 00 06 DB AC");
    EXPECT_EQ(custom.command.request.sent.registerCount, 3);
    EXPECT_FALSE(PlanExchange(Press(56), 1, std::nullopt).command.customCall);
    // The Ping-All is its one frame, to every meter.
    const ExchangePlan ping = PlanExchange(Press(60, "", "x"), 0, std::nullopt);
    EXPECT_EQ(SpacedHex(ping.command.request.frame), "FE 04 00 01 00 02 34 04");
    EXPECT_FALSE(ping.ctRatio || ping.password || ping.refusal);
}

// The clock is the one thing the press leaves open: 79's frame takes the time it goes out at,
// while its record, which the reply is read by, is fixed at the press.
TEST(PlanExchange, TheClockIsReadAsItsFrameGoesOut)
{
    const ExchangePlan plan = PlanExchange(Press(79), 1, std::nullopt);
    ASSERT_FALSE(plan.refusal);
    EXPECT_TRUE(plan.command.request.frame.empty());
    const SentRequest& record = plan.command.request.sent;
    EXPECT_EQ(record.kind, 7);
    EXPECT_EQ(record.firstRegister, 1556);
    EXPECT_EQ(record.registerCount, 4);

    const CommandRequest evening = RequestAt(plan.command, {2026, 12, 10, 20, 10, 35});
    const CommandRequest morning = RequestAt(plan.command, {2026, 12, 11, 7, 0, 5});
    EXPECT_EQ(SpacedHex(evening.frame), WithCrc("05 10 06 14 00 04 08 00 1A 0C 0A 05 14 0A 23"));
    EXPECT_EQ(SpacedHex(morning.frame), WithCrc("05 10 06 14 00 04 08 00 1A 0C 0B 06 07 00 05"));
    EXPECT_EQ(morning.echo, SpacedHex(morning.frame));
    EXPECT_EQ(morning.sent.firstRegister, record.firstRegister);
    EXPECT_EQ(morning.sent.registerCount, record.registerCount);

    // Any other command's request is the one planned, whatever the time.
    const ExchangePlan read = PlanExchange(Press(0), 1, std::nullopt);
    EXPECT_EQ(RequestAt(read.command, {2030, 1, 1, 0, 0, 0}).frame, read.command.request.frame);
}

}  // namespace
}  // namespace zuv
