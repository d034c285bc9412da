/*
 * Simulates a Modbus RTU meter on a pseudo-terminal. The constructor opens the master/slave pair,
 * fills libmodbus register tables through FillRunningMeter and starts a thread that runs Run until
 * destruction. Run reads one request per silence gap from the master side and records it in
 * exchanges_. Answer then passes requests for the configured address, or for 254, through a socket
 * pair to libmodbus for parsing. MeterAnswer either builds the meter's own answers or lets
 * modbus_reply write one into the pair. Answer and Send apply Config's fault switches and write
 * the result back. mutex_ guards config, tables, setups and exchanges, and changed_ wakes waiters
 * on new requests, stop and unplug.
 */
#include "meter/meter_standin.h"

#include "meter/meter_registers.h"

#include <modbus/modbus.h>

#include <algorithm>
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

// Frames to this address are answered as if sent to config.address, but only after their CRC
// checks out.
constexpr int kPingAllAddress = 254;
constexpr int kPollMs = 50;         // how often the thread looks at the stop flag
constexpr int kFrameGapMs = 15;     // silence that ends a request
constexpr int kLateMarginMs = 500;  // how far past the time-out a late answer comes
// Upper bound on the items in a custom-call setup, checked by CustomSetupWrite.
constexpr int kMaxCustomItems = 6;
// Largest count a normal read may ask for, and also the largest total of registers a custom setup
// may cover.
constexpr int kMaxReadRegisters = 125;
constexpr std::uint32_t kMaxPassword = 99999999;  // eight digits
// A display-item write must cover exactly this many registers; each carries two one-byte codes, so
// 48 codes in all.
constexpr int kLcdItemRegisters = 24;
// Highest display item code accepted; code 0 marks an empty slot and is dropped.
constexpr int kLcdItemCodes = 53;

// The message carries the failing call's name and errno as left by that call, so it must be thrown
// before anything else can change errno.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("meter stand-in: " + what + ": " + std::to_string(errno));
}

