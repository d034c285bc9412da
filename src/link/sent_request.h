#pragma once

#include <cstdint>

namespace zuv {

// Which step of an exchange a request on the line belongs to.
enum class RequestStep {
    CtRatio,   // the CT-ratio read that fixes the energy divisor
    Password,  // the password frame that unlocks a protected command
    Command,   // the chosen command itself
};

// What went on the line, kept until its reply is handled: replies are routed and decoded by
// this, never by what the controls show when the reply arrives.
struct SentRequest {
    RequestStep step = RequestStep::Command;
    std::uint8_t address = 0;
    int command = -1;  // catalogue row
    // CommandType: 1 read, 2 one-register write, 3 two-register write, 4 relay write,
    // 5 complete data dump, 6 LCD display items, 7 date and time.
    int kind = 0;
    std::uint8_t function = 0;
    std::uint16_t firstRegister = 0;
    std::uint16_t registerCount = 0;
    bool multiRegister = false;  // "Multi Register Reads*" ticked as the request went out
    bool customReread = false;   // the automatic re-read of the custom-call setup
    bool anyAddress = false;     // the Ping-All: its purpose is to learn who answers
};

// The record of a filled request frame (any structure with Address, Function, FirstRegister
// and RegisterCount) sent for `step`; the caller adds what the frame does not carry.
template <class Frame>
SentRequest RecordOf(const Frame& frame, RequestStep step = RequestStep::Command)
{
    SentRequest sent;
    sent.step = step;
    sent.address = frame.Address;
    sent.function = frame.Function;
    sent.firstRegister = frame.FirstRegister;
    sent.registerCount = frame.RegisterCount;
    return sent;
}

}  // namespace zuv
