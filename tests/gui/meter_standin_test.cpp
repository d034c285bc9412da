// The meter stand-in over its pseudo-terminal, driven with plain POSIX I/O.
#include "meter/meter_standin.h"

#include "core/reference_crc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using zuv::Bytes;
using zuv::test::HexBytes;
using zuv::test::ReferenceCrc;

Bytes WithCrc(const char* body)
{
    Bytes frame = HexBytes(body);
    const std::uint16_t crc = ReferenceCrc(frame);
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
}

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
        if (write(fd_, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            return {};
        }
        return Read(firstMs);
    }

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

private:
    int fd_;
};

const Bytes kCtRatioRead = HexBytes("05 03 06 43 00 01 74 D2");
const Bytes kCtRatioAnswer = HexBytes("05 03 02 03 E8 49 3A");

TEST(MeterStandIn, AnswersLikeAMeter)
{
    meter::Config config;
    config.password = 12345678;
    meter::MeterStandIn standIn(config);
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
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    for (const auto& c : kCases) {
        const Bytes answer = line.Exchange(c.request, c.answer.empty() ? 300 : 1000);
        EXPECT_EQ(answer, c.answer) << c.what;
    }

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
    EXPECT_EQ(line.Exchange(kCtRatioRead), WithCrc("05 03 02 01 90"));

    config.silent = true;
    standIn.SetConfig(config);
    EXPECT_TRUE(line.Exchange(kCtRatioRead, 300).empty());

    config.silent = false;
    config.badCrc = true;
    standIn.SetConfig(config);
    const Bytes corrupted = line.Exchange(kCtRatioRead);
    ASSERT_EQ(corrupted.size(), 7u);
    EXPECT_FALSE(CrcIsValid(corrupted));
    EXPECT_EQ(Bytes(corrupted.begin(), corrupted.end() - 2), HexBytes("05 03 02 01 90"));

    config.badCrc = false;
    config.exceptionCode = 4;
    standIn.SetConfig(config);
    EXPECT_EQ(line.Exchange(kCtRatioRead), WithCrc("05 83 04"));
    EXPECT_EQ(line.Exchange(WithCrc("05 10 05 F0 00 02 04 00 00 00 00")), WithCrc("05 90 04"));

    config = meter::Config{};
    config.address = 17;
    standIn.SetConfig(config);
    EXPECT_TRUE(line.Exchange(kCtRatioRead, 300).empty());
    EXPECT_EQ(line.Exchange(WithCrc("11 03 06 43 00 01")), WithCrc("11 03 02 03 E8"));
    EXPECT_EQ(line.Exchange(HexBytes("FE 04 00 01 00 02 34 04")), WithCrc("11 04 04 00 00 00 00"));

    standIn.SetHoldingRegister(1603, 5000);
    EXPECT_EQ(line.Exchange(WithCrc("11 03 06 43 00 01")), WithCrc("11 03 02 13 88"));
    EXPECT_EQ(standIn.Requests().size(), 9u);
}

TEST(MeterStandIn, DelaysItsAnswer)
{
    meter::Config config;
    config.delayMs = 300;
    meter::MeterStandIn standIn(config);
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(line.Exchange(kCtRatioRead), kCtRatioAnswer);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST(MeterStandIn, WaitsForRequests)
{
    meter::Config config;
    config.silent = true;
    meter::MeterStandIn standIn(config);
    EXPECT_FALSE(standIn.WaitForRequests(1, 100));
    Line line(standIn.PortPath());
    ASSERT_TRUE(line.IsOpen());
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
    for (int round = 0; round < 2; ++round) {
        Line line(standIn.PortPath(), /*makeRaw=*/false);
        ASSERT_TRUE(line.IsOpen());
        EXPECT_EQ(line.Exchange(request), WithCrc("05 03 02 0D 0A")) << round;
    }
    EXPECT_EQ(standIn.Requests(), (std::vector<Bytes>{request, request}));
}

}  // namespace
