#include "app/window4.h"

#include "dumpwindow/window5.h"
#include "platform/text_field.h"
#include "replies/decode_reply.h"
#include "replies/window4_reply_reader.h"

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

void Window4::ReadData()
{
    ReadCommandReply(*this, zuv::kDataEventReader);
}

void ReadCommandReply(Window4& window, const zuv::ReaderProfile& profile)
{
    const zuv::SentRequest sent = *window.Sent();
    const zuv::Bytes reply =
        window.TakeReply(profile.waits.startMs + zuv::TakeWaitMs(sent, profile));
    const zuv::ReplyState state{window.q, window.txtReceivedASCII()->Text().toStdString()};
    zuv::ReplyOutcome outcome = zuv::DecodeReply(reply, sent, state, profile);
    switch (outcome.customCallReader) {
        case zuv::CustomCallReader::None:
            break;
        case zuv::CustomCallReader::ReadBack:
            outcome.customCall = window.GetCustomSettings(reply, sent);
            break;
        case zuv::CustomCallReader::Data:
            outcome.customCall = window.ReadCustomData(reply, sent);
            break;
    }
    window.ApplyReply(outcome);
}

void Window4::ApplyReply(const zuv::ReplyOutcome& outcome)
{
    if (!exchange_.running)
        return;
    ApplyChanges(outcome.common);
    if (outcome.wordCount)
        WordCount = *outcome.wordCount;
    ShowDumpRows(outcome);
    ApplyCustomCall(outcome.customCall);
    ApplyEnd(outcome.common);
}

void ShowDumpRows(const zuv::ReplyOutcome& outcome)
{
    if (outcome.dumpRows.empty() && !outcome.showDump)
        return;
    Window5* dump = Window5::WithRows(outcome.dumpRows);
    if (outcome.showDump)
        dump->Show();
}
