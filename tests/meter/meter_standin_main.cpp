// Starts one meter stand-in, prints the pty path to choose in the tool, then every request
// and answer as they pass; runs until SIGINT or SIGTERM. See --help.
#include "meter/meter_standin.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <getopt.h>
#include <iostream>
#include <string>

namespace {

const char kUsage[] =
    "Usage: meter_standin_tool [options]\n"
    "  --address N        the meter's Modbus address (default 5)\n"
    "  --ct-ratio N       CT ratio in register 1603 (default 1000)\n"
    "  --password N       the password that unlocks writes (default 0)\n"
    "  --delay MS         wait before every answer\n"
    "  --late             answer only after the tool's reply time-out\n"
    "  --silent           answer nothing\n"
    "  --bad-crc          spoil the CRC of every answer\n"
    "  --short N          leave N bytes off the end of every answer\n"
    "  --exception CODE   answer every request with this exception (1..11)\n"
    "  --reply-address N  answer as address N\n"
    "  --pieces N         send every answer in N pieces...\n"
    "  --gap MS           ...with MS of silence between them\n"
    "  --noise HEX        send these bytes (\"A5 5A\") before every answer\n"
    "  --only-register N  misbehave only towards requests for first register N\n";

zuv::Bytes HexBytes(const std::string& text)
{
    zuv::Bytes bytes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t used = 0;
        const unsigned long value = std::stoul(text.substr(pos), &used, 16);
        bytes.push_back(static_cast<std::uint8_t>(value));
        pos += used;
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    return bytes;
}

std::string Spaced(const zuv::Bytes& bytes)
{
    std::string text;
    char pair[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", b);
        text += pair;
    }
    return text;
}

bool ParseOptions(int argc, char** argv, meter::Config& config)
{
    const option options[] = {
        {"address", required_argument, nullptr, 'a'},
        {"ct-ratio", required_argument, nullptr, 'c'},
        {"password", required_argument, nullptr, 'p'},
        {"delay", required_argument, nullptr, 'd'},
        {"late", no_argument, nullptr, 'l'},
        {"silent", no_argument, nullptr, 's'},
        {"bad-crc", no_argument, nullptr, 'b'},
        {"short", required_argument, nullptr, 't'},
        {"exception", required_argument, nullptr, 'e'},
        {"reply-address", required_argument, nullptr, 'r'},
        {"pieces", required_argument, nullptr, 'n'},
        {"gap", required_argument, nullptr, 'g'},
        {"noise", required_argument, nullptr, 'z'},
        {"only-register", required_argument, nullptr, 'o'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    try {
        for (int c; (c = getopt_long(argc, argv, "", options, nullptr)) != -1;) {
            const std::string arg = optarg != nullptr ? optarg : "";
            switch (c) {
                case 'a':
                    config.address = std::stoi(arg);
                    break;
                case 'c':
                    config.ctRatio = static_cast<std::uint16_t>(std::stoi(arg));
                    break;
                case 'p':
                    config.password = static_cast<std::uint32_t>(std::stoul(arg));
                    break;
                case 'd':
                    config.delayMs = std::stoi(arg);
                    break;
                case 'l':
                    config.late = true;
                    break;
                case 's':
                    config.silent = true;
                    break;
                case 'b':
                    config.badCrc = true;
                    break;
                case 't':
                    config.shortBy = std::stoi(arg);
                    break;
                case 'e':
                    config.exceptionCode = std::stoi(arg);
                    break;
                case 'r':
                    config.replyAddress = std::stoi(arg);
                    break;
                case 'n':
                    config.pieces = std::stoi(arg);
                    break;
                case 'g':
                    config.pieceGapMs = std::stoi(arg);
                    break;
                case 'z':
                    config.noiseBefore = HexBytes(arg);
                    break;
                case 'o':
                    config.onlyRegister = std::stoi(arg);
                    break;
                default:
                    return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return optind == argc;
}

}  // namespace

int main(int argc, char** argv)
{
    meter::Config config;
    if (!ParseOptions(argc, argv, config)) {
        std::cerr << kUsage;
        return 2;
    }

    // Block the stop signals before the stand-in's thread starts so only sigtimedwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    meter::MeterStandIn standIn(config);
    std::cout << standIn.PortPath() << std::endl;
    std::size_t next = 0;  // the first exchange not shown in full
    bool requestShown = false;
    const timespec tick{0, 100 * 1000 * 1000};
    while (sigtimedwait(&stopSignals, nullptr, &tick) < 0) {
        const auto exchanges = standIn.Exchanges();
        for (; next < exchanges.size(); ++next, requestShown = false) {
            if (!requestShown)
                std::cout << "-> " << Spaced(exchanges[next].request) << std::endl;
            requestShown = true;
            const zuv::Bytes& answer = exchanges[next].answer;
            if (answer.empty() && next + 1 == exchanges.size())
                break;  // its answer may still come
            if (!answer.empty())
                std::cout << "<- " << Spaced(answer) << std::endl;
        }
    }
    return 0;
}
