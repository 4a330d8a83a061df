#include "bench/BenchHarness.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

struct NamedGroup {
    const char* name;
    Group group;
};

std::vector<NamedGroup>& Groups()
{
    static std::vector<NamedGroup> groups;
    return groups;
}

int RepeatsFor(const std::function<void()>& body)
{
    const double start = Now();
    body();
    const double once = Now() - start;
    const double target = 1e-3;
    return once >= target ? 1 : static_cast<int>(std::min(target / std::max(once, 1e-8), 1e6));
}

std::string FormatSeconds(double seconds)
{
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof(text), "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof(text), "%.2f us", seconds * 1e6);
    return text;
}

std::string FormatBytes(double bytes)
{
    char text[32];
    if (bytes >= 1024 * 1024)
        std::snprintf(text, sizeof(text), "%.2f MiB", bytes / (1024 * 1024));
    else
        std::snprintf(text, sizeof(text), "%.1f KiB", bytes / 1024);
    return text;
}

std::string Format(double value, Unit unit)
{
    return unit == Unit::Bytes ? FormatBytes(value) : FormatSeconds(value);
}

void Print(const char* group, const std::vector<Figure>& figures)
{
    std::printf("%s\n", group);
    for (const Figure& f : figures) {
        std::printf("  %-34s %10s  = %8.2f x %s (%s)\n", f.name.c_str(), Format(f.value, f.unit).c_str(),
                    f.value / f.baselineValue, f.baseline.c_str(), Format(f.baselineValue, f.unit).c_str());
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

double MedianSeconds(const std::function<void()>& body, int runs)
{
    const int repeats = RepeatsFor(body);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double start = Now();
        for (int i = 0; i < repeats; ++i)
            body();
        times.push_back((Now() - start) / repeats);
    }
    return Median(times);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

Registration::Registration(const char* name, Group group)
{
    Groups().push_back({name, group});
}

int RunAll(const std::string& filter)
{
    int ran = 0;
    for (const NamedGroup& g : Groups()) {
        if (std::string(g.name).find(filter) == std::string::npos)
            continue;
        const std::vector<Figure> figures = g.group();
        if (figures.empty()) {
            std::printf("%s: could not run\n", g.name);
            return 1;
        }
        Print(g.name, figures);
        ++ran;
    }
    std::printf("%d group(s); repeated measurements are given as medians, ratios are to the baseline named on each line\n", ran);
    return ran > 0 ? 0 : 1;
}

void Consume(const void* data)
{
    g_sink = data;
}

} // namespace bench
