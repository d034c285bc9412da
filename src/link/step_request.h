#pragma once

#include "link/frames.h"
#include "link/sent_request.h"
#include "text/bytes.h"
#include "text/numtext.h"

#include <string>

namespace zuv {

// One frame of an exchange, ready for the line: the bytes, the request echo the operator sees
// and the record its reply is read by.
struct StepRequest {
    Bytes frame;
    std::string echo;
    SentRequest sent;
};

// The step of a filled frame (any structure RecordOf takes): recorded from its fields, then
// serialised with its CRC and echoed in full. The caller adds what the frame does not carry.
template <class Frame>
StepRequest StepOf(Frame& frame, RequestStep step = RequestStep::Command)
{
    StepRequest request;
    request.sent = RecordOf(frame, step);
    request.frame = BuildRequest(frame);
    request.echo = SpacedHex(request.frame);
    return request;
}

}  // namespace zuv
