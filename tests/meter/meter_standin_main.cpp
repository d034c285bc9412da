// Starts one meter stand-in, prints the pty path to open, then every request and answer as
// they pass; runs until SIGINT or SIGTERM. With --window it opens the tool's main window in
// the same process, with the stand-in first in its port list (the system lists no
// pseudo-terminals), and runs until Quit. See --help.
#include "app/window4.h"
#include "app/zuv_modbus.h"
#include "meter/meter_standin.h"

#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <getopt.h>
#include <iostream>
#include <string>

namespace {

// Printed to standard error whenever ParseOptions fails, including for --help, which ParseOptions
// accepts but answers with false; any option left out keeps its Config default.
const char kUsage[] =
    "Usage: meter_standin_tool [options]\n"
    "  --window           open the tool's main window with the stand-in as its first port\n"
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

// Each std::stoul call in base 16 reads as many hex digits as it can from pos and reports how many
// characters it used, so "A5 5A" yields 0xA5 then 0x5A. A value wider than a byte keeps only its
// low eight bits, e.g. "1A5" gives 0xA5. Any separator other than a space makes the next stoul
// throw, which ParseOptions turns into a failure.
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

// Formats bytes as upper-case two-digit hex with single spaces between them, the same form
// HexBytes reads; no bytes give an empty string. pair holds a space, two digits and the
// terminator.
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

// Prints the exchanges not shown yet; an answer is awaited while its request is the last.
class ExchangePrinter {
public:
    // Called again and again with the whole, growing list. With [A, no answer] it prints "-> A"
    // and stops at A with requestShown_ set; with [A answered a, B] the next call prints only "<-
    // a", then "-> B", and stops at B. An empty answer that is not the last is taken as no answer
    // at all and passed over.
    void Show(const std::vector<meter::Exchange>& exchanges)
    {
        for (; next_ < exchanges.size(); ++next_, requestShown_ = false) {
            if (!requestShown_)
                std::cout << "-> " << Spaced(exchanges[next_].request) << std::endl;
            requestShown_ = true;
            const zuv::Bytes& answer = exchanges[next_].answer;
            if (answer.empty() && next_ + 1 == exchanges.size())
                break;  // its answer may still come
            if (!answer.empty())
                std::cout << "<- " << Spaced(answer) << std::endl;
        }
    }

private:
    // requestShown_ tells whether this exchange's request has already gone out, so a later call
    // prints only its answer; the loop's increment clears it for the next exchange.
    std::size_t next_ = 0;  // the first exchange not shown in full
    bool requestShown_ = false;
};

// Returns false for an unknown option, --help, a value std::stoi or std::stoul cannot read or that
// is out of their range, or any argument that is not an option. The short-option string is empty,
// so only the long forms are accepted. Narrowing casts keep low bits: --ct-ratio 70000 gives 4464.
bool ParseOptions(int argc, char** argv, meter::Config& config, bool& window)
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
        {"window", no_argument, nullptr, 'w'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    try {
        for (int c; (c = getopt_long(argc, argv, "", options, nullptr)) != -1;) {
            // optarg is null for options without a value; the empty string is then unused.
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
                case 'w':
                    window = true;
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

// The QTimer polls every 100 ms in the GUI thread, printing whatever new exchanges it finds. poll
// is declared after standIn and printer, so it is destroyed first, and its lambda, which holds
// references to both, cannot fire on destroyed objects.
int RunWithWindow(int argc, char** argv, const meter::Config& config)
{
    ZUV_ModBus app(argc, argv);
    meter::MeterStandIn standIn(config);
    std::cout << standIn.PortPath() << std::endl;
    const QString path = QString::fromStdString(standIn.PortPath());
    auto* window = new Window4([path] {
        std::vector<PortInfo> ports{{QStringLiteral("meter stand-in"), path}};
        for (const PortInfo& port : SystemPortSource()())
            ports.push_back(port);
        return ports;
    });
    // The window deletes itself when closed, so nothing here owns or deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    ExchangePrinter printer;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { printer.Show(standIn.Exchanges()); });
    poll.start(100);
    return app.exec();
}

int main(int argc, char** argv)
{
    meter::Config config;
    bool window = false;
    if (!ParseOptions(argc, argv, config, window)) {
        std::cerr << kUsage;
        return 2;
    }
    if (window)
        return RunWithWindow(argc, argv, config);

    // Block the stop signals before the stand-in's thread starts so only sigtimedwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    meter::MeterStandIn standIn(config);
    std::cout << standIn.PortPath() << std::endl;
    ExchangePrinter printer;
    // tick is 0 s plus 100,000,000 ns, that is 100 ms.
    const timespec tick{0, 100 * 1000 * 1000};
    // sigtimedwait returns -1 when the tick passes with no signal, so each tick prints new
    // exchanges; SIGINT or SIGTERM returns its number, ends the loop, and lets standIn's
    // destructor run on return.
    while (sigtimedwait(&stopSignals, nullptr, &tick) < 0)
        printer.Show(standIn.Exchanges());
    return 0;
}
