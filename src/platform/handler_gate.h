#pragma once

#include <deque>
#include <functional>
#include <string>

// Runs the window's event handlers one at a time. A handler that arrives while another runs, or
// while a wait holds the gate, is queued and runs after it, in arrival order; none is lost until
// the gate is shut. A handler that throws stops here: the failure goes to the gate's owner and
// never unwinds into the event loop.
class HandlerGate {
public:
    using FailureSink = std::function<void(const std::string& detail)>;
    explicit HandlerGate(FailureSink onFailure = {});

    // Runs the handler now when the gate is free, else queues it. Dropped once the gate is shut.
    void Run(std::function<void()> handler);

    // Drops every queued handler and every one that arrives later. `whenIdle` runs once the
    // handler running now, if any, has returned.
    void Shut(std::function<void()> whenIdle = {});
    bool IsShut() const { return shut_; }

    // While a Hold lives, arriving handlers are queued. Holds nest.
    class Hold {
    public:
        explicit Hold(HandlerGate& gate);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        HandlerGate& gate_;
    };

    bool Busy() const { return depth_ > 0; }
    // Number of handlers started through the gate since it was made.
    long HandlersRun() const { return handlersRun_; }

private:
    void Drain();
    void Report(const std::string& detail);

    FailureSink onFailure_;
    int depth_ = 0;
    long handlersRun_ = 0;
    bool shut_ = false;
    std::function<void()> whenIdle_;
    std::deque<std::function<void()>> queued_;
};
