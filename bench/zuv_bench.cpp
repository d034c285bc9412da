// Measures what an exchange with the meter costs the application, and what its start costs.
//
// Against the meter stand-in on a pseudo-terminal, with the real main window (offscreen), it
// times each kind of exchange: wall time, CPU time of the user-interface thread, their ratio,
// and the wall time above the waits the design prescribes (each reply is waited for from its
// first data event; the time the line and the stand-in take to start answering is shown
// apart and not counted), and then times alone the steps that make up that overhead. It
// also starts the application binary as a child process and measures the time to its main
// window's first frame and its peak resident memory, and times the core's decoding of a
// 255-byte data dump reply. Every figure is printed against its target.
//
//   zuv_bench [--exchanges N] [--starts N] [--samples]
//
// --exchanges: timed exchanges of each kind (10); --starts: application starts (5);
// --samples: print every exchange as it is timed.
#include "app_start.h"
#include "dump_decode.h"
#include "exchange_parts.h"
#include "exchange_timing.h"
#include "report.h"

#include "app/window4.h"
#include "meter/meter_standin.h"
#include "platform/text_field.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kStartMs = 80;
constexpr double kPeakMiB = 40;
constexpr double kDumpDecodeMs = 1;
constexpr int kDumpDecodes = 1000;
constexpr int kPartRepetitions = 10;
constexpr int kLingerMs = 500;
constexpr const char* kPassword = "1234";

struct Options {
    int exchanges = 10;
    int starts = 5;
    bool samples = false;  // print every exchange as it is timed
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--exchanges") == 0 && hasValue)
            options.exchanges = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--starts") == 0 && hasValue)
            options.starts = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--samples") == 0)
            options.samples = true;
        else
            return false;
    }
    return options.exchanges > 0 && options.starts > 0;
}

