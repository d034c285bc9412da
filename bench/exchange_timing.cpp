/*
 * ExchangeTimer timestamps one Send of a main window from the window's own signals. A non-empty
 * echo marks a request written, the port's next BytesArrived marks its reply's first data, and the
 * dispatcher's aboutToBlock lets CheckEnd mark the end. Run waits for idle, clears the echo and
 * the marks, clicks Send and runs a nested loop that CheckEnd quits or a five-second guard exits
 * with 1. It then waits for idle again, checks the marks and the kind's check, and derives the
 * sample; tracing_ limits every handler to the timed span.
 */
#include "exchange_timing.h"

#include "clocks.h"

#include "app/window4.h"
#include "platform/text_field.h"

#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

namespace bench {
namespace {

constexpr int kGuardMs = 5000;  // an exchange that takes longer has gone wrong
constexpr int kSettleMs = 30;   // lets the stand-in finish with the last request

// Pauses in a local event loop, so timers and port events keep being handled while pausing.
void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

ExchangeTimer::ExchangeTimer(Window4& window) : window_(window)
{
    // A request's echo is written just before its bytes.
    const auto written = [this](const QString& text) {
        // Empty text is skipped because Run clears the echo before each Send, which also emits
        // textChanged.
        if (!tracing_ || text.isEmpty())
            return;
        written_.push_back(WallMs());
        awaitingData_ = true;
    };
    connect(window_.txtToSend(), &QLineEdit::textChanged, this, written);
    connect(window_.txtToSend3(), &QLineEdit::textChanged, this, written);
    // Raised as bytes come in, ahead of the data event that the window's readers handle.
    connect(window_.Serial1(), &SerialControl::BytesArrived, this, [this] {
        if (!tracing_ || !awaitingData_)
            return;
        answered_.push_back(WallMs());
        // Only the first BytesArrived after each echo counts, so a reply arriving in several
        // chunks is marked once.
        awaitingData_ = false;
    });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { CheckEnd(); });
}

void ExchangeTimer::CheckEnd()
{
    if (!tracing_)
        return;
    // A CT-ratio step ends as soon as q is set, even while the window's exchange goes on with its
    // next command.
    const bool over = !window_.ExchangeRunning() || (ctRatioStep_ && window_.q != 0);
    if (!over)
        return;
    endWall_ = WallMs();
    endCpu_ = ThreadCpuMs();
    tracing_ = false;
    loop_->quit();
}

bool ExchangeTimer::WaitForIdle()
{
    QTimer tick;  // wakes the loop now and then, so that the deadline is seen
    tick.start(100);
    const double deadline = WallMs() + kGuardMs;
    while (window_.ExchangeRunning() && WallMs() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tick.stop();
    Pause(kSettleMs);
    return !window_.ExchangeRunning();
}

ExchangeResult ExchangeTimer::Run(const ExchangeKind& kind)
{
    ExchangeResult result;
    if (!WaitForIdle()) {
        result.error = "an earlier exchange did not end";
        return result;
    }
    if (kind.ctRatioStep)
        window_.q = 0;
    window_.PopupMenu3()->setCurrentIndex(kind.command);
    // The password echo is not cleared by a Send; an unchanged echo would go unnoticed.
    window_.txtToSend3()->SetText(QString());

    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 tells the guard's timeout apart from CheckEnd's quit, which returns 0.
    connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    guard.start(kGuardMs);
    loop_ = &loop;
    ctRatioStep_ = kind.ctRatioStep;
    awaitingData_ = false;
    written_.clear();
    answered_.clear();

    tracing_ = true;
    const double wallStart = WallMs();
    const double cpuStart = ThreadCpuMs();
    window_.pbSend()->click();
    const int code = loop.exec();
    tracing_ = false;
    loop_ = nullptr;
    if (code != 0) {
        result.error = "did not end within " + std::to_string(kGuardMs) + " ms";
        return result;
    }
    const bool ctRatioRead = window_.q != 0;
    const std::vector<double> written = written_;
    const std::vector<double> answered = answered_;

    if (!WaitForIdle()) {
        result.error = "the exchange did not end";
        return result;
    }
    const std::size_t requests = kind.stepWaitsMs.size();
    if (answered.size() != requests) {
        result.error = std::to_string(answered.size()) + " of " + std::to_string(requests) +
                       " requests answered; txtReceived shows \"" +
                       window_.txtReceived()->Text().toStdString() + "\"";
        return result;
    }
    if (kind.ctRatioStep && !ctRatioRead) {
        result.error = "the CT ratio was not read";
        return result;
    }
    if (kind.check)
        result.error = kind.check(window_);
    if (!result.error.empty())
        return result;

    ExchangeSample& sample = result.sample;
    sample.wallMs = endWall_ - wallStart;
    sample.cpuMs = endCpu_ - cpuStart;
    // Take one request written at 10 ms and answered at 30 ms after the press, a 350 ms wait and
    // the end at 395 ms. That gives wall 395, meter 20, overhead 395 - 20 - 350 = 25, head 10,
    // between 0 and tail 395 - 30 - 350 = 15; head, between and tail add up to overhead.
    for (std::size_t i = 0; i < requests; ++i)
        sample.meterMs += answered[i] - written[i];
    sample.overheadMs = sample.wallMs - sample.meterMs - DesignWaitsMs(kind);
    sample.headMs = written.front() - wallStart;
    for (std::size_t i = 1; i < requests; ++i)
        sample.betweenMs += written[i] - answered[i - 1] - kind.stepWaitsMs[i - 1];
    sample.tailMs = endWall_ - answered.back() - kind.stepWaitsMs.back();
    result.ok = true;
    return result;
}

double DesignWaitsMs(const ExchangeKind& kind)
{
    double sum = 0;
    for (const double ms : kind.stepWaitsMs)
        sum += ms;
    return sum;
}

}  // namespace bench
