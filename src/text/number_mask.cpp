#include "text/number_mask.h"

#include "text/numtext.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zuv {

namespace {

// Exact decimal value of a text: magnitude as digit strings, so 12-digit meter numbers and
// rounding at the mask's last place never pass through binary floating point.
struct Decimal {
    bool negative = false;
    std::string whole;     // no leading zeros; empty for zero
    std::string fraction;  // as written, trailing zeros kept
    // Digits on each side of the point as the text writes them, leading zeros included (for
    // the exponent form, as the plain number would write them).
    std::size_t wholeWritten = 0;
    std::size_t fractionWritten = 0;
    bool exponentForm = false;  // its exponent digits appear in no rendering
};

// Exponents beyond this are no value a meter reports; such a text stays as it is.
constexpr int kMaxExponent = 400;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string StripLeadingZeros(const std::string& digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// [+-]digits[.digits][e[+-]digits], at least one mantissa digit; anything else is no number.
std::optional<Decimal> Parse(std::string_view text)
{
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.negative = text[i++] == '-';

    std::string mantissa;
    int point = -1;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            mantissa += text[i];
        else if (text[i] == '.' && point < 0)
            point = static_cast<int>(mantissa.size());
        else
            break;
    }
    if (mantissa.empty())
        return std::nullopt;
    if (point < 0)
        point = static_cast<int>(mantissa.size());

    bool exponentForm = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        exponentForm = true;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == text.size())
            return std::nullopt;
        int exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        point += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;

    const int size = static_cast<int>(mantissa.size());
    if (!exponentForm) {
        d.wholeWritten = static_cast<std::size_t>(point);
        d.fractionWritten = mantissa.size() - d.wholeWritten;
    }
    if (point <= 0) {
        d.fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (point >= size) {
        d.whole = mantissa + std::string(static_cast<std::size_t>(point - size), '0');
    } else {
        d.whole = mantissa.substr(0, static_cast<std::size_t>(point));
        d.fraction = mantissa.substr(static_cast<std::size_t>(point));
    }
    d.whole = StripLeadingZeros(d.whole);
    if (exponentForm) {
        d.exponentForm = true;
        d.wholeWritten = d.whole.size();
        d.fractionWritten = d.fraction.size();
    }
    return d;
}

// Adds one unit in the last place of a digit string; a carry out of the front grows it.
std::string Increment(std::string digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

// Rounds to `places` fraction digits, halves away from zero (the magnitude is rounded up).
Decimal Round(Decimal d, std::size_t places)
{
    if (d.fraction.size() <= places) {
        d.fraction.append(places - d.fraction.size(), '0');
    } else {
        const bool up = d.fraction[places] >= '5';
        d.fraction.resize(places);
        if (up) {
            const std::string all = Increment(d.whole + d.fraction);
            d.whole = StripLeadingZeros(all.substr(0, all.size() - places));
            d.fraction = all.substr(all.size() - places);
        }
    }
    if (d.whole.empty() && d.fraction.find_first_not_of('0') == std::string::npos)
        d.negative = false;
    return d;
}

bool IsPlaceholder(char c)
{
    return c == '0' || c == '#';
}

struct MaskShape {
    std::size_t point = std::string::npos;  // the first '.', the decimal point
    std::size_t wholePlaces = 0;
    std::size_t fractionPlaces = 0;
    std::size_t numberStart = std::string::npos;  // where an implied minus goes
    bool grouping = false;
    bool sign = false;
};

MaskShape Shape(const std::string& mask)
{
    MaskShape s;
    s.point = mask.find('.');
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        const bool beforePoint = i < s.point;
        if (IsPlaceholder(c))
            ++(beforePoint ? s.wholePlaces : s.fractionPlaces);
        if (c == ',' && beforePoint)
            s.grouping = true;
        if (c == '-' || c == '+')
            s.sign = true;
        if (s.numberStart == std::string::npos && (IsPlaceholder(c) || i == s.point))
            s.numberStart = i;
    }
    return s;
}

// How many fraction digits are shown: every '0' place, and '#' places up to the last
// non-zero digit.
std::size_t ShownFractionDigits(const std::string& mask, const MaskShape& shape,
                                const std::string& fraction)
{
    std::size_t shown = 0;
    std::size_t place = 0;
    for (std::size_t i = shape.point + 1; i < mask.size() && shape.point != std::string::npos;
         ++i) {
        if (!IsPlaceholder(mask[i]))
            continue;
        if (mask[i] == '0' || fraction[place] != '0')
            shown = place + 1;
        ++place;
    }
    return shown;
}

class Writer {
public:
    Writer(const MaskShape& shape, const Decimal& value, std::size_t shownFraction)
        : shape_(shape), value_(value), shownFraction_(shownFraction)
    {
    }

