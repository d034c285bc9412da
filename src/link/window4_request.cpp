#include "app/window4.h"

#include "link/device_address.h"
#include "link/late_reply.h"
#include "platform/text_field.h"

#include <QMessageBox>
#include <QTimer>

#include <chrono>

std::optional<std::uint8_t> Window4::CheckedDeviceAddress()
{
    const std::optional<std::uint8_t> address =
        zuv::DeviceAddress(exchange_.inputs.deviceAddressText);
    if (!address)
        ShowMessage(QString::fromUtf8(zuv::kDeviceAddressMessage));
    return address;
}

void Window4::Transmit(const zuv::Bytes& frame, TextField* echoField, const QString& echo,
                       const zuv::SentRequest& sent)
{
    if (closed_ || !exchange_.running)
        return;
    if (sinceTimeOut_.isValid()) {
        Sleep(zuv::LateReplyWaitMs(sinceTimeOut_.elapsed(), TimerTimeout()->interval()));
        sinceTimeOut_.invalidate();
        if (closed_ || !exchange_.running)
            return;
    }
    echoField->SetText(echo);
    // Whatever came in before this request (a reply that missed its time-out, noise) is not
    // its reply.
    Serial1()->DiscardInput();
    Serial1()->Write(frame);
    exchange_.sent = sent;
    exchange_.awaitingReply = true;
    TimerTimeout()->start();
    // Read after the start, so never before the moment Qt has the time-out due.
    timeOutWake_.Start(DeadlineTimer::Clock::now() +
                       std::chrono::milliseconds(TimerTimeout()->interval()));
}

void Window4::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}
