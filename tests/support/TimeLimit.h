#pragma once
// A time limit per input for tests fed hostile input: a watchdog thread
// ends the whole process, naming the input, when one input runs longer than
// its limit, so that a hang fails at once instead of stalling the suite
// until the test runner's own limit.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// The exit code of a process ended by the limit (as timeout(1) exits).
constexpr int kTimeLimitExitCode = 124;

// Limits are written for the 64-bit build; the 32-bit one runs under an
// emulator on the build machine, several times slower.
constexpr int kSlowdown = sizeof(void*) == 4 ? 6 : 1;

class InputTimeLimit
{
public:
    explicit InputTimeLimit(std::chrono::milliseconds limit);
    ~InputTimeLimit();
    InputTimeLimit(const InputTimeLimit&) = delete;
    InputTimeLimit& operator=(const InputTimeLimit&) = delete;

    // Arms the limit for one input; what names it in the report.
    void Start(std::string what);
    void Stop();

private:
    void Watch();

    const std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_what;
    bool m_armed = false;
    unsigned m_generation = 0;
    bool m_ending = false;
    std::thread m_watchdog;
};

// Runs body() under a limit of its own.
template <class Body> void RunWithinTimeLimit(std::chrono::milliseconds limit, std::string what, Body&& body)
{
    InputTimeLimit timeLimit(limit);
    timeLimit.Start(std::move(what));
    body();
    timeLimit.Stop();
}

} // namespace testsupport
