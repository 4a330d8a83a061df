#include "tests/fuzz/FuzzDriver.h"

#include "tests/support/GuardedBuffer.h"
#include "tests/support/Mutator.h"
#include "tests/support/TimeLimit.h"

#include <windows.h>
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace fuzz {
namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool HeapChecks()
{
    static const bool on = Environment("VELMORA_FUZZ_HEAPCHECK") == "1";
    return on;
}

// The heap checker fills freed blocks and block tails, but looks at them
// only when asked: so every heap is validated after each input.
bool HeapsAreValid()
{
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    bool valid = true;
    for (DWORD i = 0; i < count && i < 256; ++i) {
        if (!HeapValidate(heaps[i], 0, nullptr)) valid = false;
    }
    return valid;
}

// The input being run, named in the report of a crash.
char g_input[128] = "no input";

// The exit code of a process ended by a crash.
constexpr UINT kCrashExitCode = 3;

// A crash is reported and ends the process at once: left alone, Wine
// starts its debugger, which waits for nobody.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception)
{
    std::fprintf(stderr, "\nCRASH: exception %08lx at %p during %s\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                 exception->ExceptionRecord->ExceptionAddress, g_input);
    std::fprintf(stdout, "\nCRASH: exception %08lx during %s\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode), g_input);
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// A fault of each kind the campaign must see, planted on purpose.
void Plant(const std::string& fault, const unsigned char* data, size_t size)
{
    if (fault == "double-free") {
        // Volatile, so that the compiler keeps the pair it could drop.
        void* volatile block = std::malloc(24);
        std::free(block);
        std::free(block);
    } else if (fault == "tail-overwrite") {
        // Kept, since freeing the block would hide the damage; the size is
        // read at run time so that the compiler does not see the write.
        static volatile size_t length = 13;
        static char* block = nullptr;
        block = static_cast<char*>(std::malloc(length));
        block[length] = 'x';
    } else if (fault == "over-read") {
        volatile unsigned char past = data[size];
        (void)past;
    }
}

} // namespace

int Run(const TEntryPoint& entry, const std::function<bool(const unsigned char* data, size_t size)>& body)
{
    const std::string seconds = Environment("VELMORA_FUZZ_SECONDS");
    const std::string firstSeed = Environment("VELMORA_FUZZ_FIRST_SEED");
    const std::string plant = Environment("VELMORA_FUZZ_PLANT");
    const auto budget =
        std::chrono::milliseconds(static_cast<long long>((seconds.empty() ? 1.5 : std::atof(seconds.c_str())) * 1000));
    const uint32_t first = firstSeed.empty() ? 1u : static_cast<uint32_t>(std::strtoul(firstSeed.c_str(), nullptr, 10));
    SetUnhandledExceptionFilter(ReportCrash);
    testsupport::InputTimeLimit timeLimit(entry.limit);
    int invalidHeaps = 0;
    int taken = 0;
    const int runs = testsupport::RunWithin(budget, 0x7FFFFFFF, first, [&](uint32_t seed) {
        testsupport::Mutator mutator(seed, entry.tokens);
        const std::string& original = entry.corpus[mutator.Below(static_cast<uint32_t>(entry.corpus.size()))];
        std::string bytes = mutator.Mutate(original, entry.maxEdits);
        if (entry.terminator > 0) bytes.resize(bytes.size() / entry.terminator * entry.terminator);
        const size_t size = bytes.size();
        bytes.append(static_cast<size_t>(entry.terminator), '\0');
        testsupport::GuardedBuffer buffer(bytes.size() + 1);
        const unsigned char* data = buffer.Place(bytes.data(), bytes.size());
        const std::string what = std::string(entry.name) + " seed " + std::to_string(seed);
        std::snprintf(g_input, sizeof(g_input), "%s", what.c_str());
        timeLimit.Start(what);
        if (!plant.empty() && seed == first) Plant(plant, data, bytes.size());
        if (body(data, size)) ++taken;
        timeLimit.Stop();
        if (HeapChecks() && !HeapsAreValid()) {
            ++invalidHeaps;
            ADD_FAILURE() << "a heap is damaged after " << what;
        }
        if (::testing::Test::HasFailure()) {
            std::printf("FUZZ FAILED at %s\n", what.c_str());
            return false;
        }
        return true;
    });
    std::printf("FUZZ %s: %d inputs from seed %u, %d taken\n", entry.name, runs, first, taken);
    std::fflush(stdout);
    EXPECT_EQ(0, invalidHeaps);
    return runs;
}

} // namespace fuzz

// Each C++ block is checked as it is freed while the heap checks are on: a
// write past a block is otherwise lost when the block goes before the next
// validation.
void operator delete(void* block) noexcept
{
    if (block != nullptr && fuzz::HeapChecks() && !HeapValidate(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, block))
        std::fprintf(stderr, "fuzz: damaged block %p freed\n", block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}
