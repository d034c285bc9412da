#include "app/window4.h"

#include "dumpwindow/dump_layout.h"
#include "dumpwindow/window5.h"
#include "platform/control_lookup.h"
#include "platform/shown_caption.h"
#include "platform/text_field.h"
#include "replies/decode_reply.h"
#include "replies/window4_reply_reader.h"

#include <QLabel>

#include <string>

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

namespace {

TextField* DumpField(int row)
{
    // Reached anew for every write: the operator may have closed the window since.
    return FindControl<TextField>(*Window5::Instance(), zuv::DumpFieldName(row).c_str());
}

QLabel* DumpCaption(int row)
{
    return FindControl<QLabel>(*Window5::Instance(), zuv::DumpLabelName(row).c_str());
}

}  // namespace

void ShowDumpRows(const zuv::ReplyOutcome& outcome)
{
    for (const zuv::DumpRowChange& row : outcome.dumpRows) {
        if (row.mask)
            DumpField(row.row)->SetFormat(QString::fromStdString(*row.mask));
        DumpField(row.row)->SetText(QString::fromStdString(row.value));
        SetCaption(DumpCaption(row.row), QString::fromStdString(row.caption));
    }
    if (outcome.showDump)
        Window5::Instance()->Show();
}
