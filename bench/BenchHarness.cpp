/*
 * Runs registered benchmark groups and prints each subject against its baseline. Registration
 * objects fill the group list, RunAll picks groups by name, and each group returns figures made of
 * paired measurements. MeasurePairs collects the pairs, with TimePairs supplying timed runs for
 * it, and Print reduces them to medians and ratios. An empty result signals that a measurement or
 * a group failed.
 */
#include "bench/BenchHarness.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench {
namespace {

struct NamedGroup
{
    const char* name;
    Group group;
};

std::vector<NamedGroup>& Groups()
{
    // A function's static is built on first use, so registrations made during static
    // initialisation find the list ready whichever source file is initialised first.
    static std::vector<NamedGroup> groups;
    return groups;
}

int RepeatsFor(const std::function<void()>& body)
{
    const double start = Now();
    body();
    const double once = Now() - start;
    const double target = 1e-3;
    // Repeats a short body until a timing lasts about a millisecond: one run of 20 us gives about
    // 50 repeats. The lower bound of 1e-8 avoids dividing by zero when the counter did not
    // advance.
    return once >= target ? 1 : static_cast<int>(std::min(target / std::max(once, 1e-8), 1e6));
}

double TimeRepeated(const std::function<void()>& body, int repeats)
{
    const double start = Now();
    for (int i = 0; i < repeats; ++i) body();
    return (Now() - start) / repeats;
}

std::string FormatSeconds(double seconds)
{
    char text[32];
    if (seconds >= 1e-3) std::snprintf(text, sizeof(text), "%.2f ms", seconds * 1e3);
    else std::snprintf(text, sizeof(text), "%.2f us", seconds * 1e6);
    return text;
}

std::string FormatBytes(double bytes)
{
    char text[32];
    if (bytes >= 1024 * 1024) std::snprintf(text, sizeof(text), "%.2f MiB", bytes / (1024 * 1024));
    else std::snprintf(text, sizeof(text), "%.1f KiB", bytes / 1024);
    return text;
}

std::string Format(double value, Unit unit)
{
    return unit == Unit::Bytes ? FormatBytes(value) : FormatSeconds(value);
}

std::vector<double> Ratios(const Pairs& pairs)
{
    std::vector<double> ratios;
    // A pair whose baseline is zero or negative has no usable ratio and is left out.
    for (size_t i = 0; i < pairs.subject.size() && i < pairs.baseline.size(); ++i)
        if (pairs.baseline[i] > 0) ratios.push_back(pairs.subject[i] / pairs.baseline[i]);
    return ratios;
}

void Print(const char* group, const std::vector<Figure>& figures)
{
    std::printf("%s\n", group);
    for (const Figure& f : figures) {
        const std::vector<double> ratios = Ratios(f.pairs);
        // The ratio shown is the median over the pairs, so it can differ from the quotient of the
        // two medians printed beside it.
        std::printf("  %-44s %10s = %6.2fx", f.name.c_str(), Format(Median(f.pairs.subject), f.unit).c_str(),
                    Median(ratios));
        if (ratios.size() > 1)
            std::printf(" (IQR %.2f-%.2f, %zu pairs)", Quantile(ratios, 0.25), Quantile(ratios, 0.75), ratios.size());
        std::printf(" %s (%s)\n", f.baseline.c_str(), Format(Median(f.pairs.baseline), f.unit).c_str());
    }
}

volatile const void* g_sink;

} // namespace

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / frequency;
}

Pairs TimePairs(const std::function<void()>& baseline, const std::function<void()>& subject, int pairs)
{
    // Repeat counts are settled once, before any pair, so all pairs time the same amount of work.
    const int baselineRepeats = RepeatsFor(baseline);
    const int subjectRepeats = RepeatsFor(subject);
    return MeasurePairs(
        [&](bool isSubject, double& seconds) {
            seconds = isSubject ? TimeRepeated(subject, subjectRepeats) : TimeRepeated(baseline, baselineRepeats);
            return true;
        },
        pairs);
}

Pairs MeasurePairs(const std::function<bool(bool subject, double& value)>& measure, int pairs)
{
    Pairs result;
    for (int pair = 0; pair < pairs; ++pair) {
        double values[2] = {};
        // The order alternates, baseline first in pair 0 and subject first in pair 1, so that a
        // steady drift of the machine does not favour one side.
        const bool subjectFirst = pair % 2 == 1;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isSubject = (turn == 0) == subjectFirst;
            // One failed measurement discards the pairs already taken as well.
            if (!measure(isSubject, values[isSubject ? 1 : 0])) return {};
        }
        result.baseline.push_back(values[0]);
        result.subject.push_back(values[1]);
    }
    return result;
}

double Quantile(std::vector<double> values, double q)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Interpolates between neighbours: for 1, 2, 3, 4 and q = 0.25 the position is 0.75, which
    // gives 1.75. The values are a copy, so sorting leaves the caller's order alone.
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(at);
    if (below + 1 >= values.size()) return values.back();
    return values[below] + (at - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

Figure Single(std::string name, double value, std::string baseline, double baselineValue, Unit unit)
{
    return {std::move(name), std::move(baseline), Pairs{{baselineValue}, {value}}, unit};
}

Registration::Registration(const char* name, Group group)
{
    // Only the pointer to the name is stored, so the text must outlive the list.
    Groups().push_back({name, group});
}

int RunAll(const std::string& filter)
{
    int ran = 0;
    for (const NamedGroup& g : Groups()) {
        if (std::string(g.name).find(filter) == std::string::npos) continue;
        const std::vector<Figure> figures = g.group();
        // The first group without figures ends the whole run with 1; groups printed before it stay
        // printed. A filter that matches nothing also returns 1, at the end.
        if (figures.empty()) {
            std::printf("%s: could not run\n", g.name);
            return 1;
        }
        Print(g.name, figures);
        ++ran;
    }
    std::printf("%d group(s); each figure: the subject's median = the median ratio of the pairs (their interquartile "
                "range) to the baseline named, with its median\n",
                ran);
    return ran > 0 ? 0 : 1;
}

void Consume(const void* data)
{
    g_sink = data;
}

} // namespace bench
