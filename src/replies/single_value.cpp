/*
 * Turns a reply already checked against its request into the mask and texts the window applies,
 * choosing the rendering by the reply form's kind. The mask is queued before any text. Count,
 * scaled, power-factor and temperature kinds render the payload read as one number, while the
 * clock, meter number and Ping-All kinds read fixed byte positions of the whole reply. A form
 * marked thenAcknowledged gets a trailing success text after whatever its kind showed.
 */
#include "replies/single_value.h"

#include "link/ctratio.h"
#include "replies/value_text.h"
#include "text/numtext.h"

namespace zuv {

namespace {

constexpr const char* kSuccessText = "Success!";

void Show(Outcome& out, const std::string& text)
{
    out.texts.push_back({Control::ReceivedAscii, text});
}

// A byte of the reply; 0 past its end.
std::uint64_t ByteAt(const Bytes& reply, std::size_t at)
{
    return BigEndianValue(reply, at, 1);
}

// Fahrenheit from tenths of a degree Celsius, t x 9 / 5 + 32 worked out on whole tenths so the
// text carries no binary rounding residue (23.1 C gives 73.58, not 73.58000000000001).
double Fahrenheit(std::uint64_t tenthsCelsius)
{
    // Tenths t give t/10 × 9/5 + 32, which equals (9t + 1600)/50, so the integer part is exact and
    // only the final division is done in floating point.
    return static_cast<double>(tenthsCelsius * 9 + 1600) / 50.0;
}

}  // namespace

void DecodeSingleValue(const Bytes& reply, const ReplyForm& form, const ReaderPart& part,
                       std::int64_t q, Outcome& out)
{
    if (part.mask)
        out.masks.push_back({Control::ReceivedAscii, part.mask});
    const std::uint64_t value = PayloadValue(reply);
    switch (form.kind) {
        case ReplyKind::Count:
            Show(out, std::to_string(value));
            break;
        case ReplyKind::Scaled:
            Show(out, ScaledText(value, form.scale, q));
            break;
        case ReplyKind::PowerFactor:
            Show(out, SignedHundredthsText(value));
            break;
        case ReplyKind::WriteAck:
            Show(out, kSuccessText);
            break;
        case ReplyKind::Clock:
            // Year, month, day, then the weekday (not shown), hour, minute, second.
            Show(out,
                 "Date/Time:  " + ClockText(ByteAt(reply, 4), ByteAt(reply, 5), ByteAt(reply, 6),
                                            ByteAt(reply, 8), ByteAt(reply, 9), ByteAt(reply, 10)));
            break;
        case ReplyKind::Temperature:
            Show(out, ScaledText(value, Scale::Tenths, q) + "C / " + NumberText(Fahrenheit(value)) +
                          "F");
            break;
        case ReplyKind::FirmwareDigits:
            Show(out, ReplyHexText(Payload(reply)));
            break;
        case ReplyKind::MeterNumber:
            // Six bytes from offset 3 read as one big-endian number, or fewer where the reply is
            // shorter.
            Show(out, std::to_string(BigEndianValue(reply, 3, 6)));
            break;
        case ReplyKind::PingAll: {
            // The address is the reply's first byte. It is shown and also written to the DevId
            // field.
            const std::string address = NumberText(static_cast<double>(ByteAt(reply, 0)));
            Show(out, address);
            out.texts.push_back({Control::DevId, address});
            break;
        }
        // These kinds have no single value to show here, so only the mask and a possible
        // acknowledgement reach out.
        case ReplyKind::None:
        case ReplyKind::DataRecord:
        case ReplyKind::CustomSetup:
        case ReplyKind::CustomData:
            break;
    }
    if (form.thenAcknowledged)
        Show(out, kSuccessText);
}

}  // namespace zuv
