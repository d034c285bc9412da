#include "app/window4.h"

#include "link/ctratio.h"
#include "platform/text_field.h"
#include "link/waits.h"

#include <QTimer>

void Window4::GetCTRatio()
{
    const std::optional<std::uint8_t> address = CheckedDeviceAddress();
    if (!address) {
        EndExchange();
        return;
    }
    const zuv::StepRequest step = zuv::CtRatioStep(*address, exchange_.inputs.command);
    Transmit(step.frame, txtToSend(), QString::fromStdString(step.echo), step.sent);
}

void Window4::GetData()
{
    ReadCtRatioReply(zuv::kCtRatioReplyWaitMs);
}

// Never started; reads whatever has arrived when it fires.
void Window4::Timer3_Action(QTimer*)
{
    if (AwaitingReplyTo(zuv::RequestStep::CtRatio))
        ReadCtRatioReply(0);
}

void Window4::ReadCtRatioReply(std::int64_t minimumWaitMs)
{
    const zuv::SentRequest sent = *exchange_.sent;
    const zuv::Bytes reply = TakeReply(minimumWaitMs);
    const zuv::Outcome outcome = zuv::CtRatioOutcome(reply, sent, q);
    if (outcome.q)
        ctRatioSource_ = zuv::CtRatioSource{exchange_.inputs.portLocation, sent.address};
    Apply(outcome);
}
