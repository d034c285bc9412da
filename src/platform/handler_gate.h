#pragma once

#include <deque>
#include <functional>

// Runs the window's event handlers one at a time. A handler that arrives while another runs, or
// while a wait holds the gate, is queued and runs after it, in arrival order; none is lost.
class HandlerGate {
public:
    // Runs the handler now when the gate is free, else queues it.
    void Run(std::function<void()> handler);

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

    int depth_ = 0;
    long handlersRun_ = 0;
    std::deque<std::function<void()>> queued_;
};
