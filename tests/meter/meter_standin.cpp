#include "meter/meter_standin.h"

#include <modbus/modbus.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace meter {
namespace {

constexpr int kPingAllAddress = 254;
constexpr int kPasswordRegister = 1520;
constexpr int kCtRatioRegister = 1603;
constexpr int kRegisterCount = 65536;
constexpr int kPollMs = 50;      // how often the thread looks at the stop flag
constexpr int kFrameGapMs = 15;  // silence that ends a request

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("meter stand-in: " + what + ": " + std::to_string(errno));
}

// Plain bitwise CRC-16/MODBUS, kept apart from the tool's own table-driven one.
std::uint16_t Crc(const std::uint8_t* data, std::size_t size)
{
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

bool HasValidCrc(const zuv::Bytes& frame)
{
    if (frame.size() < 4)
        return false;
    const std::uint16_t crc = Crc(frame.data(), frame.size() - 2);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

void PutCrc(zuv::Bytes& frame)
{
    const std::uint16_t crc = Crc(frame.data(), frame.size() - 2);
    frame[frame.size() - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
}

// Everything readable on fd right now.
zuv::Bytes Drain(int fd)
{
    zuv::Bytes bytes;
    std::uint8_t buffer[512];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

bool WriteAll(int fd, const zuv::Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool IsPasswordWrite(const std::uint8_t* request, int length)
{
    return length >= 8 && request[1] == MODBUS_FC_WRITE_MULTIPLE_REGISTERS &&
           ((request[2] << 8) | request[3]) == kPasswordRegister;
}

bool CarriesPassword(const std::uint8_t* request, int length, std::uint32_t password)
{
    if (length < 13 || request[6] < 4)
        return false;
    const std::uint32_t value = (std::uint32_t{request[7]} << 24) |
                                (std::uint32_t{request[8]} << 16) |
                                (std::uint32_t{request[9]} << 8) | std::uint32_t{request[10]};
    return value == password;
}

}  // namespace

MeterStandIn::MeterStandIn(Config config) : config_(config)
{
    masterFd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (masterFd_ < 0)
        Fail("posix_openpt");
    if (grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0)
        Fail("grantpt/unlockpt");
    char name[PATH_MAX];
    if (ptsname_r(masterFd_, name, sizeof name) != 0)
        Fail("ptsname_r");
    portPath_ = name;

    // Holding the slave open keeps the master readable while the tool has the port closed, and
    // its raw settings are what the tool's serial layer restores on close: nothing is echoed.
    slaveFd_ = open(name, O_RDWR | O_NOCTTY);
    if (slaveFd_ < 0)
        Fail("open slave");
    termios settings{};
    if (tcgetattr(slaveFd_, &settings) != 0)
        Fail("tcgetattr");
    cfmakeraw(&settings);
    if (tcsetattr(slaveFd_, TCSANOW, &settings) != 0)
        Fail("tcsetattr");

    // libmodbus parses and answers on a channel of its own, so every frame can be recorded as
    // it came, Ping-All frames re-addressed, and answers corrupted on request.
    int channel[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, channel) != 0)
        Fail("socketpair");
    modbusFd_ = channel[0];
    feedFd_ = channel[1];

    ctx_ = modbus_new_rtu(name, 9600, 'N', 8, 1);
    if (ctx_ == nullptr)
        Fail("modbus_new_rtu");
    modbus_set_socket(ctx_, modbusFd_);
    modbus_set_indication_timeout(ctx_, 0, 100000);
    modbus_set_byte_timeout(ctx_, 0, 20000);
    // libmodbus sleeps for the response time-out before some exception answers; keep it tiny.
    modbus_set_response_timeout(ctx_, 0, 1);

    mapping_ = modbus_mapping_new(0, 0, kRegisterCount, kRegisterCount);
    if (mapping_ == nullptr)
        Fail("modbus_mapping_new");
    mapping_->tab_registers[kCtRatioRegister] = config_.ctRatio;

    thread_ = std::thread([this] { Run(); });
}

MeterStandIn::~MeterStandIn()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
    modbus_free(ctx_);
    modbus_mapping_free(mapping_);
    for (int fd : {feedFd_, modbusFd_, slaveFd_, masterFd_})
        close(fd);
}

std::string MeterStandIn::PortPath() const
{
    return portPath_;
}

void MeterStandIn::SetConfig(const Config& config)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
    mapping_->tab_registers[kCtRatioRegister] = config.ctRatio;
}

void MeterStandIn::SetHoldingRegister(int reg, std::uint16_t value)
{
    if (reg < 0 || reg >= kRegisterCount)
        throw std::out_of_range("holding register");
    std::lock_guard<std::mutex> lock(mutex_);
    mapping_->tab_registers[reg] = value;
}

void MeterStandIn::SetInputRegister(int reg, std::uint16_t value)
{
    if (reg < 0 || reg >= kRegisterCount)
        throw std::out_of_range("input register");
    std::lock_guard<std::mutex> lock(mutex_);
    mapping_->tab_input_registers[reg] = value;
}

std::vector<zuv::Bytes> MeterStandIn::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool MeterStandIn::WaitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return requests_.size() >= count; });
}

