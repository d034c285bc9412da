#pragma once

#include "link/outcome.h"
#include "link/sent_request.h"
#include "reference_crc.h"
#include "text/bytes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zuv::test {

// A reply from spaced hex pairs, with its CRC appended low byte first.
inline Bytes Framed(const Bytes& frame)
{
    return WithCrc(frame);
}

inline Bytes Framed(const char* hex)
{
    return WithCrc(hex);
}

// The record of a command request to meter 5 (or `address`).
inline SentRequest CommandRequest(int command, std::uint8_t function, std::uint16_t first,
                                  std::uint16_t count, bool multi = false, std::uint8_t address = 5)
{
    SentRequest sent;
    sent.step = RequestStep::Command;
    sent.address = address;
    sent.command = command;
    sent.kind = function == 16 ? 2 : 1;
    sent.function = function;
    sent.firstRegister = first;
    sent.registerCount = count;
    sent.multiRegister = multi;
    return sent;
}

// The last mask the outcome sets on txtReceivedASCII, if it sets one.
inline std::optional<std::string> AsciiMask(const Outcome& out)
{
    std::optional<std::string> mask;
    for (const MaskChange& change : out.masks)
        if (change.control == Control::ReceivedAscii)
            mask = change.mask;
    return mask;
}

}  // namespace zuv::test
