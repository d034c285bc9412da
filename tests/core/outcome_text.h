#pragma once

#include "link/outcome.h"

#include <string>

namespace zuv::test {

// An outcome in one line, in the order the window applies it, for comparing with a table row:
// "Received=0503; ReceivedAscii=1000; q=1; continue".
inline std::string OutcomeText(const Outcome& outcome)
{
    static const char* const kNames[] = {"Received", "ReceivedAscii", "Received1", "DevId"};
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += text.empty() ? part : "; " + part;
    };
    for (const MaskChange& change : outcome.masks)
        add(std::string(kNames[static_cast<int>(change.control)]) + " mask=" + change.mask);
    for (const TextChange& change : outcome.texts)
        add(std::string(kNames[static_cast<int>(change.control)]) + "=" + change.text);
    if (outcome.q)
        add("q=" + std::to_string(*outcome.q));
    if (outcome.pass)
        add("Pass=" + std::to_string(*outcome.pass));
    if (outcome.message)
        add("message " + *outcome.message);
    if (outcome.closePort)
        add("close after " + std::to_string(outcome.waitBeforeCloseMs));
    if (outcome.continueSend)
        add("continue");
    return text;
}

}  // namespace zuv::test