// Plain bitwise CRC-16/MODBUS, kept apart from the tool's table-driven one.
std::uint16_t Crc(const std::uint8_t* data, std::size_t size)
{
    // Starts at 0xFFFF, shifts right once per bit and XORs the reflected polynomial 0xA001
    // whenever the bit shifted out is 1.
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
    // Anything shorter than an address byte, a function byte and the two CRC bytes is taken as
    // invalid.
    if (frame.size() < 4)
        return false;
    const std::uint16_t crc = Crc(frame.data(), frame.size() - 2);
    // The CRC travels low byte first, then high byte.
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

// Overwrites the last two bytes with the CRC of the others.
void PutCrc(zuv::Bytes& frame)
{
    // The frame must already have room for the CRC: its last two bytes are excluded from the sum
    // and then overwritten.
    const std::uint16_t crc = Crc(frame.data(), frame.size() - 2);
    frame[frame.size() - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
}

zuv::Bytes WithCrc(zuv::Bytes frame)
{
    // Appends two placeholder bytes for PutCrc to overwrite.
    frame.resize(frame.size() + 2);
    PutCrc(frame);
    return frame;
}

void PutWord(zuv::Bytes& frame, std::uint16_t value)
{
    frame.push_back(static_cast<std::uint8_t>(value >> 8));
    frame.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

int Word(const std::uint8_t* bytes)
{
    // Modbus words are big-endian: high byte first.
    return bytes[0] << 8 | bytes[1];
}

// The acknowledgement of a write of several registers: address, function, first register
// and count, as asked.
zuv::Bytes Acknowledgement(const std::uint8_t* request)
{
    // The first six request bytes are exactly what an FC16 reply echoes.
    return WithCrc(zuv::Bytes(request, request + 6));
}

zuv::Bytes ExceptionAnswer(const std::uint8_t* request, int code)
{
    // The function byte gets its top bit set, for example 0x10 becomes 0x90, followed by the
    // one-byte code.
    return WithCrc({request[0], static_cast<std::uint8_t>(request[1] | 0x80),
                    static_cast<std::uint8_t>(code)});
}

// Everything readable on fd right now.
zuv::Bytes Drain(int fd)
{
    zuv::Bytes bytes;
    std::uint8_t buffer[512];
    for (;;) {
        // MSG_DONTWAIT makes recv fail once nothing is buffered, which ends the loop; a return of
        // 0 (peer closed) ends it too.
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        // EINTR retries the write; any other error, or a write of zero bytes, gives up and may
        // leave part of the data sent.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const zuv::Bytes& bytes)
{
    return WriteAll(fd, bytes.data(), bytes.size());
}

// The switches of config, or none when they are meant for requests of another register.
Config SwitchesFor(const zuv::Bytes& frame, const Config& config)
{
    // A negative onlyRegister applies the switches to every request; otherwise the word in bytes
    // 2-3 (the first register) must match it. A frame shorter than four bytes gets the plain
    // config.
    if (config.onlyRegister < 0 || (frame.size() >= 4 && Word(&frame[2]) == config.onlyRegister))
        return config;
    // Keeps only the meter's identity: address, CT ratio and password. Every fault switch stays as
    // a default-constructed Config has it.
    Config plain;
    plain.address = config.address;
    plain.ctRatio = config.ctRatio;
    plain.password = config.password;
    return plain;
}

}  // namespace

MeterStandIn::MeterStandIn(Config config) : config_(config)
{
    // The slave's path becomes portPath_, the name PortPath hands out for the serial line.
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
    // it came, Ping-All frames re-addressed, and answers spoiled on request.
    int channel[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, channel) != 0)
        Fail("socketpair");
    // libmodbus reads requests from and writes replies to modbusFd_; this class writes requests
    // into feedFd_ and drains replies from it.
    modbusFd_ = channel[0];
    feedFd_ = channel[1];

    // modbus_connect is never called, so the device name and 9600 8N1 settings go unused;
    // modbus_set_socket gives the context the socket-pair end instead.
    ctx_ = modbus_new_rtu(name, 9600, 'N', 8, 1);
    if (ctx_ == nullptr)
        Fail("modbus_new_rtu");
    modbus_set_socket(ctx_, modbusFd_);
    // The 100 ms indication time-out bounds how long modbus_receive in Answer can wait.
    modbus_set_indication_timeout(ctx_, 0, 100000);
    modbus_set_byte_timeout(ctx_, 0, 20000);
    // libmodbus sleeps for the response time-out before some exception answers; keep it tiny.
    modbus_set_response_timeout(ctx_, 0, 1);

    // Full 65536-entry holding and input tables with no coils or discrete inputs, so every
    // register number indexes them directly.
    mapping_ = modbus_mapping_new(0, 0, kRegisterCount, kRegisterCount);
    if (mapping_ == nullptr)
        Fail("modbus_mapping_new");
    // Stored before FillRunningMeter, because its RefreshDumpRecord copies the CT ratio into the
    // record.
    mapping_->tab_registers[kCtRatioRegister] = config_.ctRatio;
    FillRunningMeter({mapping_->tab_registers, mapping_->tab_input_registers, &holdingKnown_,
                      &inputKnown_, &writable_});

    // The thread starts last, once every member it touches is set up.
    thread_ = std::thread([this] { Run(); });
}

// Setting stop_ under the lock and notifying wakes Sleep, Run's wait after an unplug and
// WaitForRequests. Otherwise Run sees the flag within kPollMs. The thread is joined before the
// context, mapping and descriptors it uses are freed.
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
    // Descriptors already closed by CloseLine are -1 and skipped.
    for (int fd : {feedFd_, modbusFd_, slaveFd_, masterFd_}) {
        if (fd >= 0)
            close(fd);
    }
}

std::string MeterStandIn::PortPath() const
{
    return portPath_;
}

void MeterStandIn::SetConfig(const Config& config)
{
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
    // The CT ratio lives in the holding table rather than only in config_, so SetConfig and a
    // write by the tool land in the same place.
    mapping_->tab_registers[kCtRatioRegister] = config.ctRatio;
}

Config MeterStandIn::CurrentConfig() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    Config config = config_;
    // Read from the table, so this reflects any write to register 1603 made since SetConfig.
    config.ctRatio = mapping_->tab_registers[kCtRatioRegister];
    return config;
}

void MeterStandIn::SetHoldingRegister(int reg, std::uint16_t value)
{
    if (reg < 0 || reg >= kRegisterCount)
        throw std::out_of_range("holding register");
    std::lock_guard<std::mutex> lock(mutex_);
    mapping_->tab_registers[reg] = value;
    // Marking the register known makes reads of it answered instead of refused with an
    // illegal-address exception. It does not make it writable.
    holdingKnown_.set(static_cast<std::size_t>(reg));
}

void MeterStandIn::SetInputRegister(int reg, std::uint16_t value)
{
    if (reg < 0 || reg >= kRegisterCount)
        throw std::out_of_range("input register");
    std::lock_guard<std::mutex> lock(mutex_);
    mapping_->tab_input_registers[reg] = value;
    inputKnown_.set(static_cast<std::size_t>(reg));
}

void MeterStandIn::SetHolding32(int reg, std::uint32_t value)
{
    // High word first, the same order Put32 uses.
    SetHoldingRegister(reg, static_cast<std::uint16_t>(value >> 16));
    SetHoldingRegister(reg + 1, static_cast<std::uint16_t>(value & 0xFFFF));
}

void MeterStandIn::SetInput32(int reg, std::uint32_t value)
{
    SetInputRegister(reg, static_cast<std::uint16_t>(value >> 16));
    SetInputRegister(reg + 1, static_cast<std::uint16_t>(value & 0xFFFF));
}

std::uint16_t MeterStandIn::HoldingRegister(int reg) const
{
    if (reg < 0 || reg >= kRegisterCount)
        throw std::out_of_range("holding register");
    std::lock_guard<std::mutex> lock(mutex_);
    return mapping_->tab_registers[reg];
}

std::uint16_t MeterStandIn::InputRegister(int reg) const
{
    if (reg < 0 || reg >= kRegisterCount)
        throw std::out_of_range("input register");
    std::lock_guard<std::mutex> lock(mutex_);
    // Reads inside registers 1800 to 1924 refresh the record first, so it agrees with the single
    // registers it repeats.
    if (reg >= kDumpRegister && reg < kDumpRegister + kDumpRegisterCount) {
        RefreshDumpRecord(mapping_->tab_registers, mapping_->tab_input_registers);
    }
    return mapping_->tab_input_registers[reg];
}

void MeterStandIn::SetCustomSetup(const std::vector<CustomItem>& items)
{
    std::lock_guard<std::mutex> lock(mutex_);
    customSetup_ = items;
}

std::vector<CustomItem> MeterStandIn::CustomSetup() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return customSetup_;
}

