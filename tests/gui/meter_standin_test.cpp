// The meter stand-in over its pseudo-terminal, driven with plain POSIX I/O and by a libmodbus
// master.
#include "meter/meter_standin.h"

#include "core/reference_crc.h"

#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using zuv::Bytes;
using zuv::test::HexBytes;
using zuv::test::ReferenceCrc;

// WithCrc parses the hex text and appends ReferenceCrc of it, low byte first: a CRC of 0x1234 adds
// 34 and then 12.
Bytes WithCrc(const char* body)
{
    Bytes frame = HexBytes(body);
    const std::uint16_t crc = ReferenceCrc(frame);
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

// Frames under three bytes fail. Otherwise the CRC is recomputed over all but the last two bytes
// and compared low byte first, then high.
bool CrcIsValid(const Bytes& frame)
{
    if (frame.size() < 3)
        return false;
    const Bytes body(frame.begin(), frame.end() - 2);
    const std::uint16_t crc = ReferenceCrc(body);
    return frame[frame.size() - 2] == (crc & 0xFF) && frame[frame.size() - 1] == (crc >> 8);
}

// The tool's end of the line.
class Line {
public:
    // O_NOCTTY keeps the pty from becoming the test process's controlling terminal. Raw mode is
    // applied unless makeRaw is false, so bytes pass untranslated. A failed open leaves fd_
    // negative, which IsOpen reports.
    explicit Line(const std::string& path, bool makeRaw = true)
        : fd_(open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        if (!makeRaw)
            return;
        termios settings{};
        tcgetattr(fd_, &settings);
        cfmakeraw(&settings);
        tcsetattr(fd_, TCSANOW, &settings);
    }
    ~Line()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }

    // Writes the request and collects the answer: everything that arrives within firstMs,
    // then up to a silence of 50 ms.
    Bytes Exchange(const Bytes& request, int firstMs = 1000)
    {
        // A short or failed write gives an empty answer, which fails any case that expects a
        // reply.
        if (write(fd_, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            return {};
        }
        return Read(firstMs);
    }

    // The first poll waits up to firstMs; after each read the wait drops to 50 ms. The answer
    // therefore ends at the first 50 ms silence, a failed read, or end of data. With firstMs at 0
    // it returns at once when nothing is waiting.
    Bytes Read(int firstMs)
    {
        Bytes answer;
        pollfd pending{fd_, POLLIN, 0};
        int waitMs = firstMs;
        while (poll(&pending, 1, waitMs) > 0) {
            std::uint8_t buffer[256];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            answer.insert(answer.end(), buffer, buffer + n);
            waitMs = 50;
        }
        return answer;
    }

    // What arrives within firstMs and after, each read with the ms since the call, until a
    // silence of quietMs.
    std::vector<std::pair<long, Bytes>> ReadPieces(int firstMs, int quietMs)
    {
        // Each element pairs the ms since the call with the bytes of one read, so bytes that
        // arrive together form one piece. After the first piece the wait is quietMs instead of 50.
        std::vector<std::pair<long, Bytes>> pieces;
        const auto start = std::chrono::steady_clock::now();
        pollfd pending{fd_, POLLIN, 0};
        int waitMs = firstMs;
        while (poll(&pending, 1, waitMs) > 0) {
            std::uint8_t buffer[256];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            pieces.emplace_back(ms.count(), Bytes(buffer, buffer + n));
            waitMs = quietMs;
        }
        return pieces;
    }
    int Fd() const { return fd_; }

private:
    // fd_ is negative when the open failed, and the destructor closes only a valid descriptor.
    int fd_;
};

// The CT-ratio read and its default answer, reused by many cases below.
const Bytes kCtRatioRead = HexBytes("05 03 06 43 00 01 74 D2");
const Bytes kCtRatioAnswer = HexBytes("05 03 02 03 E8 49 3A");

TEST(MeterStandIn, AnswersLikeAMeter)
{
    meter::Config config;
    config.password = 12345678;
    meter::MeterStandIn standIn(config);
    // Registers 1 and 2 feed the Ping-All answer, and 1205 and 1206 feed the input-register read,
    // as their expected answers show.
    standIn.SetInputRegister(1, 0x0012);
    standIn.SetInputRegister(2, 0x3456);
    standIn.SetInputRegister(1205, 0x0001);
    standIn.SetInputRegister(1206, 0x86A0);

    const struct {
        const char* what;
        Bytes request;
        Bytes answer;
    } kCases[] = {
        {"CT ratio 1000", kCtRatioRead, kCtRatioAnswer},
        {"right password", WithCrc("05 10 05 F0 00 02 04 00 BC 61 4E"),
         HexBytes("05 10 05 F0 00 02 40 B3")},
        {"wrong password", WithCrc("05 10 05 F0 00 02 04 00 BC 61 4F"), WithCrc("05 90 02")},
        {"Ping-All answered from its own address", HexBytes("FE 04 00 01 00 02 34 04"),
         WithCrc("05 04 04 00 12 34 56")},
        {"input registers", HexBytes("05 04 04 B5 00 02 60 99"), WithCrc("05 04 04 00 01 86 A0")},
        {"another meter's address", WithCrc("06 03 06 43 00 01"), {}},
        {"still answers after a frame for another meter", kCtRatioRead, kCtRatioAnswer},
        {"request with a bad CRC", HexBytes("05 03 06 43 00 01 74 D3"), {}},
        {"still answers after a bad CRC", kCtRatioRead, kCtRatioAnswer},
        {"broadcast", WithCrc("00 10 05 F0 00 02 04 00 BC 61 4E"), {}},
    };
    // One line carries all the cases in order, so each later case also checks that the meter
    // recovered from the one before it.
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    for (const auto& c : kCases) {
        // Cases that expect silence wait only 300 ms for the first byte.
        const Bytes answer = line.Exchange(c.request, c.answer.empty() ? 300 : 1000);
        EXPECT_EQ(answer, c.answer) << c.what;
    }

    // Every request is logged, answered or not, so the log matches the cases one for one.
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), std::size(kCases));
    for (std::size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i], kCases[i].request) << i;
}

