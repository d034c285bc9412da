#pragma once

#include "link/sent_request.h"
#include "replies/reader_profile.h"
#include "replies/reply_outcome.h"
#include "text/bytes.h"

#include <cstdint>
#include <string>

namespace zuv {

// What a reply reader reads of the window besides the reply and its request.
struct ReplyState {
    std::int64_t q = 0;         // the energy divisor; 0 while no CT ratio has been read
    std::string receivedAscii;  // txtReceivedASCII, which multi-register values follow
};

// The complete data dump, decided by the request's row and nothing else.
bool IsDumpRequest(const SentRequest& sent);

// How long a reader waits, after its start wait, before it takes the reply to `sent`: the
// least it waits; a reply still arriving is read on to its end (the shell frames by length).
std::int64_t TakeWaitMs(const SentRequest& sent, const ReaderProfile& profile);

// Everything one reply means, decided from the bytes read, the request they answer and the
// state the reader reads: the reply hex text or a CRC message in txtReceived, the decoded texts
// and masks, WordCount, the dump rows, the custom-call reader to run, and the common end (the
// port closed after 100 ms). A reply with a good CRC that carries nothing for the request
// shows its hex text and "Failed". Only the reply to a command is decoded: for the CT-ratio or
// password step the outcome is empty.
ReplyOutcome DecodeReply(const Bytes& reply, const SentRequest& sent, const ReplyState& state,
                         const ReaderProfile& profile);

}  // namespace zuv
