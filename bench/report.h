#pragma once

#include <string>
#include <vector>

namespace bench {

double Median(std::vector<double> values);
double Max(const std::vector<double>& values);

// One line of the figures table: a measured figure against its target (at most `limit`).
struct Figure {
    std::string name;
    bool measured = false;
    double value = 0;
    double limit = 0;
    std::string unit;
    std::string note;  // shown instead of a value when nothing was measured, or beside it
    bool Pass() const { return measured && value <= limit; }
};

void PrintFigures(const std::vector<Figure>& figures);

}  // namespace bench