TEST(MeterStandIn, ConfigTakesEffectForTheNextRequest)
{
    meter::MeterStandIn standIn;
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());

    meter::Config config;
    config.ctRatio = 400;
    standIn.SetConfig(config);
    // A CT ratio of 400 is 0x0190, so the answer carries 01 90.
    EXPECT_EQ(line.Exchange(kCtRatioRead), WithCrc("05 03 02 01 90"));

    config.silent = true;
    standIn.SetConfig(config);
    // silent leaves the request unanswered until the 300 ms wait runs out.
    EXPECT_TRUE(line.Exchange(kCtRatioRead, 300).empty());

    config.silent = false;
    config.badCrc = true;
    standIn.SetConfig(config);
    // badCrc keeps the body and the length; only the two CRC bytes are wrong.
    const Bytes corrupted = line.Exchange(kCtRatioRead);
    ASSERT_EQ(corrupted.size(), 7u);
    EXPECT_FALSE(CrcIsValid(corrupted));
    EXPECT_EQ(Bytes(corrupted.begin(), corrupted.end() - 2), HexBytes("05 03 02 01 90"));

    config.badCrc = false;
    config.exceptionCode = 4;
    standIn.SetConfig(config);
    // With exceptionCode 4 both the read and the write get an exception. The reply is the function
    // code with 0x80 set (03 becomes 83, 10 becomes 90), followed by 04.
    EXPECT_EQ(line.Exchange(kCtRatioRead), WithCrc("05 83 04"));
    EXPECT_EQ(line.Exchange(WithCrc("05 10 05 F0 00 02 04 00 00 00 00")), WithCrc("05 90 04"));

    // A fresh Config clears the earlier settings. Address 17 is 0x11, so requests to 05 are
    // ignored, requests to 11 are answered, and Ping-All is answered from 11.
    config = meter::Config{};
    config.address = 17;
    standIn.SetConfig(config);
    EXPECT_TRUE(line.Exchange(kCtRatioRead, 300).empty());
    EXPECT_EQ(line.Exchange(WithCrc("11 03 06 43 00 01")), WithCrc("11 03 02 03 E8"));
    EXPECT_EQ(line.Exchange(HexBytes("FE 04 00 01 00 02 34 04")), WithCrc("11 04 04 00 00 00 00"));

    // 5000 is 0x1388, and the read at 1603 now returns it in place of the CT ratio of 1000.
    standIn.SetHoldingRegister(1603, 5000);
    EXPECT_EQ(line.Exchange(WithCrc("11 03 06 43 00 01")), WithCrc("11 03 02 13 88"));
    // Nine requests in all, the unanswered ones included.
    EXPECT_EQ(standIn.Requests().size(), 9u);
}

