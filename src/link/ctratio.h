#pragma once

#include "text/bytes.h"
#include "link/frames.h"
#include "link/outcome.h"
#include "link/sent_request.h"
#include "link/step_request.h"
#include "link/waits.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zuv {

// Read of the CT-ratio register (function 3, register 1603, one register), CRC still zero.
ModbusPoll CtRatioRequest(std::uint8_t address);


// The payload of a reply: the low hex digit of its byte count (byte 2) read as a decimal digit
// n (a letter, or no byte count, gives 0), then n bytes from byte 3, fewer when the reply ends
// sooner (its CRC may count).
Bytes Payload(const Bytes& reply);

// The payload read as one unsigned number (0 when there is none); more than eight bytes keep
// the value of their last eight.
std::uint64_t PayloadValue(const Bytes& reply);

// True for a 7-byte reply with function 3 and byte count 2: the shape of a CT-ratio answer.
// The CRC is checked separately.
bool IsCtRatioAnswer(const Bytes& reply);

// Energy divisor for a CT ratio: 1 from 1000 up, 100 up to 400, else 10.
std::int64_t DivisorFromRatio(double ratio);

// Shown in txtReceivedASCII when a reply with a good CRC is not a CT-ratio answer.
extern const char* const kNotCtRatioText;
// Shown in txtReceivedASCII when the answer comes from another address than the one asked.
extern const char* const kOtherAddressText;

// The meter a CT ratio was read from: the path of its port and its device address.
struct CtRatioSource {
    std::string port;
    std::uint8_t address = 0;
    bool operator==(const CtRatioSource& other) const
    {
        return port == other.port && address == other.address;
    }
};

// The CT-ratio read of an exchange: its frame, the meter whose ratio it reads (a ratio read
// belongs to that meter alone) and how long its reader waits before it takes the reply.
struct CtRatioRead {
    StepRequest request;
    CtRatioSource meter;
    std::int64_t replyWaitMs = kCtRatioReplyWaitMs;
};

// The CT-ratio read to `meter`, echoed in full and recorded for `command`, the command it goes
// out for.
CtRatioRead CtRatioStep(const CtRatioSource& meter, int command);

// The divisor a Send to `meter` may divide by: `q` when it was read from that meter, else 0, so
// that the ratio is read again first. A divisor of no known meter is kept.
std::int64_t DivisorFor(std::int64_t q, const std::optional<CtRatioSource>& readFrom,
                        const CtRatioSource& meter);

// What the reply to the CT-ratio read means, given the request it answers and the divisor `q`
// known so far: with a good CT-ratio answer from the meter asked, the ratio is shown, the
// divisor fixed (while still 0) and the Send continued; any other reply closes the port.
Outcome CtRatioOutcome(const Bytes& reply, const SentRequest& sent, std::int64_t q);

}  // namespace zuv