// Empty when `field` begins with `prefix` (hex digits in either case), else what it shows.
template <class Field>
std::string Expect(const Field* field, const char* name, const char* prefix)
{
    const QString text = field->Text();
    if (text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
        return {};
    return std::string(name) + " shows \"" + text.toStdString() + "\"";
}

// The design's waits after the first data event of each reply: the CT-ratio reader and the
// password checker 500 ms each; the reply decoder 50 + 200 ms (50 + 500 ms before a data dump)
// and 100 ms before it closes the port.
constexpr double kReaderMs = 50 + 200 + 100;
constexpr double kDumpReaderMs = 50 + 500 + 100;
constexpr double kCtRatioMs = 500;
constexpr double kPasswordMs = 500;

std::vector<bench::ExchangeKind> Kinds()
{
    std::vector<bench::ExchangeKind> kinds;
    kinds.push_back({"CT-ratio read", 0, true, {kCtRatioMs}, {}, 2, 0.4});
    kinds.push_back(
        {"0 Read Total kWh",
         0,
         false,
         {kReaderMs},
         [](const Window4& w) { return Expect(w.txtReceived(), "txtReceived", "0504"); },
         2,
         0.5});
    kinds.push_back(
        {"59 Read Complete Data Dump",
         59,
         false,
         {kDumpReaderMs},
         [](const Window4& w) { return Expect(w.txtReceived(), "txtReceived", "0504FA"); },
         4,
         1.2});
    kinds.push_back({"28 Zero Max Demand + password",
                     28,
                     false,
                     {kPasswordMs, kReaderMs},
                     [](const Window4& w) {
                         std::string wrong =
                             Expect(w.txtReceived1(), "txtReceived1", "05 10 05 F0");
                         if (wrong.empty())
                             wrong = Expect(w.txtReceived(), "txtReceived", "0510");
                         if (wrong.empty())
                             wrong = Expect(w.txtReceivedASCII(), "txtReceivedASCII", "Success!");
                         return wrong;
                     },
                     3,
                     0.5});
    return kinds;
}

struct KindFigures {
    const bench::ExchangeKind* kind;
    std::vector<bench::ExchangeSample> samples;
    std::string error;
};

KindFigures TimeKind(bench::ExchangeTimer& timer, const bench::ExchangeKind& kind, int count,
                     bool print)
{
    KindFigures figures{&kind, {}, {}};
    // The first exchange of a kind warms caches and builds what is built once; it is not timed.
    for (int i = 0; i <= count; ++i) {
        const bench::ExchangeResult result = timer.Run(kind);
        if (!result.ok) {
            figures.error = result.error;
            figures.samples.clear();
            return figures;
        }
        const bench::ExchangeSample& x = result.sample;
        if (print)
            std::printf(
                "%-30s %2d  wall %7.2f  cpu %6.2f  meter %6.2f  head %6.2f  between %6.2f  "
                "tail %6.2f%s\n",
                kind.name.c_str(), i, x.wallMs, x.cpuMs, x.meterMs, x.headMs, x.betweenMs, x.tailMs,
                i == 0 ? "  (untimed)" : "");
        if (i > 0)
            figures.samples.push_back(x);
    }
    return figures;
}

// Medians of one figure over the samples.
template <class Pick>
double MedianOf(const std::vector<bench::ExchangeSample>& samples, Pick pick)
{
    std::vector<double> values;
    for (const bench::ExchangeSample& sample : samples)
        values.push_back(pick(sample));
    return bench::Median(values);
}

template <class Pick>
double MaxOf(const std::vector<bench::ExchangeSample>& samples, Pick pick)
{
    std::vector<double> values;
    for (const bench::ExchangeSample& sample : samples)
        values.push_back(pick(sample));
    return bench::Max(values);
}

double CpuPercent(const bench::ExchangeSample& sample)
{
    return 100 * sample.cpuMs / sample.wallMs;
}

void PrintExchanges(const std::vector<KindFigures>& all)
{
    std::printf("%-30s %5s %7s %6s %14s %6s %6s %6s %7s %14s\n", "exchange", "waits", "wall",
                "meter", "overhead md/mx", "head", "betw.", "tail", "UI CPU", "CPU/wall md/mx");
    for (const KindFigures& figures : all) {
        const double waits = bench::DesignWaitsMs(*figures.kind);
        if (!figures.error.empty()) {
            std::printf("%-30s %5.0f  not measured: %s\n", figures.kind->name.c_str(), waits,
                        figures.error.c_str());
            continue;
        }
        const auto& s = figures.samples;
        using Sample = bench::ExchangeSample;
        std::printf("%-30s %5.0f %7.1f %6.1f %6.2f/%7.2f %6.2f %6.2f %6.2f %7.2f %5.2f%%/%6.2f%%\n",
                    figures.kind->name.c_str(), waits,
                    MedianOf(s, [](const Sample& x) { return x.wallMs; }),
                    MedianOf(s, [](const Sample& x) { return x.meterMs; }),
                    MedianOf(s, [](const Sample& x) { return x.overheadMs; }),
                    MaxOf(s, [](const Sample& x) { return x.overheadMs; }),
                    MedianOf(s, [](const Sample& x) { return x.headMs; }),
                    MedianOf(s, [](const Sample& x) { return x.betweenMs; }),
                    MedianOf(s, [](const Sample& x) { return x.tailMs; }),
                    MedianOf(s, [](const Sample& x) { return x.cpuMs; }), MedianOf(s, CpuPercent),
                    MaxOf(s, CpuPercent));
    }
    std::printf(
        "ms, medians unless marked max. waits: the design's, from each reply's first data event;\n"
        "meter: from each request written to its reply's first data; overhead: wall - meter - "
        "waits,\nmade of head (press to first request written), between (end of a reply's waits "
        "to the\nnext request written) and tail (end of the last reply's waits to the "
        "user-interface\nthread going idle).\n\n");
}

std::vector<bench::Figure> ExchangeFigures(const std::vector<KindFigures>& all)
{
    std::vector<bench::Figure> figures;
    for (const KindFigures& kind : all) {
        const bench::ExchangeKind& k = *kind.kind;
        const std::string overheadName = k.name + ": wall above waits";
        bench::Figure overhead{overheadName, false, 0, k.aboveWaitsTargetMs, "ms", {}};
        bench::Figure cpu{k.name + ": UI CPU / wall", false, 0, k.cpuPercentTarget, "%", {}};
        if (kind.error.empty()) {
            overhead.measured = cpu.measured = true;
            overhead.value =
                MedianOf(kind.samples, [](const bench::ExchangeSample& x) { return x.overheadMs; });
            cpu.value = MedianOf(kind.samples, CpuPercent);
        } else {
            overhead.note = cpu.note = kind.error;
        }
        figures.push_back(overhead);
        figures.push_back(cpu);
    }
    return figures;
}

std::vector<bench::Figure> StartFigures(int starts)
{
    bench::Figure shown{"start to main window shown (child process)", false, 0, kStartMs, "ms", {}};
    bench::Figure peak{"peak resident memory (VmHWM)", false, 0, kPeakMiB, "MiB", {}};
    std::vector<double> shownMs, peakMiB;
    for (int i = 0; i < starts; ++i) {
        const bench::AppRun run = bench::RunApplication(ZUV_APPLICATION, kLingerMs);
        if (!run.ok) {
            shown.note = peak.note = run.error;
            return {shown, peak};
        }
        shownMs.push_back(run.shownMs);
        peakMiB.push_back(static_cast<double>(run.peakKb) / 1024);
    }
    shown.measured = peak.measured = true;
    shown.value = bench::Median(shownMs);
    peak.value = bench::Max(peakMiB);
    char note[64];
    std::snprintf(note, sizeof note, "median of %d, slowest %.1f ms", starts, bench::Max(shownMs));
    shown.note = note;
    std::snprintf(note, sizeof note, "largest of %d", starts);
    peak.note = note;
    return {shown, peak};
}

bench::Figure DumpDecodeFigure(const bench::DumpRecord& record)
{
    bench::Figure figure{
        "decode a 255-byte data dump reply (core)", false, 0, kDumpDecodeMs, "ms", {}};
    const bench::DumpDecodeTiming timing = bench::TimeDumpDecode(record, kDumpDecodes);
    if (!timing.ok) {
        figure.note = timing.error;
        return figure;
    }
    figure.measured = true;
    figure.value = timing.medianMs;
    char note[64];
    std::snprintf(note, sizeof note, "median of %d, slowest %.3f ms", timing.decodes,
                  timing.slowestMs);
    figure.note = note;
    return figure;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--exchanges N] [--starts N] [--samples]\n", argv[0]);
        return 2;
    }
    // The application's start is measured first, while this process is still quiet.
    const std::vector<bench::Figure> start = StartFigures(options.starts);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    meter::Config config;
    config.password = static_cast<std::uint32_t>(std::atoi(kPassword));
    meter::MeterStandIn meter(config);
    const QString path = QString::fromStdString(meter.PortPath());
    Window4 window([path] { return std::vector<PortInfo>{{QStringLiteral("meter"), path}}; });
    window.txtToSend2()->SetText(QString::fromLatin1(kPassword));
    window.show();

    bench::ExchangeTimer timer(window);
    const std::vector<bench::ExchangeKind> kinds = Kinds();
    std::vector<KindFigures> timed;
    for (const bench::ExchangeKind& kind : kinds)
        timed.push_back(TimeKind(timer, kind, options.exchanges, options.samples));
    timer.WaitForIdle();
    window.Serial1()->Close();
    const bench::DumpRecord record = bench::AskDumpRecord(meter.PortPath());
    const bench::Figure dumpDecode = DumpDecodeFigure(record);
    const std::vector<bench::PartTiming> parts =
        bench::TimeExchangeParts(window, record, kPartRepetitions);
    window.Serial1()->Close();

    std::printf(
        "Exchanges with the meter stand-in at %d bit/s over a pseudo-terminal, %d of "
        "each after one untimed:\n",
        window.Serial1()->BaudRate(), options.exchanges);
    PrintExchanges(timed);
    bench::PrintParts(parts);

    std::vector<bench::Figure> figures = ExchangeFigures(timed);
    figures.insert(figures.end(), start.begin(), start.end());
    figures.push_back(dumpDecode);
    bench::PrintFigures(figures);

    for (const bench::Figure& figure : figures) {
        if (!figure.measured)
            return 1;
    }
    return 0;
}
