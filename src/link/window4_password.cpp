#include "app/window4.h"

#include "link/password.h"
#include "platform/text_field.h"
#include "link/waits.h"

#include <QTimer>

void Window4::SendPass()
{
    const std::optional<std::uint8_t> address = CheckedDeviceAddress();
    if (!address) {
        EndExchange();
        return;
    }
    const zuv::StepRequest step =
        zuv::PasswordStep(*address, exchange_.inputs.passwordText, exchange_.inputs.command);
    Transmit(step.frame, txtToSend3(), QString::fromStdString(step.echo), step.sent);
}

void Window4::CheckPassword()
{
    ReadPasswordReply(zuv::kPasswordReplyWaitMs);
}

// Never started; reads whatever has arrived when it fires.
void Window4::Timer2_Action(QTimer*)
{
    if (AwaitingReplyTo(zuv::RequestStep::Password))
        ReadPasswordReply(0);
}

void Window4::ReadPasswordReply(std::int64_t minimumWaitMs)
{
    const zuv::SentRequest sent = *exchange_.sent;
    const zuv::Bytes reply = TakeReply(minimumWaitMs);
    Apply(zuv::PasswordOutcome(reply, sent));
}