std::vector<int> MeterStandIn::LcdItems() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lcdItems_;
}

std::vector<zuv::Bytes> MeterStandIn::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<zuv::Bytes> requests;
    // Only the request half of each exchange, in arrival order.
    for (const Exchange& exchange : exchanges_)
        requests.push_back(exchange.request);
    return requests;
}

std::vector<Exchange> MeterStandIn::Exchanges() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return exchanges_;
}

bool MeterStandIn::WaitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // False when fewer than count requests are recorded by the time the time-out runs out.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return exchanges_.size() >= count; });
}

// Blocks the caller until the thread has closed both terminal ends. Run checks unplug_ at the top
// of its loop, after a ReadFrame in progress returns. A delay under way in Sleep ends at once and
// drops its answer.
void MeterStandIn::Unplug()
{
    std::unique_lock<std::mutex> lock(mutex_);
    unplug_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return masterFd_ < 0; });
}

void MeterStandIn::CloseLine()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Both ends are set to -1 afterwards so the destructor does not close them a second time.
    close(masterFd_);
    close(slaveFd_);
    masterFd_ = -1;
    slaveFd_ = -1;
    changed_.notify_all();
}

void MeterStandIn::Run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (stop_)
                return;
            // Once the line is closed, the thread only waits for destruction and never reads
            // again.
            if (unplug_) {
                // Released first because CloseLine takes mutex_ itself.
                lock.unlock();
                CloseLine();
                lock.lock();
                changed_.wait(lock, [&] { return stop_; });
                return;
            }
        }
        // Read without the lock, so the other methods stay usable while the line is idle.
        const zuv::Bytes frame = ReadFrame();
        Config config;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_)
                return;
            // Nothing arrived within kPollMs: loop back and check the flags again.
            if (frame.empty())
                continue;
            // Recorded with an empty answer that Send fills in. A request that gets no answer
            // keeps it empty.
            exchanges_.push_back({frame, {}});
            config = config_;
        }
        changed_.notify_all();
        // The switches come from the copy taken under the lock, so a SetConfig call during the
        // answer does not change them halfway.
        Answer(frame, SwitchesFor(frame, config));
    }
}

