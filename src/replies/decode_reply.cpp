#include "replies/decode_reply.h"

#include "commands/command_table.h"
#include "commands/protected_commands.h"
#include "customcall/groups.h"
#include "link/crc.h"
#include "replies/dump_record.h"
#include "replies/multi_register.h"
#include "link/reply_answers.h"
#include "replies/reply_checks.h"
#include "replies/single_value.h"
#include "text/numtext.h"
#include "link/waits.h"

namespace zuv {

namespace {

bool IsPowerFactorRead(const SentRequest& sent)
{
    return (sent.command == 18 && !sent.multiRegister) || sent.command == 19 || sent.command == 20;
}

bool IsMultiRegisterRead(const SentRequest& sent)
{
    return sent.multiRegister && IsStarredCommand(sent.command);
}

void Received(ReplyOutcome& out, const std::string& text)
{
    out.common.texts.push_back({Control::Received, text});
}

// Decodes a reply whose CRC is good and which answers its request.
void DecodeChecked(const Bytes& reply, const SentRequest& sent, const ReplyState& state,
                   const ReaderProfile& profile, ReplyOutcome& out)
{
    if (sent.customReread) {
        out.customCallReader = CustomCallReader::ReadBack;
    } else if (IsDumpRequest(sent)) {
        DecodeDumpRecord(reply, state.q, profile, out);
    } else if (sent.command == kPingAllCommand) {
        DecodePingAll(reply, out.common);
    } else if (IsPowerFactorRead(sent)) {
        DecodePowerFactorRead(reply, out.common);
    } else if (IsMultiRegisterRead(sent)) {
        DecodeMultiRegister(
            reply,
            {sent.command, sent.firstRegister, sent.registerCount, state.q, state.receivedAscii},
            out);
    } else if (sent.command == kReadCustomSetupCommand) {
        out.customCallReader = CustomCallReader::ReadBack;
    } else if (sent.command == kReadCustomDataCommand) {
        out.customCallReader = CustomCallReader::Data;
    } else {
        DecodeSingleValue(reply, sent.command, state.q, profile, out.common);
    }
}

}  // namespace

bool IsDumpRequest(const SentRequest& sent)
{
    return sent.command == 59;
}

std::int64_t TakeWaitMs(const SentRequest& sent, const ReaderProfile& profile)
{
    return IsDumpRequest(sent) ? profile.waits.dumpMs : profile.waits.replyMs;
}

ReplyOutcome DecodeReply(const Bytes& reply, const SentRequest& sent, const ReplyState& state,
                         const ReaderProfile& profile)
{
    ReplyOutcome out;
    if (sent.step != RequestStep::Command)
        return out;
    out.common.closePort = true;
    out.common.waitBeforeCloseMs = kEndWaitMs;

    if (!IsValidCrc(reply)) {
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
