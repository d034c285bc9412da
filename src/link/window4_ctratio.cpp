/*
 * Sends the CT-ratio read and turns its reply into an outcome, noting which meter fixed q.
 */
#include "app/window4.h"

#include "link/ctratio.h"
#include "link/waits.h"
#include "platform/text_field.h"

#include <QTimer>

void Window4::GetCTRatio()
{
    // Needs an exchange whose plan has a CT-ratio step.
    Transmit(exchange_.plan.ctRatio->request, txtToSend());
}

void Window4::GetData()
{
    ReadCtRatioReply(exchange_.plan.ctRatio->replyWaitMs);
}

// Never started; reads whatever has arrived when it fires.
void Window4::Timer3_Action(QTimer*)
{
    if (AwaitingReplyTo(zuv::RequestStep::CtRatio))
        ReadCtRatioReply(zuv::kStepTimerReaderWaitMs);
}

void Window4::ReadCtRatioReply(std::int64_t minimumWaitMs)
{
    // Needs a request on record; taken before TakeReply's event-loop wait.
    const zuv::SentRequest sent = *exchange_.sent;
    const zuv::CtRatioSource meter = exchange_.plan.ctRatio->meter;
    const zuv::Bytes reply = TakeReply(minimumWaitMs);
    const zuv::Outcome outcome = zuv::CtRatioOutcome(reply, sent, q);
    // The source changes only when this reply yields a q.
    if (outcome.q)
        ctRatioSource_ = meter;
    Apply(outcome);
}
