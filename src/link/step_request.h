#pragma once

#include "link/sent_request.h"
#include "text/bytes.h"

#include <string>

namespace zuv {

// One frame of an exchange, ready for the line: the bytes, the request echo the operator sees
// and the record its reply is read by.
struct StepRequest {
    Bytes frame;
    std::string echo;
    SentRequest sent;
};

}  // namespace zuv
