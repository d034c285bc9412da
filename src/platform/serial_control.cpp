#include "platform/serial_control.h"

#include <QSerialPortInfo>

#include <utility>

PortSource SystemPortSource()
{
    return [] {
        std::vector<PortInfo> ports;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports.push_back({info.portName(), info.systemLocation()});
        return ports;
    };
}

SerialControl::SerialControl(PortSource ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports))
{
    // Queued, so that the data event never runs inside QSerialPort's own readyRead emission:
    // bytes arriving while a handler runs there would raise no further readyRead.
    connect(&serial_, &QSerialPort::readyRead, this, &SerialControl::OnReadyRead,
            Qt::QueuedConnection);
    connect(&serial_, &QSerialPort::errorOccurred, this, &SerialControl::OnError);
}

SerialControl::~SerialControl() = default;

std::vector<PortInfo> SerialControl::Ports() const
{
    return ports_ ? ports_() : std::vector<PortInfo>{};
}

void SerialControl::BindPort(const PortInfo& port)
{
    port_ = port;
}

void SerialControl::UnbindPort()
{
    port_ = {};
}

// Line settings take effect when the port opens; every exchange opens it anew.
void SerialControl::SetBaudRate(qint32 rate)
{
    baudRate_ = rate;
}
void SerialControl::SetDataBits(QSerialPort::DataBits bits)
{
    dataBits_ = bits;
}
void SerialControl::SetParity(QSerialPort::Parity parity)
{
    parity_ = parity;
}
void SerialControl::SetStopBits(QSerialPort::StopBits bits)
{
    stopBits_ = bits;
}

void SerialControl::ApplySettings()
{
    serial_.setBaudRate(baudRate_);
    serial_.setDataBits(dataBits_);
    serial_.setParity(parity_);
    serial_.setStopBits(stopBits_);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
}

bool SerialControl::Open(const PortInfo& port)
{
    if (serial_.isOpen()) {
        if (openLocation_ == port.location) {
            // Left open by an earlier step or a refusal: the settings shown now go out.
            ApplySettings();
            serial_.clearError();
            return true;
        }
        // Left open by a refusal before another port was chosen.
        Close();
    }
    if (port.location.isEmpty())
        return false;
    serial_.setPortName(port.location);
    ApplySettings();
    if (!serial_.open(QIODevice::ReadWrite))
        return false;
    openLocation_ = port.location;
    ++openings_;
    // The meter line uses no modem signals; a pseudo-terminal has none to clear.
    if (!serial_.setDataTerminalReady(false))
        serial_.clearError();
    eventRaised_ = false;
    return true;
}

bool SerialControl::IsOpen() const
{
    return serial_.isOpen();
}

void SerialControl::Write(const zuv::Bytes& bytes)
{
    if (!serial_.isOpen())
        return;
    serial_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    serial_.flush();
}

zuv::Bytes SerialControl::ReadAll()
{
    if (!serial_.isOpen())
        return {};
    // Take in what the OS holds but Qt has not fetched yet; bounded so a chattering line
    // cannot keep us here.
    for (int i = 0; i < 16 && serial_.waitForReadyRead(0); ++i) {
    }
    serial_.clearError();
    const QByteArray data = serial_.readAll();
    eventRaised_ = false;
    return zuv::Bytes(data.begin(), data.end());
}

void SerialControl::DiscardInput()
{
    ReadAll();
    if (serial_.isOpen())
        serial_.clear(QSerialPort::Input);
}

void SerialControl::Close()
{
    if (serial_.isOpen())
        serial_.close();
    eventRaised_ = false;
}

bool SerialControl::HasUnread() const
{
    return serial_.isOpen() && serial_.bytesAvailable() > 0;
}

void SerialControl::OnReadyRead()
{
    emit BytesArrived();
    if (eventRaised_ || !HasUnread())
        return;
    eventRaised_ = true;
    emit DataAvailable();
}

void SerialControl::OnError(QSerialPort::SerialPortError error)
{
    // A port whose far end is gone stays readable but yields nothing (Qt reports a read or
    // resource error each time), which would spin the event loop for ever. It is let go from
    // the event loop, not from inside QSerialPort's own error report.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    const unsigned long opening = openings_;
    QMetaObject::invokeMethod(
        this, [this, opening] { DropLostPort(opening); }, Qt::QueuedConnection);
}

void SerialControl::DropLostPort(unsigned long opening)
{
    if (opening != openings_ || !serial_.isOpen())
        return;
    Close();
    emit PortLost();
}
