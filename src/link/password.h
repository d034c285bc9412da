#pragma once

#include "text/bytes.h"
#include "link/frames.h"
#include "link/outcome.h"
#include "link/sent_request.h"
#include "link/step_request.h"
#include "link/waits.h"

#include <cstdint>
#include <string>

namespace zuv {

// Write of the password register (function 16, register 1520, two registers, four bytes), the
// value read leniently from `passwordText`; CRC still zero.
ModbusPoll2 PasswordRequest(std::uint8_t address, const std::string& passwordText);

// The request echo of a password frame with its four value bytes (7..10) and its two CRC
// bytes shown as "**": the CRC would give away 16 bits of the password.
std::string MaskedPasswordEcho(const Bytes& frame);

// The password step of an exchange: its frame and how long its reader waits before it takes
// the reply.
struct PasswordWrite {
    StepRequest request;
    std::int64_t replyWaitMs = kPasswordReplyWaitMs;
};

// The password frame for `passwordText` to `address`, its echo masked, recorded for `command`,
// the protected command it unlocks.
PasswordWrite PasswordStep(std::uint8_t address, const std::string& passwordText, int command);

// True when bytes 1 and 2 of the reply are 10 and 05: the meter echoed a write to the password
// register (the rest of the echo is not compared).
bool PasswordAccepted(const Bytes& reply);

// What the reply to the password frame means, given the request it answers: accepted when the
// CRC is good, the meter asked echoes the write ("10 05"), and the Send continues; otherwise
// the password phase ends and the port is closed, after a message when the meter refused.
Outcome PasswordOutcome(const Bytes& reply, const SentRequest& sent);

}  // namespace zuv