// The bytes of one request: everything up to the first silence of kFrameGapMs. Empty when
// nothing arrived within kPollMs.
zuv::Bytes MeterStandIn::ReadFrame()
{
    zuv::Bytes frame;
    // The first poll waits kPollMs for a request to begin. After each chunk the wait drops to
    // kFrameGapMs, so a 15 ms silence closes the frame.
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
    // A silent config still leaves the request recorded; only the answer is withheld.
    if (config.silent || frame.empty())
        return;

    zuv::Bytes request = frame;
    if (frame[0] == kPingAllAddress) {
        // libmodbus knows nothing of the Ping-All address: answer it as our own.
        if (!HasValidCrc(frame))
            return;
        // The address is rewritten and the CRC recomputed so libmodbus accepts the frame. For
        // example, with config.address 1 a frame starting FE 03 becomes 01 03 with a new CRC.
        request[0] = static_cast<std::uint8_t>(config.address);
        PutCrc(request);
    } else if (frame[0] != config.address) {
        // Not for us (broadcasts included: the tool never sends one). Kept away from libmodbus,
        // which would then take our next request for another meter's answer and ignore it.
        return;
    }

    zuv::Bytes answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Fed through the socket pair so that libmodbus checks length and CRC when modbus_receive
        // reads it from the other end.
        if (!WriteAll(feedFd_, request))
            return;
        // The slave id follows config.address, which an address write may have changed.
        modbus_set_slave(ctx_, config.address);
        std::uint8_t received[MODBUS_RTU_MAX_ADU_LENGTH];
        const int length = modbus_receive(ctx_, received);
        Drain(modbusFd_);  // whatever libmodbus did not take as part of the frame
        if (length <= 0)
            return;  // bad CRC or an incomplete frame: a meter stays quiet
        // With exceptionCode set, every request libmodbus accepts gets that exception whatever it
        // asks, and the tables stay untouched.
        answer = config.exceptionCode != 0 ? ExceptionAnswer(received, config.exceptionCode)
                                           : MeterAnswer(zuv::Bytes(received, received + length));
    }
    if (answer.empty())
        return;

    // The switches apply in this order: re-address with a fresh CRC, flip the last CRC byte, cut
    // shortBy bytes, then delay. A shortBy at or above the answer's size leaves it empty, so only
    // noiseBefore goes out.
    if (config.replyAddress >= 0) {
        answer[0] = static_cast<std::uint8_t>(config.replyAddress);
        PutCrc(answer);
    }
    if (config.badCrc)
        answer.back() ^= 0xFF;
    if (config.shortBy > 0)
        answer.resize(answer.size() - std::min<std::size_t>(answer.size(), config.shortBy));
    // late adds the tool's time-out at the current rate plus 500 ms. At 9600 bit/s that is 1000 +
    // 500 ms on top of delayMs.
    const int delayMs = config.delayMs + (config.late ? LineTimeoutMs() + kLateMarginMs : 0);
    // Sleep returns false when stop or unplug arrives during the delay, and then nothing is sent.
    if (!Sleep(delayMs))
        return;
    Send(answer, config);
}

void MeterStandIn::Send(const zuv::Bytes& answer, const Config& config)
{
    zuv::Bytes sent = config.noiseBefore;
    sent.insert(sent.end(), answer.begin(), answer.end());
    {
        // Recorded before it goes out, so a peer that has read it finds it recorded. The
        // request it answers is the last one recorded: requests are answered in turn.
        std::lock_guard<std::mutex> lock(mutex_);
        exchanges_.back().answer = sent;
    }
    // The noise goes out with the first piece, as one burst.
    const std::size_t noise = config.noiseBefore.size();
    // pieces is clamped to between 1 and the answer's size, so each piece carries at least one
    // answer byte.
    const std::size_t pieces =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(config.pieces, 1)), 1,
                                std::max<std::size_t>(answer.size(), 1));
    std::size_t done = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
        if (i > 0 && !Sleep(config.pieceGapMs))
            return;
        // Cut points are spread evenly and the noise rides with the first piece. A 9-byte answer
        // in 2 pieces is cut after noise+4 and noise+9 bytes.
        const std::size_t end = noise + (i + 1) * answer.size() / pieces;
        // A failed write, for example after the line closed, abandons the rest. The recorded
        // answer still holds every byte.
        if (!WriteAll(masterFd_, sent.data() + done, end - done))
            return;
        done = end;
    }
}

