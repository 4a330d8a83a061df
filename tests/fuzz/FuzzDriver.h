#pragma once
// The driver of the fuzz tests: seeded random damage to a corpus of real
// inputs, each damaged input placed right before a no-access page and run
// under a time limit of its own.
//
// In the suite every entry point runs for a short, fixed time. The campaign
// (scripts/fuzz-campaign.sh) runs the same program for longer through these
// environment variables:
//   VELMORA_FUZZ_SECONDS     time per entry point (default 1.5)
//   VELMORA_FUZZ_FIRST_SEED  first seed (default 1)
//   VELMORA_FUZZ_HEAPCHECK   1: validate every heap after each input, and
//                            each C++ block as it is freed
//   VELMORA_FUZZ_PLANT       double-free, tail-overwrite or over-read: plant
//                            that fault in the first input, to show that
//                            the campaign sees it
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

struct TEntryPoint
{
    const char* name;
    std::vector<std::string> corpus;
    // Byte strings worth splicing in: the format's delimiters, magic
    // numbers and boundary values.
    std::vector<std::string> tokens;
    int maxEdits = 6;
    // The time one input may take (the 32-bit build gets more, as it runs
    // emulated here).
    std::chrono::milliseconds limit = std::chrono::seconds(10);
    // The terminating zero bytes after each input: 0 for byte blocks, 2
    // for UTF-16 text.
    int terminator = 0;
};

// Runs body on damaged inputs until the time per entry point is spent,
// and prints the counts. data ends right before a no-access page (after
// the terminator, when there is one); body returns whether the input was
// taken (read, decoded, built) rather than refused. Returns the number of
// inputs run.
int Run(const TEntryPoint& entry, const std::function<bool(const unsigned char* data, size_t size)>& body);

} // namespace fuzz
