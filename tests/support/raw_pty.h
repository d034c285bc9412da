#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace support {

// A bare pseudo-terminal whose far end the test writes and reads itself.
class RawPty {
public:
    RawPty()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        path_ = ptsname(master_);
        // Holding the slave open keeps the master readable between the tool's opens, and raw
        // settings are what Qt restores when it closes the port.
        slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        tcgetattr(slave_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave_, TCSANOW, &raw);
    }
    ~RawPty()
    {
        close(slave_);
        if (master_ >= 0)
            close(master_);
    }
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;

    const std::string& Path() const { return path_; }
    void Write(const std::vector<std::uint8_t>& bytes)
    {
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("short write to pseudo-terminal");
    }
    // Whatever the tool has written since the last call, without waiting.
    std::vector<std::uint8_t> Take()
    {
        std::vector<std::uint8_t> bytes;
        std::uint8_t buffer[256];
        pollfd ready{master_, POLLIN, 0};
        while (master_ >= 0 && poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }
    // The far end goes away, as when the cable or adapter is pulled.
    void HangUp()
    {
        close(master_);
        master_ = -1;
    }
    // The line rate the tool last set on its end.
    speed_t Speed() const
    {
        termios settings{};
        tcgetattr(slave_, &settings);
        return cfgetospeed(&settings);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace support
