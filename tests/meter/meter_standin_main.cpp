// Starts one meter stand-in and prints the pty path to open; runs until SIGINT or SIGTERM.
// Usage: meter_standin_tool [address [ct-ratio [password [delay-ms]]]]
#include "meter/meter_standin.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    meter::Config config;
    if (argc > 1)
        config.address = std::atoi(argv[1]);
    if (argc > 2)
        config.ctRatio = static_cast<std::uint16_t>(std::atoi(argv[2]));
    if (argc > 3)
        config.password = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    if (argc > 4)
        config.delayMs = std::atoi(argv[4]);

    // Block the stop signals before the stand-in's thread starts so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    meter::MeterStandIn standIn(config);
    std::cout << standIn.PortPath() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    return 0;
}
