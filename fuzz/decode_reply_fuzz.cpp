// Random replies with random recorded requests through every reply decoder, both readers,
// and the custom call's read-back and combined-data readers.
//
// Input: 10 header bytes, then the reply.
//   0 step (CT ratio, password, command)   1 command (-1 to 82)   2 function
//   3-4 first register                     5-6 register count     7 flags
//   8 address                              9 divisor (0, 1, 10, 100 or the byte itself)
// Flags: 1 "Multi Register Reads*", 2 the custom-call re-read, 4 the timer-bound reader,
// 8 give the reply the request's address and function and a byte count that fits,
// 16 append a good CRC (the decoders' paths lie behind it).

#include "customcall/custom_data.h"
#include "customcall/setup_readback.h"
#include "link/crc.h"
#include "replies/decode_reply.h"
#include "replies/dump_record.h"
#include "replies/multi_register.h"
#include "replies/single_value.h"
#include "text/number_mask.h"
#include "text/numtext.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t kHeader = 10;
const char* const kMasks[] = {"",       "####",        "###.#",        "0.00",
                              "0.0000", "#########00", "000000000000", "-0.00"};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool ShowsNoInfinity(const std::string& text)
{
    return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

std::size_t DigitCount(const std::string& text)
{
    std::size_t digits = 0;
    for (char c : text)
        digits += c >= '0' && c <= '9' ? 1 : 0;
    return digits;
}

void CheckShown(const std::string& text)
{
    Check(ShowsNoInfinity(text));
    for (const char* mask : kMasks) {
        // A mask never drops a digit: it shows the text's own number or the text itself.
        Check(DigitCount(zuv::MaskedDisplay(text, mask)) >= DigitCount(text));
        zuv::PatternText(text, mask);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeader)
        return 0;
    zuv::SentRequest sent;
    sent.step = static_cast<zuv::RequestStep>(data[0] % 3);
    sent.command = data[1] % 84 - 1;
    sent.function = data[2];
    sent.firstRegister = static_cast<std::uint16_t>(data[3] << 8 | data[4]);
    sent.registerCount = static_cast<std::uint16_t>(data[5] << 8 | data[6]);
    const std::uint8_t flags = data[7];
    sent.multiRegister = (flags & 1) != 0;
    sent.customReread = (flags & 2) != 0;
    sent.address = data[8];
    const std::int64_t divisors[] = {0, 1, 10, 100};
    const std::int64_t q = data[9] < 4 ? divisors[data[9]] : data[9];
    const zuv::ReaderProfile& profile =
        (flags & 4) != 0 ? zuv::kTimerReader : zuv::kDataEventReader;

    zuv::Bytes reply(data + kHeader, data + size);
    if ((flags & 8) != 0 && reply.size() >= 3) {
        reply[0] = sent.address;
        reply[1] = sent.function;
        reply[2] = static_cast<std::uint8_t>(reply.size() - 3);
        sent.registerCount = static_cast<std::uint16_t>((reply.size() - 3) / 2);
    }
    if ((flags & 16) != 0) {
        const auto crc = static_cast<std::uint16_t>(zuv::crc16(reply));
        reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        reply.push_back(static_cast<std::uint8_t>(crc >> 8));
    }

    const zuv::ReplyOutcome out = zuv::DecodeReply(reply, sent, {q, "before  "}, profile);
    for (const zuv::TextChange& change : out.common.texts)
        CheckShown(change.text);
    for (const zuv::DumpRowChange& row : out.dumpRows)
        CheckShown(row.value);
    if (!zuv::IsValidCrc(reply))
        Check(out.common.texts.size() <= 1 && out.dumpRows.empty());
    if (out.showDump)
        Check(out.dumpRows.size() == 62);

    // Each decoder on its own, on the reply whatever its shape, with the command's forms and
    // those that only a few rows have.
    const zuv::ReplyForm& form = zuv::ReplyOf(sent.command);
    const zuv::ReplyForm& blockForm =
        zuv::IsStarredCommand(sent.command) ? zuv::FindCommand(sent.command)->multiReply : form;
    zuv::ReplyOutcome direct;
    for (const zuv::ReplyForm* single : {&form, &zuv::forms::kPowerFactor, &zuv::forms::kPingAll})
        zuv::DecodeSingleValue(reply, *single, (*single).*profile.part, q, direct.common);
    zuv::DecodeMultiRegister(reply, {blockForm, sent.firstRegister, sent.registerCount, q, ""},
                             blockForm.*profile.part, direct);
    zuv::DecodeDumpRecord(reply, zuv::forms::kDataRecord.*profile.part, q, direct);
    // The custom-call readers, with the group flags taken from the first register's high byte.
    const zuv::CustomCallChanges readBack = zuv::ReadBackCustomSetup(reply, sent, (flags & 4) != 0);
    if (readBack.groupFlags) {
        const int listed = zuv::CountSet(*readBack.groupFlags);
        Check(listed >= 1 && listed <= 6 && readBack.groupTicks == readBack.groupFlags);
    }
    zuv::GroupFlags groups{};
    for (std::size_t i = 0; i < groups.size(); ++i)
        groups[i] = ((data[3] >> i) & 1) != 0;
    const zuv::CustomCallChanges customData = zuv::DecodeCustomData(reply, sent, groups, q);
    if (customData.text)
        CheckShown(*customData.text);
    for (const zuv::TextChange& change : direct.common.texts)
        CheckShown(change.text);
    for (const zuv::DumpRowChange& row : direct.dumpRows)
        CheckShown(row.value);
    return 0;
}
