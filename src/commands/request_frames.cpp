/*
 * Builds request frames from the request-field texts. Each text goes through FieldNumber to the
 * width of its frame field, and templates fill the header shared by the frame types. The
 * date-and-time frame is built in two calls: DateTimeFrame first, then StampClock as it goes out.
 * DumpFrame ignores the fields entirely.
 */
#include "commands/request_frames.h"

#include "link/frames.h"
#include "text/numtext.h"

#include <cmath>

namespace zuv {
namespace {

std::string TextOf(const std::optional<std::string>& field)
{
    // An absent field converts as empty text.
    return field.value_or(std::string());
}

std::uint8_t Byte(const std::optional<std::string>& field)
{
    // FieldNumber has already kept only the low 8 bits, so the narrowing cast loses nothing.
    return static_cast<std::uint8_t>(FieldNumber(TextOf(field), 8));
}

std::uint16_t Word(const std::optional<std::string>& field)
{
    return static_cast<std::uint16_t>(FieldNumber(TextOf(field), 16));
}

template <class Frame>
Frame Header(std::uint8_t address, const RequestFields& fields)
{
    Frame frame{};
    frame.Address = address;
    frame.Function = Byte(fields.function);
    frame.FirstRegister = Word(fields.firstRegister);
    frame.RegisterCount = Word(fields.registerCount);
    return frame;
}

template <class Frame>
Frame WriteHeader(std::uint8_t address, const RequestFields& fields)
{
    // Write frames share the read header and add the byte count.
    Frame frame = Header<Frame>(address, fields);
    frame.ByteCount = Byte(fields.bytes);
    return frame;
}

}  // namespace

std::uint32_t FieldNumber(const std::string& text, int bits)
{
    // Val is lenient and truncation goes toward zero, so "-1.7" becomes -1; with 8 bits its low
    // bits in two's complement give 255.
    const double whole = std::trunc(Val(text));
    // The range is ±2^63 for a 32-bit field and ±2^31 otherwise. The negated test also rejects
    // NaN, because every comparison with NaN is false.
    const double limit = bits > 16 ? 0x1p63 : 0x1p31;
    if (!(whole >= -limit && whole < limit))
        return 0;
    return static_cast<std::uint32_t>(LowBits(whole, bits));
}

StepRequest CommandFrame(int kind, std::uint8_t address, const RequestFields& fields,
                         const Bytes& lcdCodes)
{
    // Only kinds 1 to 4 and 6 build a frame; kind 5, kind 7 and any other kind return an empty
    // request.
    switch (kind) {
        case 1: {
            auto frame = Header<ModbusPoll>(address, fields);
            return StepOf(frame);
        }
        case 2: {
            auto frame = WriteHeader<ModbusPoll1>(address, fields);
            frame.Value = Word(fields.values);
            return StepOf(frame);
        }
        case 3: {
            auto frame = WriteHeader<ModbusPoll2>(address, fields);
            // The only 32-bit value: converted with bits 32, so it is not cut to 16 bits as Word
            // would cut it.
            frame.Value = FieldNumber(TextOf(fields.values), 32);
            return StepOf(frame);
        }
        case 4: {
            auto frame = WriteHeader<ModbusPoll6>(address, fields);
            // The second values field fills State and the first fills Seconds, the reverse of
            // their field order.
            frame.State = Word(fields.values1);
            frame.Seconds = Word(fields.values);
            return StepOf(frame);
        }
        case 6: {
            auto frame = WriteHeader<ModbusPoll7>(address, fields);
            frame.SetValues(lcdCodes);
            return StepOf(frame);
        }
        default:
            return {};
    }
}

ModbusPoll5 DateTimeFrame(std::uint8_t address, const RequestFields& fields,
                          const std::string& leadText)
{
    auto frame = WriteHeader<ModbusPoll5>(address, fields);
    // Only the first date-and-time byte is set here; the zero-initialised rest waits for
    // StampClock.
    frame.DateTime[0] = static_cast<std::uint8_t>(FieldNumber(leadText, 8));
    return frame;
}

Bytes StampClock(ModbusPoll5 frame, const std::array<std::string, 7>& clockTexts)
{
    for (std::size_t i = 0; i < clockTexts.size(); ++i)
        frame.DateTime[i + 1] = static_cast<std::uint8_t>(FieldNumber(clockTexts[i], 8));
    return BuildRequest(frame);
}

StepRequest DumpFrame(std::uint8_t address, const std::string& firstRegister)
{
    ModbusPoll frame{};
    frame.Address = address;
    frame.Function = 4;
    frame.FirstRegister = static_cast<std::uint16_t>(FieldNumber(firstRegister, 16));
    // The register count is fixed at 125 whatever the count field shows.
    frame.RegisterCount = 125;
    return StepOf(frame);
}

}  // namespace zuv
