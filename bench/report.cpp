/*
 * Gives the median and largest value of a sample list, each 0 when the list is empty, and prints
 * the figures table, one row per figure with its target and a pass, MISS or not-measured result.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace bench {

// Sorts its own copy; {4, 1, 3, 2} sorts to {1, 2, 3, 4}, and the even count averages the middle
// pair to 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void PrintFigures(const std::vector<Figure>& figures)
{
    std::printf("%-48s %12s %12s  %s\n", "figure", "measured", "target", "result");
    for (const Figure& figure : figures) {
        char value[32];
        char limit[32];
        std::snprintf(limit, sizeof limit, "<= %g %s", figure.limit, figure.unit.c_str());
        // Values below 1 get three decimals, so 0.0421 ms prints as 0.042 ms.
        if (figure.measured)
            std::snprintf(value, sizeof value, figure.value < 1 ? "%.3f %s" : "%.2f %s",
                          figure.value, figure.unit.c_str());
        else
            std::snprintf(value, sizeof value, "-");
        std::printf("%-48s %12s %12s  %s%s%s\n", figure.name.c_str(), value, limit,
                    figure.measured ? (figure.Pass() ? "pass" : "MISS") : "not measured",
                    figure.note.empty() ? "" : "  ", figure.note.c_str());
    }
}

}  // namespace bench