// Called with mutex_ held; the request has passed libmodbus's checks.
zuv::Bytes MeterStandIn::MeterAnswer(const zuv::Bytes& request)
{
    const std::uint8_t* r = request.data();
    const int function = r[1];
    // For reads and FC16 these words are the first register and the count. For other functions
    // only the function byte matters.
    const int first = Word(r + 2);
    const int count = Word(r + 4);
    const bool read =
        function == MODBUS_FC_READ_HOLDING_REGISTERS || function == MODBUS_FC_READ_INPUT_REGISTERS;
    if (read && first == kCustomRegister) {
        // libmodbus refuses reads of more than 125 registers; the custom call asks for 250.
        return function == MODBUS_FC_READ_HOLDING_REGISTERS ? CustomSetupAnswer(r[0])
                                                            : CustomDataAnswer(r[0]);
    }
    if (read) {
        if (count < 1 || count > kMaxReadRegisters)
            return ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
        // One register in the range that is not marked known refuses the whole read with illegal
        // data address.
        const auto& known =
            function == MODBUS_FC_READ_HOLDING_REGISTERS ? holdingKnown_ : inputKnown_;
        for (int reg = first; reg < first + count; ++reg) {
            if (reg >= kRegisterCount || !known.test(static_cast<std::size_t>(reg)))
                return ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
        }
        // Refreshes the record when the range overlaps 1800 to 1924 at all. For example, first
        // 1790 with count 20 overlaps because 1810 > 1800.
        if (function == MODBUS_FC_READ_INPUT_REGISTERS &&
            first < kDumpRegister + kDumpRegisterCount && first + count > kDumpRegister) {
            RefreshDumpRecord(mapping_->tab_registers, mapping_->tab_input_registers);
        }
        return ModbusAnswer(r, static_cast<int>(request.size()));
    }
    // FC16 is the only write handled; any other function, single-register writes included, gets
    // illegal function.
    if (function == MODBUS_FC_WRITE_MULTIPLE_REGISTERS)
        return WriteAnswer(r, static_cast<int>(request.size()));
    return ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_FUNCTION);
}

zuv::Bytes MeterStandIn::ModbusAnswer(const std::uint8_t* request, int length)
{
    modbus_reply(ctx_, request, length, mapping_);
    return Drain(feedFd_);
}

zuv::Bytes MeterStandIn::WriteAnswer(const std::uint8_t* r, int length)
{
    const int first = Word(r + 2);
    const int count = Word(r + 4);
    std::vector<std::uint16_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::uint16_t>(Word(r + 7 + 2 * i)));
    const auto value32 = [&] { return std::uint32_t(values[0]) << 16 | values[1]; };

    if (first == kPasswordRegister) {
        // A wrong password also clears any earlier unlock and is refused with illegal data
        // address.
        unlocked_ = count == 2 && value32() == config_.password;
        return unlocked_ ? Acknowledgement(r)
                         : ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    }
    // Register 1528 at 1 lifts the protection. Any other value, including the 0 that
    // FillRunningMeter sets, requires a password write first.
    const bool protectedWrites = mapping_->tab_registers[kPasswordSwitchRegister] != 1;
    if (protectedWrites && !unlocked_)
        return ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_FUNCTION);
    unlocked_ = false;  // one unlock, one write

    const zuv::Bytes refused = ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    switch (first) {
        case kNewPasswordRegister:
            if (count != 2 || value32() > kMaxPassword)
                return refused;
            config_.password = value32();
            return Acknowledgement(r);
        case kCustomRegister:
            return CustomSetupWrite(values, r);
        case kLcdItemsRegister: {
            if (count != kLcdItemRegisters)
                return refused;
            std::vector<int> items;
            // Each register's two bytes are separate codes, read straight from the frame in order,
            // high byte first.
            for (int i = 0; i < 2 * count; ++i) {
                const int code = r[7 + i];
                if (code > kLcdItemCodes)
                    return refused;
                if (code != 0)
                    items.push_back(code);
            }
            lcdItems_ = items;
            return Acknowledgement(r);
        }
        case kAddressRegister:
            if (count != 1 || values[0] < 1 || values[0] > 247)
                return refused;
            config_.address = values[0];  // answered from the old address, then the new one
            return Acknowledgement(r);
        case kProtocolRegister:
        case kWarmResetRegister:
            // Only the value 0 is accepted, and the acknowledgement changes nothing in the tables
            // or config.
            return count == 1 && values[0] == 0 ? Acknowledgement(r) : refused;
        default:
            break;
    }
    // All other writes pass WriteRefusal's address and value checks; modbus_reply then stores them
    // in the holding table and builds the echo.
    const RegisterTables tables{mapping_->tab_registers, mapping_->tab_input_registers,
                                &holdingKnown_, &inputKnown_, &writable_};
    if (const auto code = WriteRefusal(tables, first, values))
        return ExceptionAnswer(r, *code);
    return ModbusAnswer(r, length);
}

