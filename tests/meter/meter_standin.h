#pragma once

#include "text/bytes.h"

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
    int address = 5;               // the meter's own address
    std::uint16_t ctRatio = 1000;  // holding register 1603
    std::uint32_t password = 0;    // the value register 1520 accepts (2 registers, big-endian)
    int delayMs = 0;               // wait before answering
    bool silent = false;           // answer nothing
    bool badCrc = false;           // corrupt the CRC of every answer
    int exceptionCode = 0;         // non-zero (1..11): answer every request with this exception
};

// A meter on the far end of a pseudo-terminal. Requests for its own address (and for the
// Ping-All address 254, which it answers as its own) are checked and answered by libmodbus
// from a register map of zeros plus the CT ratio; the password register accepts only the
// configured value. Everything runs on one thread of its own.
class MeterStandIn {
public:
    explicit MeterStandIn(Config config = {});
    ~MeterStandIn();

    MeterStandIn(const MeterStandIn&) = delete;
    MeterStandIn& operator=(const MeterStandIn&) = delete;

    std::string PortPath() const;  // the pty path the tool opens
    void SetConfig(const Config& config);
    void SetHoldingRegister(int reg, std::uint16_t value);  // reg 0..65535
    void SetInputRegister(int reg, std::uint16_t value);    // reg 0..65535
    std::vector<zuv::Bytes> Requests() const;               // every frame received, in order
    bool WaitForRequests(std::size_t count, int timeoutMs) const;

private:
    void Run();
    zuv::Bytes ReadFrame();
    void Answer(const zuv::Bytes& frame, const Config& config);
    zuv::Bytes LibmodbusAnswer(const zuv::Bytes& request, const Config& config);
    bool Sleep(int ms);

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
    std::vector<zuv::Bytes> requests_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace meter
