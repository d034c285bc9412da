#pragma once

#include "text/bytes.h"

#include <bitset>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _modbus modbus_t;
typedef struct _modbus_mapping_t modbus_mapping_t;

namespace meter {

struct Config {
    // The meter's own settings. A write of a new address (1652) or password (1522) changes
    // them; CurrentConfig() tells.
    int address = 5;
    std::uint16_t ctRatio = 1000;  // holding register 1603
    std::uint32_t password = 0;    // the value an unlock write to 1520 must carry

    // Switches: how the meter misbehaves. They apply to every answer, or only to answers
    // to requests whose first register is onlyRegister.
    int onlyRegister = -1;   // -1: every request
    int delayMs = 0;         // wait before answering
    bool late = false;       // answer only once the line rate's reply time-out has run out
    bool silent = false;     // answer nothing
    bool badCrc = false;     // corrupt the CRC of the answer
    int exceptionCode = 0;   // non-zero (1..11): answer with this exception instead
    int shortBy = 0;         // leave this many bytes off the end of the answer
    int replyAddress = -1;   // answer as this address (valid CRC); -1: the meter's own
    int pieces = 1;          // send the answer in this many pieces...
    int pieceGapMs = 0;      // ...with this much silence between them
    zuv::Bytes noiseBefore;  // bytes sent just before the answer
};

// One item of the custom call's setup: a source register and its register count.
struct CustomItem {
    std::uint16_t reg;
    std::uint16_t count;
    bool operator==(const CustomItem& other) const
    {
        return reg == other.reg && count == other.count;
    }
};

// A request as received and the bytes sent back (empty: none, or not yet).
struct Exchange {
    zuv::Bytes request;
    zuv::Bytes answer;
};

// A meter on the far end of a pseudo-terminal, with the register map of a running meter.
// Requests for its own address (and for the Ping-All address 254, answered as its own) are
// checked and answered by libmodbus where it can; the custom call, the password, the LCD
// items and the clock are handled here. Writes are refused (exception 1) until the password
// has been written to 1520, and each unlock admits one write, unless register 1528 is 1.
// Everything runs on one thread of its own.
class MeterStandIn {
public:
    explicit MeterStandIn(Config config = {});
    ~MeterStandIn();

    MeterStandIn(const MeterStandIn&) = delete;
    MeterStandIn& operator=(const MeterStandIn&) = delete;

    std::string PortPath() const;  // the pty path the tool opens
    void SetConfig(const Config& config);
    Config CurrentConfig() const;

    // Registers 0..65535. Setting one makes it readable; the complete data record
    // (1800..1924) takes the values it repeats from their own registers when it is read.
    void SetHoldingRegister(int reg, std::uint16_t value);
    void SetInputRegister(int reg, std::uint16_t value);
    void SetHolding32(int reg, std::uint32_t value);  // high word first, as the meter keeps it
    void SetInput32(int reg, std::uint32_t value);
    std::uint16_t HoldingRegister(int reg) const;
    std::uint16_t InputRegister(int reg) const;

    void SetCustomSetup(const std::vector<CustomItem>& items);
    std::vector<CustomItem> CustomSetup() const;
    std::vector<int> LcdItems() const;  // the display item codes last written, in order

    std::vector<zuv::Bytes> Requests() const;  // every frame received, in order
    std::vector<Exchange> Exchanges() const;   // the same, with what was sent back
    bool WaitForRequests(std::size_t count, int timeoutMs) const;

    // The line goes dead as when an adapter is pulled: the pty's far end is closed.
    void Unplug();

private:
    void Run();
    zuv::Bytes ReadFrame();
    void Answer(const zuv::Bytes& frame, const Config& config);
    zuv::Bytes MeterAnswer(const zuv::Bytes& request);
    zuv::Bytes ModbusAnswer(const std::uint8_t* request, int length);
    zuv::Bytes WriteAnswer(const std::uint8_t* request, int length);
    zuv::Bytes CustomSetupAnswer(int address) const;
    zuv::Bytes CustomDataAnswer(int address) const;
    zuv::Bytes CustomSetupWrite(const std::vector<std::uint16_t>& values,
                                const std::uint8_t* request);
    int LineTimeoutMs() const;
    bool Sleep(int ms);
    void Send(const zuv::Bytes& answer, const Config& config);
    void CloseLine();

    int masterFd_ = -1;
    int slaveFd_ = -1;
    int modbusFd_ = -1;  // libmodbus's end of the internal channel
    int feedFd_ = -1;    // our end: requests in, answers out
    std::string portPath_;
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* mapping_ = nullptr;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Config config_;
    std::bitset<65536> holdingKnown_;
    std::bitset<65536> inputKnown_;
    std::bitset<65536> writable_;
    std::vector<CustomItem> customSetup_;
    std::vector<int> lcdItems_;
    bool unlocked_ = false;
    std::vector<Exchange> exchanges_;
    bool stop_ = false;
    bool unplug_ = false;
    std::thread thread_;
};

}  // namespace meter
