// velmora_bench [filter]: runs the benchmark groups whose name contains
// filter, all of them without one.
#include "bench/BenchHarness.h"

int main(int argc, char** argv)
{
    return bench::RunAll(argc > 1 ? argv[1] : "");
}
