/*
 * Turns one reply to a command into a ReplyOutcome. DecodeReply sets the port close first, answers
 * a bad CRC with a message, shows the hex text, and stops with the failed text on a refused reply.
 * Otherwise DecodeChecked picks a decoder by the request's row and by the reader profile's part of
 * that row's reply form. Block reads of starred commands use the row's multiReply form; dump
 * records, custom calls and single values each go to their own decoder.
 */
#include "replies/decode_reply.h"

#include "commands/command_table.h"
#include "link/crc.h"
#include "link/reply_answers.h"
#include "link/waits.h"
#include "replies/dump_record.h"
#include "replies/multi_register.h"
#include "replies/reply_checks.h"
#include "replies/single_value.h"
#include "text/numtext.h"

namespace zuv {

namespace {

bool IsBlockRead(const SentRequest& sent)
{
    return sent.multiRegister && IsStarredCommand(sent.command);
}

void Received(ReplyOutcome& out, const std::string& text)
{
    out.common.texts.push_back({Control::Received, text});
}

// Decodes a reply whose CRC is good and which answers its request, as its row has it read.
void DecodeChecked(const Bytes& reply, const SentRequest& sent, const ReplyState& state,
                   const ReaderProfile& profile, ReplyOutcome& out)
{
    if (sent.customReread) {
        out.customCallReader = CustomCallReader::ReadBack;
        return;
    }
    const bool block = IsBlockRead(sent);
    const ReplyForm& form = block ? FindCommand(sent.command)->multiReply : ReplyOf(sent.command);
    // profile.part is a member pointer, so each reader takes its own ReaderPart of the same form;
    // a part that does not read leaves the outcome as DecodeReply set it, closing and texts only.
    const ReaderPart& part = form.*profile.part;
    if (!part.reads)
        return;
    if (block) {
        DecodeMultiRegister(
            reply, {form, sent.firstRegister, sent.registerCount, state.q, state.receivedAscii},
            part, out);
        return;
    }
    switch (form.kind) {
        case ReplyKind::DataRecord:
            DecodeDumpRecord(reply, part, state.q, out);
            break;
        case ReplyKind::CustomSetup:
            out.customCallReader = CustomCallReader::ReadBack;
            break;
        case ReplyKind::CustomData:
            out.customCallReader = CustomCallReader::Data;
            break;
        default:
            DecodeSingleValue(reply, form, part, state.q, out.common);
            break;
    }
}

}  // namespace

bool IsDumpRequest(const SentRequest& sent)
{
    return ReplyOf(sent.command).kind == ReplyKind::DataRecord;
}

std::int64_t TakeWaitMs(const SentRequest& sent, const ReaderProfile& profile)
{
    return IsDumpRequest(sent) ? profile.waits.dumpMs : profile.waits.replyMs;
}

ReplyOutcome DecodeReply(const Bytes& reply, const SentRequest& sent, const ReplyState& state,
                         const ReaderProfile& profile)
{
    ReplyOutcome out;
    // CT-ratio and password steps return an empty outcome, without even the port close.
    if (sent.step != RequestStep::Command)
        return out;
    out.common.closePort = true;
    out.common.waitBeforeCloseMs = kEndWaitMs;

    if (!IsValidCrc(reply)) {
        // The CRC message tells the dump request apart from every other request.
        Received(out, IsDumpRequest(sent) ? "Error in CRC2" : "Error in CRC4");
        return out;
    }
    Received(out, ReplyHexText(reply));
    if (IsRefusedReply(reply, sent)) {
        out.common.texts.push_back({Control::ReceivedAscii, kFailedText});
        return out;
    }
    DecodeChecked(reply, sent, state, profile, out);
    return out;
}

}  // namespace zuv
