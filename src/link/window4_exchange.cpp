#include "app/window4.h"

#include "link/reply_length.h"
#include "link/waits.h"
#include "platform/text_field.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

void Window4::StopTimeOut()
{
    TimerTimeout()->stop();
    timeOutWake_.Stop();
}

bool Window4::BeginExchange(const zuv::SendInputs& inputs, bool automatic)
{
    if (exchange_.running || closed_)
        return false;
    const std::uint64_t generation = exchange_.generation + 1;
    exchange_ = Exchange{};
    exchange_.running = true;
    exchange_.generation = generation;
    exchange_.inputs = inputs;
    exchange_.automatic = automatic;
    return true;
}

void Window4::EndExchange()
{
    StopTimeOut();
    const bool ended = exchange_.running;
    if (ended)
        ++exchange_.generation;
    exchange_.running = false;
    exchange_.sent.reset();
    exchange_.awaitingReply = false;
    // The exchange got no further than the password frame: that password unlocks nothing, and
    // the next protected command sends it again.
    Pass = 0;
    // Only the setup re-read sets it, and its exchange is over however it ended: no later
    // reply is to be taken for a read-back.
    SecondPass = false;
    if (ended)
        exchangeEnded_();
}

bool Window4::AwaitingReplyTo(zuv::RequestStep step) const
{
    return exchange_.awaitingReply && exchange_.sent && exchange_.sent->step == step;
}

zuv::Bytes Window4::TakeReply(std::int64_t minimumWaitMs)
{
    StopTimeOut();
    exchange_.awaitingReply = false;
    const DeadlineTimer::Clock::time_point replyBegan = DeadlineTimer::Clock::now();
    const std::uint64_t generation = exchange_.generation;

    Sleep(minimumWaitMs);
    zuv::Bytes reply = Serial1()->ReadAll();
    // A slow line may still be delivering the frame when the fixed wait is over.
    const DeadlineTimer::Clock::time_point giveUp =
        replyBegan + std::chrono::milliseconds(TimerTimeout()->interval());
    for (;;) {
        const std::optional<std::size_t> expected = zuv::ExpectedReplyLength(reply);
        if (!expected || reply.size() >= *expected)
            break;
        if (exchange_.generation != generation || !Serial1()->IsOpen())
            break;
        if (DeadlineTimer::Clock::now() >= giveUp)
            break;
        if (!WaitForBytes(giveUp))
            break;
        const zuv::Bytes more = Serial1()->ReadAll();
        reply.insert(reply.end(), more.begin(), more.end());
    }
    // Given up before it was whole: its rest may still be on the way, like a late reply.
    const std::optional<std::size_t> expected = zuv::ExpectedReplyLength(reply);
    if (expected && reply.size() < *expected && exchange_.generation == generation &&
        Serial1()->IsOpen())
        sinceTimeOut_.start();
    return reply;
}

bool Window4::WaitForBytes(DeadlineTimer::Clock::time_point deadline)
{
    HandlerGate::Hold hold(gate_);
    QEventLoop loop;
    WaitTimer limit(*this);
    QObject::connect(&limit.Timer(), &DeadlineTimer::Expired, &loop, &QEventLoop::quit);
    QObject::connect(Serial1(), &SerialControl::BytesArrived, &loop, &QEventLoop::quit);
    QObject::connect(Serial1(), &SerialControl::PortLost, &loop, &QEventLoop::quit);
    limit.Timer().Start(deadline);
    // -1: the application is quitting.
    return loop.exec() >= 0;
}

void Window4::Apply(const zuv::Outcome& outcome)
{
    if (!exchange_.running)
        return;
    ApplyChanges(outcome);
    ApplyEnd(outcome);
}

void Window4::ApplyChanges(const zuv::Outcome& outcome)
{
    // Runs `act` on the text control that `control` names.
    const auto on = [this](zuv::Control control, const auto& act) {
        switch (control) {
            case zuv::Control::Received:
                return act(txtReceived());
            case zuv::Control::ReceivedAscii:
                return act(txtReceivedASCII());
            case zuv::Control::Received1:
                return act(txtReceived1());
            case zuv::Control::DevId:
                return act(txtDevID());
        }
    };
    for (const zuv::MaskChange& change : outcome.masks) {
        const QString mask = QString::fromStdString(change.mask);
        on(change.control, [&](auto* target) { target->SetFormat(mask); });
    }
    for (const zuv::TextChange& change : outcome.texts) {
        const QString text = QString::fromStdString(change.text);
        on(change.control, [&](auto* target) { target->SetText(text); });
    }
    if (outcome.q)
        q = *outcome.q;
    if (outcome.pass)
        Pass = *outcome.pass;
}

void Window4::ApplyEnd(const zuv::Outcome& outcome)
{
    if (outcome.message)
        ShowMessage(QString::fromStdString(*outcome.message));
    if (outcome.closePort) {
        Sleep(outcome.waitBeforeCloseMs);
        Serial1()->Close();
    }
    if (outcome.continueSend)
        continueExchange_();
    else
        EndExchange();
}

void Window4::Serial1_PortLost()
{
    txtReceived()->SetText(QStringLiteral("Port lost"));
    EndExchange();
}
