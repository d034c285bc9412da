#include "replies/single_value.h"

#include "link/ctratio.h"
#include "replies/value_text.h"
#include "text/numtext.h"

#include <algorithm>
#include <initializer_list>

namespace zuv {

namespace {

bool In(int command, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), command) != set.end();
}

void Show(Outcome& out, const std::string& text)
{
    out.texts.push_back({Control::ReceivedAscii, text});
}

void Mask(Outcome& out, const std::string& mask)
{
    out.masks.push_back({Control::ReceivedAscii, mask});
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
    return static_cast<double>(tenthsCelsius * 9 + 1600) / 50.0;
}

}  // namespace

void DecodeSingleValue(const Bytes& reply, int command, std::int64_t q,
                       const ReaderProfile& profile, Outcome& out)
{
    const std::uint64_t value = PayloadValue(reply);

    if (command == 53) {
        Mask(out, "#########00");
        // Six bytes from the data's start, whatever the byte count says.
        Show(out, std::to_string(BigEndianValue(reply, 3, 6)));
    }
    if (command == 66)
        Show(out, ReplyHexText(Payload(reply)));
    if (In(command, {4,  5,  6,  7,  22, 23, 24, 25, 33, 34, 35, 36,
                     37, 39, 41, 42, 43, 45, 47, 50, 64, 67, 69})) {
        if (profile.singleValueMasks)
            Mask(out, "####");
        Show(out, std::to_string(value));
    }
    if (In(command, {0, 1, 2, 3, 14, 15, 16, 17, 26, 31})) {
        if (profile.singleValueMasks)
            Mask(out, "0.00");
        Show(out, ScaledText(value, q));
    }
    if (command == 21) {
        if (profile.singleValueMasks)
            Mask(out, "0.00");
        Show(out, ScaledText(value, 100));
    }
    if (In(command, {29, 72, 73, 74}) && profile.resettableEnergyText) {
        Mask(out, "0.0000");
        Show(out, ScaledText(value, 10000));
    }
    if (command == 78 && profile.clockText) {
        Show(out,
             "Date/Time:  " + ClockText(ByteAt(reply, 4), ByteAt(reply, 5), ByteAt(reply, 6),
                                        ByteAt(reply, 8), ByteAt(reply, 9), ByteAt(reply, 10)));
    }
    if (In(command, {8, 9, 10, 11, 12, 13, 27})) {
        Mask(out, "###.#");
        Show(out, ScaledText(value, 10));
    }
    if (command == 80 && profile.temperatureText) {
        Mask(out, "");
        Show(out, ScaledText(value, 10) + "C / " + NumberText(Fahrenheit(value)) + "F");
    }
    if (In(command, {28, 30, 32, 38, 40, 42, 44, 46, 48, 49, 51, 52, 54,
                     55, 58, 61, 62, 63, 65, 68, 70, 71, 75, 76, 77, 79})) {
        Show(out, "Success!");
    }
}

void DecodePowerFactorRead(const Bytes& reply, Outcome& out)
{
    Show(out, SignedHundredthsText(PayloadValue(reply)));
}

void DecodePingAll(const Bytes& reply, Outcome& out)
{
    const std::string address = NumberText(static_cast<double>(ByteAt(reply, 0)));
    Show(out, address);
    out.texts.push_back({Control::DevId, address});
}

}  // namespace zuv
