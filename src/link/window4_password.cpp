/*
 * Sends the password step's request and reads its reply, either after the plan's wait or when
 * Timer2 fires while that reply is awaited, then applies the outcome.
 */
#include "app/window4.h"

#include "link/password.h"
#include "link/waits.h"
#include "platform/text_field.h"

#include <QTimer>

void Window4::SendPass()
{
    Transmit(exchange_.plan.password->request, txtToSend3());
}

void Window4::CheckPassword()
{
    ReadPasswordReply(exchange_.plan.password->replyWaitMs);
}

// Never started; reads whatever has arrived when it fires.
void Window4::Timer2_Action(QTimer*)
{
    if (AwaitingReplyTo(zuv::RequestStep::Password))
        ReadPasswordReply(zuv::kStepTimerReaderWaitMs);
}

void Window4::ReadPasswordReply(std::int64_t minimumWaitMs)
{
    // Copied before the reply is taken.
    const zuv::SentRequest sent = *exchange_.sent;
    const zuv::Bytes reply = TakeReply(minimumWaitMs);
    Apply(zuv::PasswordOutcome(reply, sent));
}
