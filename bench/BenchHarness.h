#pragma once
// A small benchmark harness (no benchmark library builds for this target).
// Every figure is a ratio to a baseline measured in the same run, so that
// figures from different machines, or from Wine and Windows, compare; and
// baseline and subject are measured in pairs, taking turns and changing
// which goes first from one pair to the next, so that a change in the
// machine's load falls on both alike. A figure is the median of the pairs'
// ratios with their interquartile range, beside the two absolute medians.
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Seconds on the performance counter's clock, from an arbitrary start.
double Now();

// The pairs a figure is measured in unless it says otherwise.
constexpr int kPairs = 25;

// One measurement of baseline and of subject per pair, in the same unit;
// pair i holds baseline[i] and subject[i].
struct Pairs
{
    std::vector<double> baseline;
    std::vector<double> subject;
};

// Times one call of each body, pairs times. Within a pair each body is
// repeated often enough to last about a millisecond, so that short bodies
// are timed well above the timer's resolution.
Pairs TimePairs(const std::function<void()>& baseline, const std::function<void()>& subject, int pairs = kPairs);

// measure(true) measures the subject once, measure(false) the baseline;
// false from it stops the series. Empty pairs when it stopped.
Pairs MeasurePairs(const std::function<bool(bool subject, double& value)>& measure, int pairs = kPairs);

// The q-quantile of values (0 <= q <= 1, linear between neighbours); 0
// for none.
double Quantile(std::vector<double> values, double q);
inline double Median(std::vector<double> values)
{
    return Quantile(std::move(values), 0.5);
}

enum class Unit { Seconds, Bytes };

// A subject set against its baseline.
struct Figure
{
    std::string name;
    std::string baseline;
    Pairs pairs;
    Unit unit = Unit::Seconds;
};

// A figure measured once each (a file's size, say).
Figure Single(std::string name, double value, std::string baseline, double baselineValue, Unit unit);

// A group of figures; registered at start-up by a static Registration. An
// empty result means the group could not run.
using Group = std::vector<Figure> (*)();

struct Registration
{
    Registration(const char* name, Group group);
};

// Runs the groups whose name contains filter (all when empty) and prints
// their figures; returns the process exit code.
int RunAll(const std::string& filter);

// Keeps a computed value alive so the compiler cannot drop the work.
void Consume(const void* data);

} // namespace bench
