#include "platform/handler_gate.h"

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

void HandlerGate::Run(std::function<void()> handler)
{
    queued_.push_back(std::move(handler));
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
        Enter enter(depth_);
        ++handlersRun_;
        next();
    }
}
