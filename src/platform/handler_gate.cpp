/*
 * Queues handlers and runs them one at a time through Drain, which runs only while no handler and
 * no Hold is active. Enter and Hold raise the same depth. Only the end of a Hold drains again,
 * since the Drain loop itself picks up whatever was queued while a handler ran. The idle callback
 * left by Shut runs once the depth is back to zero.
 */
#include "platform/handler_gate.h"

#include <exception>
#include <utility>

namespace {

// Marks the gate busy for one scope without draining on the way out.
class Enter {
public:
    explicit Enter(int& depth) : depth_(depth) { ++depth_; }
    ~Enter() { --depth_; }
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;

private:
    int& depth_;
};

}  // namespace

HandlerGate::HandlerGate(FailureSink onFailure) : onFailure_(std::move(onFailure)) {}

void HandlerGate::Run(std::function<void()> handler)
{
    if (shut_)
        return;
    queued_.push_back(std::move(handler));
    Drain();
}

void HandlerGate::Shut(std::function<void()> whenIdle)
{
    shut_ = true;
    queued_.clear();
    whenIdle_ = std::move(whenIdle);
    Drain();
}

HandlerGate::Hold::Hold(HandlerGate& gate) : gate_(gate)
{
    ++gate_.depth_;
}

HandlerGate::Hold::~Hold()
{
    if (--gate_.depth_ == 0)
        gate_.Drain();
}

void HandlerGate::Drain()
{
    while (depth_ == 0 && !queued_.empty()) {
        auto next = std::move(queued_.front());
        queued_.pop_front();
        // Raised while the handler runs, so a Run made from inside it only queues.
        Enter enter(depth_);
        ++handlersRun_;
        try {
            next();
        } catch (const std::exception& e) {
            Report(e.what());
        } catch (...) {
            Report("an exception of unknown type");
        }
    }
    if (depth_ == 0 && whenIdle_) {
        auto idle = std::move(whenIdle_);
        whenIdle_ = nullptr;
        idle();
    }
}

void HandlerGate::Report(const std::string& detail)
{
    if (!onFailure_)
        return;
    // The owner's clean-up must not throw into the event loop either.
    try {
        onFailure_(detail);
    } catch (...) {
    }
}
