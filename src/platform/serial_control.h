#pragma once

#include "text/bytes.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <functional>
#include <vector>

// A serial port as the computer lists it: the name shown to the operator and the path opened.
struct PortInfo {
    QString name;
    QString location;
};
using PortSource = std::function<std::vector<PortInfo>()>;

// The computer's serial ports as Qt lists them.
PortSource SystemPortSource();

// The window's serial control: a port bound by the operator's choice, line settings kept while
// closed, and one DataAvailable event while received bytes wait unread.
class SerialControl : public QObject {
    Q_OBJECT
public:
    explicit SerialControl(PortSource ports, QObject* parent = nullptr);
    ~SerialControl() override;

    // The port list as the source gives it at this moment.
    std::vector<PortInfo> Ports() const;

    void BindPort(const PortInfo& port);
    void UnbindPort();
    bool HasPort() const { return !port_.location.isEmpty(); }
    PortInfo BoundPort() const { return port_; }

    void SetBaudRate(qint32 rate);
    void SetDataBits(QSerialPort::DataBits bits);
    void SetParity(QSerialPort::Parity parity);
    void SetStopBits(QSerialPort::StopBits bits);
    qint32 BaudRate() const { return baudRate_; }
    QSerialPort::DataBits DataBits() const { return dataBits_; }
    QSerialPort::Parity Parity() const { return parity_; }
    QSerialPort::StopBits StopBits() const { return stopBits_; }
    // Flow control stays off: the meter line uses neither XON/XOFF nor RTS/CTS, and DTR is low.
    QSerialPort::FlowControl FlowControl() const { return QSerialPort::NoFlowControl; }

    // True when `port` is open afterwards, also when it already was; either way the line
    // settings in force now apply from here on. Another port left open is closed first.
    bool Open(const PortInfo& port);
    // The bound port.
    bool Open() { return Open(port_); }
    bool IsOpen() const;
    void Write(const zuv::Bytes& bytes);
    // Everything received so far, including what the OS still holds.
    zuv::Bytes ReadAll();
    // Drops everything received so far, also what the OS still holds.
    void DiscardInput();
    // Drops unread bytes and any data event not yet delivered.
    void Close();

    // True while received bytes wait to be read.
    bool HasUnread() const;

signals:
    // Raised once while unread bytes wait; raised again only after ReadAll or Close.
    void DataAvailable();
    // Raised whenever more bytes came in, read or not.
    void BytesArrived();
    // The port went away under us (the far end hung up, an adapter was pulled) and is closed.
    void PortLost();

private:
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void DropLostPort(unsigned long opening);
    void ApplySettings();

    PortSource ports_;
    PortInfo port_;
    QSerialPort serial_;
    QString openLocation_;  // the path of the port open now
    qint32 baudRate_ = 9600;
    QSerialPort::DataBits dataBits_ = QSerialPort::Data8;
    QSerialPort::Parity parity_ = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits_ = QSerialPort::OneStop;
    bool eventRaised_ = false;
    // Counts the opens, so that a loss reported for an earlier opening closes nothing later.
    unsigned long openings_ = 0;
};
