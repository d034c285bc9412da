#include "app/window4.h"

#include "link/device_address.h"
#include "platform/text_field.h"

#include <QMessageBox>
#include <QTimer>

std::optional<std::uint8_t> Window4::CheckedDeviceAddress()
{
    const std::optional<std::uint8_t> address =
        zuv::DeviceAddress(txtDevID()->Text().toStdString());
    if (!address)
        ShowMessage(QString::fromUtf8(zuv::kDeviceAddressMessage));
    return address;
}

void Window4::Transmit(const zuv::Bytes& frame, TextField* echoField, const QString& echo)
{
    echoField->SetText(echo);
    Serial1()->Write(frame);
    TimerTimeout()->start();
}

void Window4::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}
