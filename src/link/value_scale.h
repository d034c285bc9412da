#pragma once

#include <cstdint>

namespace zuv {

// What a value read from a reply is divided by before it is shown.
enum class Scale {
    One,
    CtRatio,  // the energy divisor q the meter's CT ratio fixes
    Tenths,
    Hundredths,
    TenThousandths,
};

// The divisor of `scale`; for CtRatio that is `q`, 0 while no CT ratio has been read.
constexpr std::int64_t Divisor(Scale scale, std::int64_t q)
{
    switch (scale) {
        case Scale::One:
            return 1;
        case Scale::CtRatio:
            return q;
        case Scale::Tenths:
            return 10;
        case Scale::Hundredths:
            return 100;
        case Scale::TenThousandths:
            return 10000;
    }
    return 1;
}

}  // namespace zuv
