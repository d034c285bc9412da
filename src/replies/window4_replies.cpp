#include "app/window4.h"

void Window4::Serial1_DataAvailable(SerialControl*)
{
    // An event that waited behind another handler may find its bytes already read or the
    // port closed; there is no reply left to route.
    if (!Serial1()->HasUnread())
        return;
    // Bytes that no request awaits (the port left open after a refusal, a reply after its
    // time-out) are nobody's reply.
    if (!exchange_.awaitingReply || !exchange_.sent) {
        Serial1()->ReadAll();
        return;
    }
    switch (exchange_.sent->step) {
        case zuv::RequestStep::CtRatio:
            GetData();
            break;
        case zuv::RequestStep::Password:
            CheckPassword();
            break;
        case zuv::RequestStep::Command:
            ReadData();
            break;
    }
}

// The reply decoder is not built yet: a command's reply is left to its time-out.
void Window4::ReadData() {}