TEST(MeterStandIn, DelaysItsAnswer)
{
    meter::Config config;
    config.delayMs = 300;
    meter::MeterStandIn standIn(config);
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    // The clock starts before the write, so the 300 ms delay is measured over the whole exchange.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(line.Exchange(kCtRatioRead), kCtRatioAnswer);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST(MeterStandIn, WaitsForRequests)
{
    meter::Config config;
    config.silent = true;
    meter::MeterStandIn standIn(config);
    // No line is open yet, so nothing can arrive, and the wait fails after its 100 ms.
    EXPECT_FALSE(standIn.WaitForRequests(1, 100));
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    // firstMs of 0 makes Exchange return right after writing, so the test waits on the meter's
    // side instead.
    line.Exchange(kCtRatioRead, 0);
    EXPECT_TRUE(standIn.WaitForRequests(1, 2000));
    EXPECT_EQ(standIn.Requests(), std::vector<Bytes>{kCtRatioRead});
}

// The stand-in leaves the line raw, so a peer that opens it without touching the settings
// gets the answer byte for byte and nothing is echoed back as a new request.
TEST(MeterStandIn, LineIsRawWithoutThePeerSettingIt)
{
    meter::MeterStandIn standIn;
    standIn.SetHoldingRegister(1, 0x0D0A);  // CR LF would be translated on a cooked line
    const Bytes request = WithCrc("05 03 00 01 00 01");
    // Each round opens and closes its own Line, so the second round checks that the line is still
    // raw after a peer has gone.
    for (int round = 0; round < 2; ++round) {
        Line line(standIn.PortPath(), /*makeRaw=*/false);
        ASSERT_TRUE(line.IsOpen());
        EXPECT_EQ(line.Exchange(request), WithCrc("05 03 02 0D 0A")) << round;
    }
    EXPECT_EQ(standIn.Requests(), (std::vector<Bytes>{request, request}));
}

// A libmodbus master on the tool's end of the line.
class Master {
public:
    // The master talks RTU at 9600 8N1 to slave 5 unless told otherwise and gives up after a 1 s
    // response timeout. connected_ records whether modbus_connect succeeded.
    explicit Master(const std::string& path, int address = 5)
        : ctx_(modbus_new_rtu(path.c_str(), 9600, 'N', 8, 1))
    {
        modbus_set_slave(ctx_, address);
        modbus_set_response_timeout(ctx_, 1, 0);
        connected_ = modbus_connect(ctx_) == 0;
    }
    ~Master()
    {
        modbus_close(ctx_);
        modbus_free(ctx_);
    }
    bool Connected() const { return connected_; }

    struct Result {
        int error;  // 0, or libmodbus's errno (EMBXILADD for exception 2, ...)
        std::vector<std::uint16_t> values;
    };
    // Function 3 reads holding registers, and any other value reads input registers. On failure,
    // errno holds the libmodbus error and values come back empty.
    Result Read(int function, int first, int count)
    {
        std::vector<std::uint16_t> values(static_cast<std::size_t>(count));
        const int n = function == 3
                          ? modbus_read_registers(ctx_, first, count, values.data())
                          : modbus_read_input_registers(ctx_, first, count, values.data());
        if (n < 0)
            return {errno, {}};
        return {0, values};
    }
    // Writes all values to consecutive registers starting at first in one write-multiple request,
    // and returns 0 or errno.
    int Write(int first, const std::vector<std::uint16_t>& values)
    {
        const int n =
            modbus_write_registers(ctx_, first, static_cast<int>(values.size()), values.data());
        return n < 0 ? errno : 0;
    }

private:
    modbus_t* ctx_;
    bool connected_ = false;
};

using Words = std::vector<std::uint16_t>;

// A default MeterStandIn returns the values listed. For example, 0x0001E240 is 123456, and the
// line watts 3690, 3522 and 3934 add up to the total of 11146. Refused reads surface as EMBXILADD:
// three registers from a two-register value, an input register read as holding, and the
// new-password register.
TEST(MeterStandIn, ReadsShowARunningMeter)
{
    meter::MeterStandIn standIn;
    Master master(standIn.PortPath());
    ASSERT_TRUE(master.Connected());
    const struct {
        const char* what;
        int function;
        int first;
        int count;
        int error;
        Words values;
    } kCases[] = {
        {"total kWh", 4, 1205, 2, 0, {0x0001, 0xE240}},
        {"voltages x10", 4, 1214, 3, 0, {2310, 2298, 2324}},
        {"watts, total then lines", 4, 1009, 8, 0, {0, 11146, 0, 3690, 0, 3522, 0, 3934}},
        {"currents x10", 4, 1163, 6, 0, {0, 163, 0, 158, 0, 171}},
        {"power factors x100", 4, 1340, 3, 0, {98, 97, 99}},
        {"frequency x100", 4, 1033, 1, 0, {5002}},
        {"meter number", 4, 1530, 3, 0, {0x0000, 0x0BFE, 0x9887}},
        {"temperature x10", 4, 1548, 1, 0, {312}},
        {"firmware", 4, 1708, 1, 0, {0x0105}},
        {"pulse counts", 4, 1504, 6, 0, {0, 1520, 0, 0, 0, 38811}},
        {"CT ratio", 3, 1603, 1, 0, {1000}},
        {"clock", 3, 1556, 4, 0, {0x001A, 0x0C0C, 0x070E, 0x1E00}},
        {"relay 2 on", 3, 1518, 1, 0, {1}},
        {"demand period code", 3, 1610, 1, 0, {2}},
        {"past the end of a value", 4, 1205, 3, EMBXILADD, {}},
        {"input register read as holding", 3, 1205, 2, EMBXILADD, {}},
        {"the new password cannot be read", 3, 1522, 2, EMBXILADD, {}},
    };
    for (const auto& c : kCases) {
        const Master::Result result = master.Read(c.function, c.first, c.count);
        EXPECT_EQ(result.error, c.error) << c.what << ": " << modbus_strerror(result.error);
        EXPECT_EQ(result.values, c.values) << c.what;
    }
}

// The complete data record repeats values that have registers of their own; it must agree
// with them when they change.
TEST(MeterStandIn, DataRecordAgreesWithTheSingleReads)
{
    meter::MeterStandIn standIn;
    // 987654 is 0x000F1206, the four bytes expected at offset 10.
    standIn.SetInput32(1205, 987654);
    // -45 wraps to 0xFFD3, yet the record shows 45 as 00 2D. The byte before it is 43 for this
    // leading value, against 4C for the lagging L1 at 98 (00 62) and 20 for the unity L3 at 100
    // (00 64).
    standIn.SetInputRegister(1341, static_cast<std::uint16_t>(-45));  // leading 0.45
    standIn.SetInputRegister(1342, 100);                              // unity
    standIn.SetInputRegister(1924, 0x0A0B);                           // last error flag bytes
    Master master(standIn.PortPath());
    ASSERT_TRUE(master.Connected());
    // 125 registers give a 250-byte record, so the error flags at offset 247 are its last three
    // bytes.
    const Master::Result result = master.Read(4, 1800, 125);
    ASSERT_EQ(result.error, 0) << modbus_strerror(result.error);
    Bytes record;
    // Each word is split high byte first, as it travelled, so offsets count bytes in wire order.
    for (std::uint16_t word : result.values) {
        record.push_back(static_cast<std::uint8_t>(word >> 8));
        record.push_back(static_cast<std::uint8_t>(word & 0xFF));
    }
    // Offsets count data bytes, the frame's bytes less three.
    const struct {
        const char* what;
        std::size_t at;
        Bytes bytes;
    } kFields[] = {
        {"CT ratio", 8, HexBytes("03 E8")},
        {"meter number, low five bytes", 3, HexBytes("00 0B FE 98 87")},
        {"total kWh", 10, HexBytes("00 0F 12 06")},
        {"volts L1 to L3", 91, HexBytes("09 06 08 FA 09 14")},
        {"power factor L1 lagging", 143, HexBytes("4C 00 62")},
        {"power factor L2 leading", 146, HexBytes("43 00 2D")},
        {"power factor L3 unity", 149, HexBytes("20 00 64")},
        {"frequency", 141, HexBytes("13 8A")},
        {"clock: year to second", 189, HexBytes("1A 0C 0C 07 0E 1E 00")},
        {"error flags", 247, HexBytes("00 0A 0B")},
    };
    // The volts 09 06, 08 FA and 09 14 are 2310, 2298 and 2324, and the frequency 13 8A is 5002:
    // the same values the single reads return.
    for (const auto& f : kFields) {
        EXPECT_EQ(Bytes(record.begin() + static_cast<long>(f.at),
                        record.begin() + static_cast<long>(f.at + f.bytes.size())),
                  f.bytes)
            << f.what;
    }
}

TEST(MeterStandIn, WritesNeedThePasswordEachTime)
{
    meter::Config config;
    config.password = 12345678;  // 00BC614E
    meter::MeterStandIn standIn(config);
    Master master(standIn.PortPath());
    ASSERT_TRUE(master.Connected());
    const Words kPassword{0x00BC, 0x614E};
    const struct {
        const char* what;
        int first;
        Words values;
        int error;
    } kSteps[] = {
        {"locked", 1173, {0, 0}, EMBXILFUN},
        {"wrong password", 1520, {0x00BC, 0x614F}, EMBXILADD},
        {"still locked", 1173, {0, 0}, EMBXILFUN},
        {"password", 1520, kPassword, 0},
        {"zero maximum demand", 1173, {0, 0}, 0},
        {"one write per unlock", 1610, {4}, EMBXILFUN},
        {"password", 1520, kPassword, 0},
        {"a refused write uses the unlock too", 1610, {3}, EMBXILVAL},
        {"locked again", 1610, {4}, EMBXILFUN},
        {"password", 1520, kPassword, 0},
        {"new password", 1522, {0, 4321}, 0},
        {"the old one no longer unlocks", 1520, kPassword, EMBXILADD},
        {"the new one does", 1520, {0, 4321}, 0},
        {"password switched off", 1528, {1}, 0},
        {"writes go through without it", 1610, {4}, 0},
        {"again", 1610, {1}, 0},
    };
    // Setting 1173 to 142 first makes the later zeroing visible in 1173 and 1174.
    standIn.SetHolding32(1173, 142);
    // Each unlock allows exactly one write. A locked write gets EMBXILFUN, and a wrong password
    // gets EMBXILADD and does not unlock. A write refused for its value (EMBXILVAL) still uses up
    // the unlock. Once 1522 takes a new password only that one unlocks, and writing 1 to 1528 lets
    // writes through without any password.
    for (const auto& step : kSteps)
        EXPECT_EQ(master.Write(step.first, step.values), step.error) << step.what;
    // 1173 and 1174 were zeroed, and 1610 holds the value of the last accepted write, 1.
    EXPECT_EQ(standIn.HoldingRegister(1173), 0);
    EXPECT_EQ(standIn.HoldingRegister(1174), 0);
    EXPECT_EQ(standIn.HoldingRegister(1610), 1);
    EXPECT_EQ(standIn.CurrentConfig().password, 4321u);
}

TEST(MeterStandIn, WritesAreCheckedAndTakeEffect)
{
    meter::MeterStandIn standIn;
    standIn.SetHoldingRegister(1528, 1);  // no password: this is about the values
    Master master(standIn.PortPath());
    ASSERT_TRUE(master.Connected());
    // Each refused write must leave the old value. Code 3 reads back the 4 written just before,
    // relay 2 keeps 1, and the baud index keeps 5. Resettable kWh takes only zero. The write to
    // 1205 is refused with EMBXILADD and leaves 0x0001E240, and 248 is above the address range.
    const struct {
        const char* what;
        int first;
        Words values;
        int error;
        int function;  // what to read back afterwards (0: nothing)
        int readFirst;
        Words readBack;
    } kCases[] = {
        {"demand period 60 min", 1610, {4}, 0, 3, 1610, {4}},
        {"demand period code 3", 1610, {3}, EMBXILVAL, 3, 1610, {4}},
        {"relay 1 on for 10 s", 1516, {1, 10}, 0, 3, 1516, {1, 10}},
        {"relay state 2", 1518, {2, 0}, EMBXILVAL, 3, 1518, {1}},
        {"pulse ratio", 1502, {250}, 0, 3, 1502, {250}},
        {"pulse ratio 0", 1503, {0}, EMBXILVAL, 3, 1503, {1}},
        {"resettable kWh zeroed", 1201, {0, 0}, 0, 3, 1201, {0, 0}},
        {"resettable kWh set", 1201, {0, 5}, EMBXILVAL, 3, 1201, {0, 0}},
        {"CT ratio", 1603, {1500}, 0, 3, 1603, {1500}},
        {"user data", 1540, {0x0001, 0x0002}, 0, 3, 1540, {0x0001, 0x0002}},
        {"clock",
         1556,
         {0x001A, 0x0C0A, 0x0514, 0x0A23},
         0,
         3,
         1556,
         {0x001A, 0x0C0A, 0x0514, 0x0A23}},
        {"clock, month 13", 1556, {0x001A, 0x0D0A, 0x0514, 0x0A23}, EMBXILVAL, 3, 1557, {0x0C0A}},
        // Thursday 10 December 2026 is day 5 from Sunday, not 4 from Monday.
        {"clock, weekday 4", 1556, {0x001A, 0x0C0A, 0x0414, 0x0A23}, EMBXILVAL, 3, 1558, {0x0514}},
        {"baud rate index 8", 1526, {8}, EMBXILVAL, 3, 1526, {5}},
        {"measurements are read-only", 1205, {0, 0}, EMBXILADD, 4, 1205, {0x0001, 0xE240}},
        {"address 248", 1652, {248}, EMBXILVAL, 0, 0, {}},
        {"warm reset", 1534, {0}, 0, 0, 0, {}},
    };
    // Each write is followed by a read of readBack's length from readFirst; a function of 0 skips
    // the read.
    for (const auto& c : kCases) {
        EXPECT_EQ(master.Write(c.first, c.values), c.error) << c.what;
        if (c.function != 0) {
            EXPECT_EQ(
                master.Read(c.function, c.readFirst, static_cast<int>(c.readBack.size())).values,
                c.readBack)
                << c.what;
        }
    }
}

TEST(MeterStandIn, KeepsTheLcdItemsWritten)
{
    meter::MeterStandIn standIn;
    standIn.SetHoldingRegister(1528, 1);
    Master master(standIn.PortPath());
    ASSERT_TRUE(master.Connected());
    // 24 words carry 48 byte codes, one item number per byte, high byte first. Zero bytes are not
    // items, so 0x0102 and 0x0C00 give items 1, 2 and 12.
    Words items(24, 0);
    items[0] = 0x0102;  // items 1, 2 and 12, as the tool packs them
    items[1] = 0x0C00;
    EXPECT_EQ(master.Write(1546, items), 0);
    EXPECT_EQ(standIn.LcdItems(), (std::vector<int>{1, 2, 12}));
    items[2] = 0x3600;  // there is no item 54
    EXPECT_EQ(master.Write(1546, items), EMBXILVAL);
    EXPECT_EQ(master.Write(1546, Words(12, 0)), EMBXILVAL);  // not the 48 codes
    // A refused list leaves the stored items as they were.
    EXPECT_EQ(standIn.LcdItems(), (std::vector<int>{1, 2, 12}));
    // The items do not land in the registers they cover.
    EXPECT_EQ(master.Read(3, 1550, 2).values, (Words{0x0078, 0x6922}));
}

// kUnlock is the password write these tests send before each protected write, and kUnlocked is the
// reply that shows it was taken.
const Bytes kUnlock = WithCrc("05 10 05 F0 00 02 04 00 00 00 00");
const Bytes kUnlocked = WithCrc("05 10 05 F0 00 02");

TEST(MeterStandIn, AnswersAsTheAddressWrittenToIt)
{
    meter::MeterStandIn standIn;
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    ASSERT_EQ(line.Exchange(kUnlock), kUnlocked);
    // 06 74 is register 1652, and its value 7 becomes the address at once. The read to 05 goes
    // unanswered, while the same read to 07 and Ping-All are answered from 07.
    EXPECT_EQ(line.Exchange(WithCrc("05 10 06 74 00 01 02 00 07")), WithCrc("05 10 06 74 00 01"));
    EXPECT_TRUE(line.Exchange(kCtRatioRead, 300).empty());
    EXPECT_EQ(line.Exchange(WithCrc("07 03 06 43 00 01")), WithCrc("07 03 02 03 E8"));
    EXPECT_EQ(line.Exchange(HexBytes("FE 04 00 01 00 02 34 04")), WithCrc("07 04 04 00 00 00 00"));
    EXPECT_EQ(standIn.CurrentConfig().address, 7);
}

TEST(MeterStandIn, CustomCallSetUpReadBackAndData)
{
    meter::MeterStandIn standIn;
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    // 06 08 is register 1544. Before any set-up, the read returns zero data bytes.
    const Bytes kReadSetup = HexBytes("05 03 06 08 00 0C C5 01");
    const Bytes kReadData = WithCrc("05 04 06 08 00 FA");

    EXPECT_EQ(line.Exchange(kReadSetup), WithCrc("05 03 00")) << "nothing set up yet";
    ASSERT_EQ(line.Exchange(kUnlock), kUnlocked);
    // Voltage (1214, 3 registers) and pulse counts (1504, 6).
    EXPECT_EQ(line.Exchange(HexBytes("05 10 06 08 00 05 0A 00 02 04 BE 00 03 05 E0 00 06 4F 53")),
              WithCrc("05 10 06 08 00 05"));
    // The write lists the count 2, then start and count pairs: 1214 for 3 registers and 1504 for
    // 6.
    EXPECT_EQ(standIn.CustomSetup(), (std::vector<meter::CustomItem>{{1214, 3}, {1504, 6}}));
    EXPECT_EQ(line.Exchange(kReadSetup), WithCrc("05 03 08 04 BE 00 03 05 E0 00 06"));
    standIn.SetInputRegister(1214, 2400);
    // The data read returns the items' registers back to back: 3 + 6 = 9 words, or 18 bytes
    // (0x12), starting with 2400 as 09 60.
    EXPECT_EQ(line.Exchange(kReadData), WithCrc("05 04 12 09 60 08 FA 09 14 "
                                                "00 00 05 F0 00 00 00 00 00 00 97 9B"));

    const struct {
        const char* what;
        const char* body;
        const char* answer;
    } kRefused[] = {
        {"no item", "05 10 06 08 00 01 02 00 00", "05 90 03"},
        {"seven items",
         "05 10 06 08 00 0F 1E 00 07 05 15 00 06 05 23 00 08 04 BE 00 03 04 8B 00 06 03 F1 00 08 "
         "05 3C 00 03 04 7B 00 08",
         "05 90 03"},
        {"count and items disagree", "05 10 06 08 00 05 0A 00 01 05 15 00 06 05 23 00 08",
         "05 90 03"},
        {"a register the meter lacks", "05 10 06 08 00 03 06 00 01 07 D0 00 02", "05 90 02"},
    };
    // Each refused write is preceded by a fresh unlock, because every write uses one up. No item,
    // seven items, and a count that disagrees all get code 3; a register the meter lacks (07 D0,
    // 2000) gets code 2.
    for (const auto& c : kRefused) {
        ASSERT_EQ(line.Exchange(kUnlock), kUnlocked) << c.what;
        EXPECT_EQ(line.Exchange(WithCrc(c.body)), WithCrc(c.answer)) << c.what;
    }
    // None of the refused writes changed the stored set-up.
    EXPECT_EQ(line.Exchange(kReadSetup), WithCrc("05 03 08 04 BE 00 03 05 E0 00 06"));
}

TEST(MeterStandIn, SpoilsItsAnswersOnRequest)
{
    const Bytes kTotalKwhRead = HexBytes("05 04 04 B5 00 02 60 99");
    const Bytes kTotalKwhAnswer = WithCrc("05 04 04 00 01 E2 40");
    // Each case starts from a default Config, so nothing carries over. shortBy 2 cuts the two CRC
    // bytes, and replyAddress 9 answers from 09 with a matching CRC. noiseBefore comes ahead of an
    // intact answer, and onlyRegister limits the exception to requests at 1205.
    const struct {
        const char* what;
        std::function<void(meter::Config&)> set;
        Bytes request;
        Bytes answer;
    } kCases[] = {
        {"short", [](meter::Config& c) { c.shortBy = 2; }, kCtRatioRead,
         HexBytes("05 03 02 03 E8")},
        {"from another address", [](meter::Config& c) { c.replyAddress = 9; }, kCtRatioRead,
         WithCrc("09 03 02 03 E8")},
        {"noise first", [](meter::Config& c) { c.noiseBefore = HexBytes("FF 00 A5"); },
         kCtRatioRead, HexBytes("FF 00 A5 05 03 02 03 E8 49 3A")},
        {"exception for one register only",
         [](meter::Config& c) {
             c.exceptionCode = 4;
             c.onlyRegister = 1205;
         },
         kTotalKwhRead, WithCrc("05 84 04")},
        {"and the others untouched",
         [](meter::Config& c) {
             c.exceptionCode = 4;
             c.onlyRegister = 1205;
         },
         kCtRatioRead, kCtRatioAnswer},
        {"bad CRC, recorded as sent", [](meter::Config& c) { c.badCrc = true; }, kTotalKwhRead,
         HexBytes("05 04 04 00 01 E2 40 A6 2B")},
        {"silent", [](meter::Config& c) { c.silent = true; }, kTotalKwhRead, {}},
        {"back to normal", [](meter::Config&) {}, kTotalKwhRead, kTotalKwhAnswer},
    };
    meter::MeterStandIn standIn;
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    for (const auto& c : kCases) {
        meter::Config config;
        c.set(config);
        standIn.SetConfig(config);
        EXPECT_EQ(line.Exchange(c.request, c.answer.empty() ? 300 : 1000), c.answer) << c.what;
        // Exchanges() records the answer exactly as written, spoiled bytes included, and empty
        // when silent.
        EXPECT_EQ(standIn.Exchanges().back().answer, c.answer) << c.what;
    }
}

TEST(MeterStandIn, SplitsItsAnswerIntoPiecesWithGaps)
{
    meter::Config config;
    config.pieces = 3;
    config.pieceGapMs = 200;
    meter::MeterStandIn standIn(config);
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    // 8 registers from 03 F1 (1009) give 16 data bytes. 0x2B8A is 11146, the total watts, followed
    // by the three line values.
    const Bytes request = WithCrc("05 04 03 F1 00 08");
    // The request is written by hand because Exchange would stop at its first 50 ms silence,
    // inside the first 200 ms gap.
    ASSERT_EQ(write(line.Fd(), request.data(), request.size()),
              static_cast<ssize_t>(request.size()));

    // A quiet time of 400 ms outlasts the 200 ms gaps, so all three pieces are collected.
    const auto pieces = line.ReadPieces(1000, 400);
    ASSERT_EQ(pieces.size(), 3u);
    Bytes whole;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        whole.insert(whole.end(), pieces[i].second.begin(), pieces[i].second.end());
        // A reader held up by a loaded machine sees a piece late and the next gap shorter;
        // half the gap still tells pieces from one burst.
        if (i > 0) {
            EXPECT_GE(pieces[i].first - pieces[i - 1].first, 100) << i;
        }
    }
    EXPECT_EQ(whole, WithCrc("05 04 10 00 00 2B 8A 00 00 0E 6A 00 00 0D C2 00 00 0F 5E"));
}

