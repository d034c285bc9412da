// Runs the CT-ratio exchange against the meter stand-in many times and prints, per exchange,
// wall time, the user-interface thread's CPU time and their ratio. A wait that spins shows
// a ratio near 100 %; the target is at most 2 %.
//
//   build/bench/ctratio_bench [exchanges]
#include "app/window4.h"
#include "meter/meter_standin.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exchanges = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    meter::MeterStandIn meter;
    const QString path = QString::fromStdString(meter.PortPath());
    Window4 window([path] { return std::vector<PortInfo>{{QStringLiteral("meter"), path}}; });

    // The exchange ends once the reply is handled and the Send it leads to has run.
    QEventLoop done;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window.ExchangeRunning() && window.q != 0)
            done.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { done.exit(1); });

    double totalWall = 0;
    double totalCpu = 0;
    std::printf("%8s %10s %10s %8s\n", "exchange", "wall ms", "cpu ms", "cpu/wall");
    for (int i = 1; i <= exchanges; ++i) {
        window.q = 0;
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = ThreadCpuMs();
        guard.start(5000);
        watch.start(5);
        window.pbSend()->click();
        if (done.exec() != 0) {
            std::fprintf(stderr, "exchange %d got no CT-ratio answer\n", i);
            return 1;
        }
        watch.stop();
        guard.stop();
        const double cpu = ThreadCpuMs() - cpuStart;
        const double ms = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        totalWall += ms;
        totalCpu += cpu;
        std::printf("%8d %10.1f %10.2f %7.2f%%\n", i, ms, cpu, 100.0 * cpu / ms);
    }
    window.Serial1()->Close();
    std::printf("%8s %10.1f %10.2f %7.2f%%  (per exchange: %.1f ms wall, %.2f ms cpu)\n", "all",
                totalWall, totalCpu, 100.0 * totalCpu / totalWall, totalWall / exchanges,
                totalCpu / exchanges);
    return 0;
}
