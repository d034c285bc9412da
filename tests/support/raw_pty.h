#pragma once

#include <fcntl.h>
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

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace support