void MeterStandIn::Run()
{
    for (;;) {
        const zuv::Bytes frame = ReadFrame();
        Config config;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_)
                return;
            if (frame.empty())
                continue;
            requests_.push_back(frame);
            config = config_;
        }
        changed_.notify_all();
        Answer(frame, config);
    }
}

// The bytes of one request: everything up to the first silence of kFrameGapMs. Empty when
// nothing arrived within kPollMs.
zuv::Bytes MeterStandIn::ReadFrame()
{
    zuv::Bytes frame;
    pollfd pending{masterFd_, POLLIN, 0};
    int waitMs = kPollMs;
    while (poll(&pending, 1, waitMs) > 0) {
        std::uint8_t buffer[512];
        const ssize_t n = read(masterFd_, buffer, sizeof buffer);
        if (n <= 0) {
            // No reader on the slave side yet; do not spin.
            if (frame.empty())
                usleep(kPollMs * 1000);
            break;
        }
        frame.insert(frame.end(), buffer, buffer + n);
        waitMs = kFrameGapMs;
    }
    return frame;
}

void MeterStandIn::Answer(const zuv::Bytes& frame, const Config& config)
{
    if (config.silent || frame.empty())
        return;

    zuv::Bytes request = frame;
    if (frame[0] == kPingAllAddress) {
        // libmodbus knows nothing of the Ping-All address: answer it as our own.
        if (!HasValidCrc(frame))
            return;
        request[0] = static_cast<std::uint8_t>(config.address);
        PutCrc(request);
    } else if (frame[0] != config.address && frame[0] != MODBUS_BROADCAST_ADDRESS) {
        // Not for us. Kept away from libmodbus, which would then take our next request for
        // another meter's answer and ignore it.
        return;
    }

    zuv::Bytes answer = LibmodbusAnswer(request, config);
    if (answer.empty())
        return;
    if (config.badCrc)
        answer.back() ^= 0xFF;
    if (!Sleep(config.delayMs))
        return;
    WriteAll(masterFd_, answer);
}

zuv::Bytes MeterStandIn::LibmodbusAnswer(const zuv::Bytes& request, const Config& config)
{
    if (!WriteAll(feedFd_, request))
        return {};
    modbus_set_slave(ctx_, config.address);
    std::uint8_t received[MODBUS_RTU_MAX_ADU_LENGTH];
    const int length = modbus_receive(ctx_, received);
    Drain(modbusFd_);  // whatever libmodbus did not take as part of the frame
    if (length <= 0)
        return {};  // bad CRC or an incomplete frame: a meter stays quiet

    if (config.exceptionCode != 0) {
        modbus_reply_exception(ctx_, received, static_cast<unsigned>(config.exceptionCode));
    } else if (IsPasswordWrite(received, length) &&
               !CarriesPassword(received, length, config.password)) {
        modbus_reply_exception(ctx_, received, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    } else {
        std::lock_guard<std::mutex> lock(mutex_);
        modbus_reply(ctx_, received, length, mapping_);
    }
    return Drain(feedFd_);
}

bool MeterStandIn::Sleep(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms > 0)
        changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop_; });
    return !stop_;
}

}  // namespace meter
