/*
 * Runs a watchdog thread that ends the process when an input takes too long. Start and Stop change
 * the shared state under the mutex and wake the thread, which then waits for the next change or
 * the deadline.
 */
#include "tests/support/TimeLimit.h"

#include <windows.h>

#include <cstdio>

namespace testsupport {

InputTimeLimit::InputTimeLimit(std::chrono::milliseconds limit)
    : m_limit(limit * kSlowdown),
      m_watchdog([this] { Watch(); })
{}

InputTimeLimit::~InputTimeLimit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so that the watchdog cannot miss it between testing the flag and
        // starting to wait.
        m_ending = true;
    }
    m_changed.notify_all();
    m_watchdog.join();
}

void InputTimeLimit::Start(std::string what)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_what = std::move(what);
        m_armed = true;
        ++m_generation;
    }
    m_changed.notify_all();
}

void InputTimeLimit::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        ++m_generation;
    }
    m_changed.notify_all();
}

void InputTimeLimit::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ending) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        const unsigned generation = m_generation;
        // Comparing generations reveals that an input ended even if the next one started before
        // the watchdog woke.
        if (m_changed.wait_for(lock, m_limit, [&] { return m_ending || m_generation != generation; })) continue;
        // The input still runs: report it and end the process, since the
        // thread running it cannot be stopped safely.
        std::fprintf(stderr, "\nTIME LIMIT: %s ran longer than %lld ms\n", m_what.c_str(),
                     static_cast<long long>(m_limit.count()));
        std::fprintf(stdout, "\nTIME LIMIT: %s ran longer than %lld ms\n", m_what.c_str(),
                     static_cast<long long>(m_limit.count()));
        // TerminateProcess does not flush C streams, so the message would otherwise be lost.
        std::fflush(stderr);
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), kTimeLimitExitCode);
    }
}

} // namespace testsupport