zuv::Bytes MeterStandIn::CustomSetupWrite(const std::vector<std::uint16_t>& values,
                                          const std::uint8_t* r)
{
    const zuv::Bytes refused = ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    // values[0] is the item count n, followed by n pairs of source register and register count.
    // For example, n = 2 needs exactly 5 values.
    const int n = values.empty() ? 0 : values[0];
    if (n < 1 || n > kMaxCustomItems || static_cast<int>(values.size()) != 1 + 2 * n)
        return refused;
    std::vector<CustomItem> items;
    int registers = 0;
    for (int k = 0; k < n; ++k) {
        const CustomItem item{values[static_cast<std::size_t>(1 + 2 * k)],
                              values[static_cast<std::size_t>(2 + 2 * k)]};
        // Every register of every item must be a known input register, or the setup is refused
        // with illegal data address.
        for (int reg = item.reg; reg < item.reg + item.count; ++reg) {
            if (reg >= kRegisterCount || !inputKnown_.test(static_cast<std::size_t>(reg)))
                return ExceptionAnswer(r, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
        }
        registers += item.count;
        items.push_back(item);
    }
    // The total is capped as for a single read. Items of 100 and 30 registers, for example, are
    // refused.
    if (registers > kMaxReadRegisters)
        return refused;
    // The old setup is replaced only after every check has passed.
    customSetup_ = items;
    return Acknowledgement(r);
}

// The setup as read back: per item its source register and register count; the item count
// itself is not sent.
zuv::Bytes MeterStandIn::CustomSetupAnswer(int address) const
{
    // The byte count is four per item, for example 24 for six items.
    zuv::Bytes answer{static_cast<std::uint8_t>(address), MODBUS_FC_READ_HOLDING_REGISTERS,
                      static_cast<std::uint8_t>(4 * customSetup_.size())};
    for (const CustomItem& item : customSetup_) {
        PutWord(answer, item.reg);
        PutWord(answer, item.count);
    }
    return WithCrc(answer);
}

// The current values of the set-up groups, one group after the other.
zuv::Bytes MeterStandIn::CustomDataAnswer(int address) const
{
    // Each item's registers are concatenated in setup order. The 125-register cap keeps the byte
    // count within 250, so it fits in one byte.
    zuv::Bytes data;
    for (const CustomItem& item : customSetup_) {
        for (int reg = item.reg; reg < item.reg + item.count; ++reg)
            PutWord(data, mapping_->tab_input_registers[reg]);
    }
    zuv::Bytes answer{static_cast<std::uint8_t>(address), MODBUS_FC_READ_INPUT_REGISTERS,
                      static_cast<std::uint8_t>(data.size())};
    answer.insert(answer.end(), data.begin(), data.end());
    return WithCrc(answer);
}

// The reply time-out the tool uses at the rate it has set on the line.
int MeterStandIn::LineTimeoutMs() const
{
    // Read from the slave end, whose speed the tool sets. If tcgetattr fails, 1000 ms is used, the
    // same as for 9600 bit/s and faster.
    termios settings{};
    if (tcgetattr(slaveFd_, &settings) != 0)
        return 1000;
    switch (cfgetospeed(&settings)) {
        case B300:
            return 15000;
        case B600:
            return 8000;
        case B1200:
            return 4500;
        case B2400:
            return 3000;
        case B4800:
            return 2000;
        default:
            return 1000;
    }
}

// Waits on changed_ instead of sleeping, so stop or unplug cuts the wait short. With ms at zero or
// below, it only checks the flags. True means the caller may go on.
bool MeterStandIn::Sleep(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms > 0)
        changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stop_ || unplug_; });
    return !stop_ && !unplug_;
}

}  // namespace meter
