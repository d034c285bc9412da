/*
 * Sends one Modbus read of 125 registers to the meter on a raw serial line of its own and collects
 * an answer of exactly 255 bytes within two seconds. The core decodes that answer once as the
 * reply to command 59, with the CT ratio already known, and it must give dump rows. TimeDumpDecode
 * then decodes the same reply repeatedly, timing each call, and reports the median and the
 * slowest.
 */
#include "dump_decode.h"

#include "clocks.h"
#include "report.h"

#include "link/frames.h"
#include "replies/decode_reply.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace bench {
namespace {

constexpr std::uint8_t kAddress = 5;
constexpr std::uint16_t kRecordRegister = 1800;
constexpr std::uint16_t kRecordRegisters = 125;
constexpr std::size_t kReplyBytes = 255;
constexpr int kAnswerLimitMs = 2000;

zuv::ModbusPoll RecordRequest()
{
    zuv::ModbusPoll request;
    request.Address = kAddress;
    // Modbus function 4 reads input registers.
    request.Function = 4;
    request.FirstRegister = kRecordRegister;
    request.RegisterCount = kRecordRegisters;
    return request;
}

// One request and its answer, on a raw line of our own.
bool AskRecord(const std::string& portPath, zuv::Bytes& answer, std::string& error)
{
    // O_NOCTTY keeps the device from becoming this process's controlling terminal.
    const int fd = open(portPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = portPath + ": " + std::strerror(errno);
        return false;
    }
    termios line{};
    tcgetattr(fd, &line);
    // Raw mode passes every byte through unchanged, with no echo, line editing or character
    // translation.
    cfmakeraw(&line);
    tcsetattr(fd, TCSANOW, &line);
    zuv::ModbusPoll request = RecordRequest();
    const zuv::Bytes frame = zuv::BuildRequest(request);
    if (write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) {
        error = std::string("write: ") + std::strerror(errno);
        close(fd);
        return false;
    }
    const double deadline = WallMs() + kAnswerLimitMs;
    pollfd pending{fd, POLLIN, 0};
    // Ends on a full answer, at the deadline, or when read fails or hits end of file; a read can
    // overshoot, so 200 bytes then 60 give 260 and fail the size check below.
    while (answer.size() < kReplyBytes && WallMs() < deadline) {
        if (poll(&pending, 1, static_cast<int>(deadline - WallMs()) + 1) <= 0)
            continue;
        std::uint8_t buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.insert(answer.end(), buffer, buffer + n);
    }
    close(fd);
    if (answer.size() != kReplyBytes) {
        error = "the meter answered " + std::to_string(answer.size()) + " bytes, not " +
                std::to_string(kReplyBytes);
        return false;
    }
    return true;
}

zuv::ReplyState StateAfterCtRatio()
{
    zuv::ReplyState state;
    state.q = 1;  // the stand-in's CT ratio of 1000
    return state;
}

}  // namespace

DumpRecord AskDumpRecord(const std::string& portPath)
{
    DumpRecord record;
    if (!AskRecord(portPath, record.reply, record.error))
        return record;
    // RecordOf fills the sent record from the request; command and kind are then set explicitly,
    // and TimeDumpDecode reuses this record unchanged.
    record.sent = zuv::RecordOf(RecordRequest());
    record.sent.command = 59;
    record.sent.kind = 5;
    record.outcome =
        zuv::DecodeReply(record.reply, record.sent, StateAfterCtRatio(), zuv::kDataEventReader);
    // The ASCII field is quoted to show what the decoder made of the reply instead; an absent
    // field quotes as empty.
    if (!record.outcome.showDump || record.outcome.dumpRows.empty()) {
        const std::optional<std::string> shown =
            record.outcome.common.TextOf(zuv::Control::ReceivedAscii);
        record.error = "the reply was not decoded as the data record (" + shown.value_or("") + ")";
        return record;
    }
    record.ok = true;
    return record;
}

DumpDecodeTiming TimeDumpDecode(const DumpRecord& record, int decodes)
{
    DumpDecodeTiming timing;
    if (!record.ok) {
        timing.error = record.error;
        return timing;
    }
    const zuv::ReplyState state = StateAfterCtRatio();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(decodes));
    std::size_t rows = 0;  // keeps the work from being optimised away
    for (int i = 0; i < decodes; ++i) {
        const double start = WallMs();
        rows += zuv::DecodeReply(record.reply, record.sent, state, zuv::kDataEventReader)
                    .dumpRows.size();
        times.push_back(WallMs() - start);
    }
    // Every decode must give as many rows as the first one did; with 12 rows and 1000 decodes,
    // rows must reach 12000.
    if (rows != record.outcome.dumpRows.size() * static_cast<std::size_t>(decodes)) {
        timing.error = "the decoder gave different results for the same reply";
        return timing;
    }
    timing.ok = true;
    timing.decodes = decodes;
    timing.medianMs = Median(times);
    timing.slowestMs = Max(times);
    return timing;
}

}  // namespace bench
