#include "app/window4.h"

#include "link/waits.h"
#include "link/open_failure.h"
#include "platform/chosen_item.h"
#include "platform/text_field.h"

#include <QComboBox>
#include <QMessageBox>
#include <QTimer>

#include <chrono>

void Window4::RecordChosenPort(zuv::SendInputs& inputs) const
{
    inputs.portName = ChosenItemText(*PopupMenu1());
    inputs.portLocation = Serial1()->BoundPort().location.toStdString();
}

PortInfo Window4::ExchangePort() const
{
    return {QString::fromStdString(exchange_.inputs.portName.value_or(std::string())),
            QString::fromStdString(exchange_.inputs.portLocation)};
}

bool Window4::OpenExchangePort()
{
    if (Serial1()->Open(ExchangePort()))
        return true;
    if (exchange_.automatic) {
        // No modal message: the operator did not ask for this exchange.
        txtReceived()->SetText(QString::fromStdString(
            zuv::OpenFailureText(exchange_.inputs.portName, zuv::kNoPortText)));
    } else {
        ShowMessage(QString::fromStdString(
            zuv::OpenFailureText(exchange_.inputs.portName, zuv::kNoPortFoundText)));
    }
    EndExchange();
    return false;
}

bool Window4::Transmit(const zuv::StepRequest& request, TextField* echoField)
{
    if (closed_ || !exchange_.running)
        return false;
    if (sinceTimeOut_.isValid()) {
        Sleep(zuv::LateReplyWaitMs(sinceTimeOut_.elapsed(), TimerTimeout()->interval()));
        sinceTimeOut_.invalidate();
        if (closed_ || !exchange_.running)
            return false;
    }
    echoField->SetText(QString::fromStdString(request.echo));
    // Whatever came in before this request (a reply that missed its time-out, noise) is not
    // its reply.
    Serial1()->DiscardInput();
    Serial1()->Write(request.frame);
    exchange_.sent = request.sent;
    exchange_.awaitingReply = true;
    TimerTimeout()->start();
    // Read after the start, so never before the moment Qt has the time-out due.
    timeOutWake_.Start(DeadlineTimer::Clock::now() +
                       std::chrono::milliseconds(TimerTimeout()->interval()));
    return true;
}

void Window4::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}
