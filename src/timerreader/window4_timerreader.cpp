#include "app/window4.h"

#include "replies/window4_reply_reader.h"

// Nothing starts Timer1; when it fires all the same, it reads a command's reply like ReadData,
// with its own waits and decodings.
void Window4::Timer1_Action(QTimer*)
{
    if (!AwaitingReply() || !Sent() || Sent()->step != zuv::RequestStep::Command) {
        // No command's reply is awaited: what came is nobody's, and is dropped.
        Serial1()->ReadAll();
        return;
    }
    ReadCommandReply(*this, zuv::kTimerReader);
}
