#pragma once

#include "app/window4.h"
#include "link/sent_request.h"
#include "platform/text_field.h"
#include "text/numtext.h"

// Writes a command request the way the Send records it, for readers whose commands the Send
// does not build yet.
struct Window4TestAccess {
    // Begins an exchange, opens the port and writes `frame` recorded as `sent`; false when an
    // exchange already runs or the port does not open.
    static bool SendRecorded(Window4& window, const zuv::Bytes& frame, const zuv::SentRequest& sent)
    {
        zuv::SendInputs inputs;
        inputs.command = sent.command;
        inputs.multiRegister = sent.multiRegister;
        if (!window.BeginExchange(inputs))
            return false;
        // The Send clears these before every request.
        window.txtToSend()->SetText(QString());
        window.txtReceived()->SetText(QString());
        window.txtReceivedASCII()->SetText(QString());
        if (!window.Serial1()->Open()) {
            window.EndExchange();
            return false;
        }
        window.Transmit(frame, window.txtToSend(), QString::fromStdString(zuv::SpacedHex(frame)),
                        sent);
        return true;
    }
};