// A late answer waits out the time-out of the rate the tool has set on the line.
TEST(MeterStandIn, LateAnswerComesAfterTheRatesTimeout)
{
    meter::Config config;
    config.late = true;
    // late makes the answer wait out the time-out period of whatever rate the peer has set.
    meter::MeterStandIn standIn(config);
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    termios settings{};
    ASSERT_EQ(tcgetattr(line.Fd(), &settings), 0);
    cfsetspeed(&settings, B4800);  // 2000 ms
    ASSERT_EQ(tcsetattr(line.Fd(), TCSANOW, &settings), 0);

    const auto start = std::chrono::steady_clock::now();
    // A 4000 ms first wait lets the answer arrive after the 2000 ms period.
    EXPECT_EQ(line.Exchange(kCtRatioRead, 4000), kCtRatioAnswer);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

TEST(MeterStandIn, UnpluggedLineHangsUp)
{
    meter::MeterStandIn standIn;
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    EXPECT_EQ(line.Exchange(kCtRatioRead), kCtRatioAnswer);
    // After Unplug, the tool's end sees a hang-up or error within 1 s, and no further request is
    // logged.
    standIn.Unplug();
    pollfd pending{line.Fd(), POLLIN, 0};
    ASSERT_EQ(poll(&pending, 1, 1000), 1);
    EXPECT_NE(pending.revents & (POLLHUP | POLLERR), 0);
    EXPECT_EQ(standIn.Requests().size(), 1u);
}

}  // namespace
