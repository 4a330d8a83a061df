#pragma once
// A small benchmark harness (no benchmark library builds for this target):
// wall time by QueryPerformanceCounter, the median of several runs, and every
// figure given as a ratio to a baseline measured in the same run, so that
// figures from different machines, or from Wine and Windows, compare.
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Seconds on the performance counter's clock, from an arbitrary start.
double Now();

// Median time of one call of body, in seconds. Each of the runs repeats
// body often enough to last about a millisecond, so that short bodies are
// timed well above the timer's resolution.
double MedianSeconds(const std::function<void()>& body, int runs = 15);

// The median of values; 0 for none.
double Median(std::vector<double> values);

enum class Unit { Seconds, Bytes };

// One measured value set against its baseline; both in unit.
struct Figure {
    std::string name;
    double value;
    std::string baseline;
    double baselineValue;
    Unit unit = Unit::Seconds;
};

// A group of figures; registered at start-up by a static Registration.
using Group = std::vector<Figure> (*)();

struct Registration {
    Registration(const char* name, Group group);
};

// Runs the groups whose name contains filter (all when empty) and prints
// their figures; returns the process exit code.
int RunAll(const std::string& filter);

// Keeps a computed value alive so the compiler cannot drop the work.
void Consume(const void* data);

} // namespace bench
