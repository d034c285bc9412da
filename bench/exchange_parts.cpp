#include "exchange_parts.h"

#include "clocks.h"
#include "dump_decode.h"
#include "report.h"

#include "app/window4.h"
#include "dumpwindow/window5.h"
#include "replies/window4_reply_reader.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <functional>

namespace bench {
namespace {

// `step` timed `repetitions` times; `between` runs untimed after each.
PartTiming Time(const std::string& name, int repetitions, const std::function<double()>& step,
                const std::function<void()>& between = {})
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        times.push_back(step());
        if (between)
            between();
    }
    return {name, Median(times), Max(times)};
}

double Elapsed(const std::function<void()>& work)
{
    const double start = WallMs();
    work();
    return WallMs() - start;
}

// Closes the dump window as the operator does, and lets it go: the next one is built anew.
void DropDumpWindow()
{
    if (Window5* open = Window5::Existing())
        open->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes the dump window as the Send of every data dump does, for its reply to fill again.
void CloseDumpWindowAtSend()
{
    if (Window5* open = Window5::Existing())
        open->CloseForReuse();
}

// The dump window as the reply decoder shows it before its closing wait, then its painting,
// which follows in the event loop within that wait; `close` runs after each.
void TimeDumpWindowShown(std::vector<PartTiming>& parts, const DumpRecord& record, int repetitions,
                         const std::string& shown, const std::string& painted, void (*close)())
{
    parts.push_back(Time(
        shown, repetitions, [&] { return Elapsed([&] { ShowDumpRows(record.outcome); }); }, close));
    parts.push_back(Time(
        painted, repetitions,
        [&] {
            ShowDumpRows(record.outcome);
            return Elapsed([] { QCoreApplication::processEvents(); });
        },
        close));
}

}  // namespace

std::vector<PartTiming> TimeExchangeParts(Window4& window, const DumpRecord& record,
                                          int repetitions)
{
    SerialControl& port = *window.Serial1();
    std::vector<PartTiming> parts;
    port.Close();
    parts.push_back(Time("port opened (Open)", repetitions, [&] {
        const double ms = Elapsed([&] { port.Open(); });
        port.Close();
        return ms;
    }));
    parts.push_back(Time("port closed (Close)", repetitions, [&] {
        port.Open();
        return Elapsed([&] { port.Close(); });
    }));
    for (const int ms : {100, 250, 500}) {
        parts.push_back(Time("a " + std::to_string(ms) + " ms wait (Sleep), late by", repetitions,
                             [&] { return Elapsed([&] { window.Sleep(ms); }) - ms; }));
    }
    DropDumpWindow();
    parts.push_back(Time(
        "dump window built anew (Window5::Instance)", repetitions,
        [] { return Elapsed([] { Window5::Instance(); }); }, DropDumpWindow));
    if (record.ok) {
        // As the first dump shows it, and every dump after the operator closed the window.
        TimeDumpWindowShown(parts, record, repetitions,
                            "dump window built, filled, shown (ShowDumpRows)",
                            "dump window then painted (events processed)", DropDumpWindow);
        // As every other dump: the window the Send closed is filled again.
        ShowDumpRows(record.outcome);
        CloseDumpWindowAtSend();
        TimeDumpWindowShown(parts, record, repetitions,
                            "dump window refilled, shown (ShowDumpRows)",
                            "refilled dump window then painted", CloseDumpWindowAtSend);
        DropDumpWindow();
    }
    return parts;
}

void PrintParts(const std::vector<PartTiming>& parts)
{
    std::printf("%-50s %8s %8s\n", "part of an exchange, timed alone", "median", "slowest");
    for (const PartTiming& part : parts)
        std::printf("%-50s %8.2f %8.2f\n", part.name.c_str(), part.medianMs, part.slowestMs);
    std::printf("(ms)\n\n");
}

}  // namespace bench
