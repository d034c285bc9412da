// The gate that runs the window's handlers one at a time.
#include "platform/handler_gate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// While the Hold is alive each Run only queues its handler. The four run when the Hold's scope
// ends, in the order 1, 2, 3, 4 they were handed in.
TEST(HandlerGate, HandlersQueuedDuringAHoldRunInArrivalOrder)
{
    HandlerGate gate;
    std::vector<int> ran;
    {
        HandlerGate::Hold hold(gate);
        for (int i = 1; i <= 4; ++i)
            gate.Run([&ran, i] { ran.push_back(i); });
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(HandlerGate, AHandlerArrivingFromInsideAnotherRunsAfterIt)
{
    HandlerGate gate;
    std::vector<std::string> ran;
    // A Run made from inside a running handler is queued, not nested. The outer handler finishes
    // with "first" before "second" and "third" run, and HandlersRun counts all three.
    gate.Run([&] {
        gate.Run([&] { ran.push_back("second"); });
        gate.Run([&] { ran.push_back("third"); });
        ran.push_back("first");
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(gate.HandlersRun(), 3);
}

TEST(HandlerGate, AThrowingHandlerStopsAtTheGateAndTheQueueGoesOn)
{
    std::vector<std::string> failures;
    // The constructor's callback receives a text for each handler that throws, and the test keeps
    // them in order.
    HandlerGate gate([&](const std::string& detail) { failures.push_back(detail); });
    std::vector<int> ran;
    {
        HandlerGate::Hold hold(gate);
        gate.Run([] { throw std::runtime_error("no such control"); });
        gate.Run([&] { ran.push_back(2); });
        // Throwing an int still counts as a failure and reaches the callback. Only the first
        // failure's text, the runtime_error's message, is checked.
        gate.Run([] { throw 42; });
        gate.Run([&] { ran.push_back(4); });
    }
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "no such control");
    // No handler is left running after the Hold drains a queue that held two throwing handlers.
    EXPECT_FALSE(gate.Busy());
}

TEST(HandlerGate, AFailingReportDoesNotEscapeEither)
{
    // Here the failure callback itself throws. Run must swallow that too, and the gate must stay
    // usable for the next handler.
    HandlerGate gate([](const std::string&) { throw std::logic_error("report failed"); });
    EXPECT_NO_THROW(gate.Run([] { throw std::runtime_error("handler failed"); }));
    bool ran = false;
    gate.Run([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(HandlerGate, ShuttingDropsTheQueueAndLaterArrivalsAndTellsWhenIdle)
{
    HandlerGate gate;
    std::vector<std::string> ran;
    // Shut from inside a handler discards the handler queued before it and every Run after it,
    // including one made from outside later on. Its callback runs once the current handler has
    // returned, so "idle" comes after "running".
    gate.Run([&] {
        gate.Run([&] { ran.push_back("queued before the shut"); });
        gate.Shut([&] { ran.push_back("idle"); });
        gate.Run([&] { ran.push_back("arrived after the shut"); });
        ran.push_back("running");
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"running", "idle"}));
    gate.Run([&] { ran.push_back("later still"); });
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(gate.IsShut());
}

}  // namespace