    std::string Write(const std::string& mask)
    {
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (i == shape_.numberStart && value_.negative && !shape_.sign)
                out_ += '-';
            const char c = mask[i];
            if (i == shape_.point)
                WritePoint();
            else if (IsPlaceholder(c))
                i < shape_.point ? WriteWholePlace(c) : WriteFractionPlace();
            else if (c == '-')
                out_ += value_.negative ? "-" : "";
            else if (c == '+')
                out_ += value_.negative ? '-' : '+';
            else if (c != ',')
                out_ += c;
        }
        return out_;
    }

    std::size_t WholeDigitsWritten() const { return wholeDigits_; }
    std::size_t FractionDigitsWritten() const { return fractionDigits_; }

private:
    void WriteWhole(char digit, std::size_t place)
    {
        out_ += digit;
        ++wholeDigits_;
        if (shape_.grouping && place > 0 && place % 3 == 0)
            out_ += ',';
    }

    void WriteWholeDigit(std::size_t place)
    {
        const std::string& whole = value_.whole;
        WriteWhole(whole[whole.size() - 1 - place], place);
    }

    // Digits beyond the mask's whole places all go in front of its first one, so a number
    // is never cut short.
    void WriteOverflow()
    {
        for (std::size_t place = value_.whole.size(); place-- > shape_.wholePlaces;)
            WriteWholeDigit(place);
    }

    void WriteWholePlace(char placeholder)
    {
        const std::size_t place = shape_.wholePlaces - 1 - wholeDone_++;
        if (wholeDone_ == 1)
            WriteOverflow();
        if (place < value_.whole.size())
            WriteWholeDigit(place);
        else if (placeholder == '0' || (place == 0 && NothingShown()))
            WriteWhole('0', place);
    }

    void WritePoint()
    {
        if (shape_.wholePlaces == 0) {
            WriteOverflow();
            if (value_.whole.empty() && shownFraction_ == 0)
                WriteWhole('0', 0);
        }
        if (shownFraction_ > 0)
            out_ += '.';
    }

    void WriteFractionPlace()
    {
        if (fractionDone_ < shownFraction_) {
            out_ += value_.fraction[fractionDone_];
            ++fractionDigits_;
        }
        ++fractionDone_;
    }

    // An all-'#' mask over zero would show no digit at all; the units place then shows 0.
    bool NothingShown() const { return value_.whole.empty() && shownFraction_ == 0; }

    const MaskShape& shape_;
    const Decimal& value_;
    const std::size_t shownFraction_;
    std::size_t wholeDone_ = 0;
    std::size_t fractionDone_ = 0;
    std::size_t wholeDigits_ = 0;
    std::size_t fractionDigits_ = 0;
    std::string out_;
};

}  // namespace

namespace {

struct Rendering {
    std::string text;
    bool keepsEveryDigit = false;
};

// The number of `text` written into `mask`, rounded half away from zero at the mask's last
// place; nothing when the text is not one number or the mask has no digit places.
std::optional<Rendering> Render(const std::string& text, const std::string& mask)
{
    const MaskShape shape = Shape(mask);
    if (shape.wholePlaces + shape.fractionPlaces == 0)
        return std::nullopt;
    const std::optional<Decimal> parsed = Parse(Trim(text));
    if (!parsed)
        return std::nullopt;
    const Decimal value = Round(*parsed, shape.fractionPlaces);
    Writer writer(shape, value, ShownFractionDigits(mask, shape, value.fraction));
    Rendering r;
    r.text = writer.Write(mask);
    // Rounding shortens the fraction, so comparing digit counts on both sides of the point
    // catches a rounded number as well as a dropped leading or trailing zero.
    // Hex digits such as "1E05" read as an exponent form, which no mask may turn into 100000.
    r.keepsEveryDigit = !parsed->exponentForm &&
                        writer.WholeDigitsWritten() >= parsed->wholeWritten &&
                        writer.FractionDigitsWritten() >= parsed->fractionWritten;
    return r;
}

}  // namespace

std::string MaskedDisplay(const std::string& text, const std::string& mask)
{
    if (mask.empty())
        return text;
    const std::optional<Rendering> r = Render(text, mask);
    return r && r->keepsEveryDigit ? r->text : text;
}

std::string PatternText(const std::string& number, const std::string& pattern)
{
    const std::optional<Rendering> r = Render(number, pattern);
    return r ? r->text : number;
}

std::string PatternText(double value, const std::string& pattern)
{
    return PatternText(NumberText(value), pattern);
}

}  // namespace zuv
