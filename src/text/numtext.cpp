/*
 * Converts between numbers and text. A loose leading-number reader accepts decimal text or &H, &B
 * and &O radix prefixes and yields 0 when it finds no number, and a writer puts doubles in plain
 * fixed notation. Hex helpers write bytes as uppercase digit pairs and read hex runs either
 * leniently, stopping at the first non-digit, or strictly, failing on one. Positions passed to the
 * run and strict-hex readers count from 1, so a first of 0 yields nothing, and the byte parser
 * walks a text through the strict reader two digits at a time.
 */
#include "text/numtext.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace zuv {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Larger than every base used here (2, 8 and 16), so each caller's digit-versus-base test
    // stops at any character that is not a letter or digit.
    return 99;
}

// Digits of the given base from `pos` on, as many as are valid.
double RadixValue(const std::string& text, std::size_t pos, int base)
{
    double value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos]);
        if (digit >= base)
            break;
        // Each valid digit shifts the value one place in the base, so &H1F gives 1 × 16 + 15 = 31.
        value = value * base + digit;
    }
    return value;
}

// from_chars leaves the value untouched when it does not fit a double; decide between
// overflow and underflow from the decimal magnitude of the text.
double OutOfRange(const std::string& number)
{
    std::size_t pos = 0;
    // The text comes from Val, which never passes an empty number here.
    const bool negative = number[0] == '-';
    if (number[0] == '-' || number[0] == '+')
        ++pos;
    long long leadingIntDigits = 0;
    long long fractionZeros = 0;
    bool seenNonZero = false;
    for (; pos < number.size() && IsDigit(number[pos]); ++pos) {
        if (number[pos] != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++leadingIntDigits;
    }
    if (pos < number.size() && number[pos] == '.') {
        for (++pos; pos < number.size() && IsDigit(number[pos]); ++pos) {
            if (!seenNonZero && number[pos] == '0')
                ++fractionZeros;
            else
                seenNonZero = true;
        }
    }
    long long exponent = 0;
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        // Val keeps an exponent only when digits follow it, so only a sign and digits come after
        // the 'e'.
        if (number[pos] == '-' || number[pos] == '+')
            negativeExponent = number[pos++] == '-';
        // Digits stop being read once the exponent reaches a billion, so the long long cannot
        // overflow.
        for (; pos < number.size() && exponent < 1000000000LL; ++pos) {
            exponent = exponent * 10 + (number[pos] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    // The magnitude is the decimal exponent of the first significant digit. For 123e400 that is 3
    // - 1 + 400 = 402, which is positive and gives infinity. For 0.001e-400 it is -400 - 2 - 1 =
    // -403, which gives zero. The text's sign carries over to either result.
    const long long magnitude =
        leadingIntDigits > 0 ? leadingIntDigits - 1 + exponent : exponent - fractionZeros - 1;
    const double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

}  // namespace

// Reads the longest leading number after spaces and tabs and ignores any rest, so 12abc gives 12,
// and text with no digit gives 0.
double Val(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;

    // An '&' followed by an unknown letter gives 0. A radix prefix with no valid digits also gives
    // 0.
    if (pos + 1 < text.size() && text[pos] == '&') {
        switch (text[pos + 1]) {
            case 'h':
            case 'H':
                return RadixValue(text, pos + 2, 16);
            case 'b':
            case 'B':
                return RadixValue(text, pos + 2, 2);
            case 'o':
            case 'O':
                return RadixValue(text, pos + 2, 8);
            default:
                return 0;
        }
    }

    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t digitsStart = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    bool anyDigit = pos > digitsStart;
    // Both ".5" and "5." count as numbers, but a lone point has no digit and gives 0.
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionStart = ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        anyDigit = anyDigit || pos > fractionStart;
    }
    if (!anyDigit)
        return 0;
    // An 'e' with no digits after it is left out of the number, so 12e reads as 12.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponentPos = pos + 1;
        if (exponentPos < text.size() && (text[exponentPos] == '+' || text[exponentPos] == '-')) {
            ++exponentPos;
        }
        if (exponentPos < text.size() && IsDigit(text[exponentPos])) {
            pos = exponentPos;
            while (pos < text.size() && IsDigit(text[pos]))
                ++pos;
        }
    }

    // from_chars takes no leading '+' and is independent of the C locale.
    std::string number = text.substr(start, pos - start);
    // The number holds at least one digit here, so its first character exists.
    const bool plus = number[0] == '+';
    const char* first = number.data() + (plus ? 1 : 0);
    double value = 0;
    const auto result = std::from_chars(first, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return OutOfRange(number);
    if (result.ec != std::errc())
        return 0;
    return value;
}

std::uint64_t LowBits(double value, int bits)
{
    if (!std::isfinite(value) || bits <= 0)
        return 0;
    // For 64 bits or more the mask keeps every bit and the modulus is 2^64.
    const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    const double modulus = std::ldexp(1.0, bits >= 64 ? 64 : bits);
    // fmod is exact, so the remainder is a whole number of magnitude below 2^bits.
    const double remainder = std::fmod(std::trunc(value), modulus);
    // A negative remainder wraps into two's complement, so LowBits(-1, 16) gives 65535, and
    // LowBits(70000, 16) gives 4464.
    const std::uint64_t low = remainder >= 0
                                  ? static_cast<std::uint64_t>(remainder)
                                  : std::uint64_t{0} - static_cast<std::uint64_t>(-remainder);
    return low & mask;
}

namespace {

void AppendHexByte(std::string& out, std::uint8_t byte)
{
    // Uppercase digits, high nibble first.
    static const char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
}

}  // namespace

std::string ReplyHexText(const Bytes& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes)
        AppendHexByte(text, byte);
    return text;
}

// Bytes 0x0A and 0x1F give "0A 1F", with no trailing space.
std::string SpacedHex(const Bytes& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text.push_back(' ');
        AppendHexByte(text, bytes[i]);
    }
    return text;
}

// Fixed notation without a precision writes the shortest digits that read back as the same double,
// with no exponent, so 0.1 gives 0.1 and 1e21 gives all its zeros.
std::string NumberText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    if (value == 0)
        return "0";  // also for -0
    // Plain notation of the smallest double is 0. followed by 323 zeros and its digits.
    char buffer[512];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string DigitRun(const std::string& text, std::size_t first, std::size_t count)
{
    // The first position is 1-based. A first just past the end or 0 yields empty text, and count
    // is clipped to what remains.
    if (first == 0 || first > text.size())
        return {};
    return text.substr(first - 1, count);
}

// Reading stops at the first non-hex character, so 1Fz gives 31. Beyond 16 digits the high ones
// shift out.
std::uint64_t UnsignedHex(const std::string& digits)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= 16)
            break;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<std::uint64_t> StrictHex(const std::string& text, std::size_t first,
                                       std::size_t count)
{
    // All count digits must lie inside the text, and at most 16 fit the 64-bit result.
    if (first < 1 || count > 16 || text.size() < first - 1 + count)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = first - 1; i < first - 1 + count; ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= 16)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<Bytes> HexTextBytes(const std::string& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    // Positions are 1-based, so pairs start at 1, 3, 5, and any non-hex pair rejects the whole
    // text.
    for (std::size_t first = 1; first < text.size(); first += 2) {
        const std::optional<std::uint64_t> byte = StrictHex(text, first, 2);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return bytes;
}

}  // namespace zuv
