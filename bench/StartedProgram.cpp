/*
 * Starts a program as a child process, then watches and ends it through the handles kept in
 * m_process. The constructor times creation and resumption apart, the window search stores its hit
 * in m_window, and the memory readers query the process while it exists. CloseAndWait depends on
 * an earlier successful search: with no stored window it goes straight to termination. Callers
 * check Started() before using the methods that need the process handle.
 */
#include "bench/StartedProgram.h"

#include "bench/BenchHarness.h"

#include <psapi.h>
#include <algorithm>
#include <vector>

namespace bench {
namespace {

struct WindowSearch
{
    DWORD processId;
    const wchar_t* title;
    HWND found;
};

// InternalGetWindowText sends no message: a program busy starting up cannot
// hold the search back.
bool HasTitle(HWND hwnd, const wchar_t* title)
{
    // Holds 63 characters and the terminator. A longer window title is cut there, so it cannot
    // match a longer search title.
    wchar_t text[64] = {};
    ::InternalGetWindowText(hwnd, text, static_cast<int>(sizeof(text) / sizeof(text[0])));
    return std::wstring(text) == title;
}

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lParam)
{
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hwnd, &processId);
    if (processId != search.processId || !::IsWindowVisible(hwnd)) return TRUE;
    if (!(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) || !HasTitle(hwnd, search.title)) return TRUE;
    search.found = hwnd;
    // FALSE ends the enumeration, so the first match is the one reported.
    return FALSE;
}

} // namespace

StartedProgram::StartedProgram(const std::wstring& path)
{
    std::wstring windowsPath = path;
    std::replace(windowsPath.begin(), windowsPath.end(), L'/', L'\\');
    // CreateProcessW may write into its command line, so it gets a mutable, null-terminated copy
    // instead of the string's own constant buffer.
    std::vector<wchar_t> commandLine;
    const std::wstring quoted = L"\"" + windowsPath + L"\"";
    commandLine.assign(quoted.begin(), quoted.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    m_createdAt = Now();
    if (!::CreateProcessW(windowsPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                          nullptr, &startup, &m_process)) {
        m_process = PROCESS_INFORMATION{};
        return;
    }
    m_resumedAt = Now();
    ::ResumeThread(m_process.hThread);
}

StartedProgram::~StartedProgram()
{
    if (!Started()) return;
    if (!HasEnded()) CloseAndWait(10000);
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

bool StartedProgram::HasEnded() const
{
    return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0;
}

HWND StartedProgram::FindLayeredWindow(const wchar_t* title)
{
    WindowSearch search = {m_process.dwProcessId, title, nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    // A search that finds nothing leaves the earlier window in place, so CloseAndWait can still
    // use it.
    if (search.found) m_window = search.found;
    return search.found;
}

// Windows fills PagefileUsage with the same commit charge as PrivateUsage;
// Wine leaves PrivateUsage 0 for another process and gives its anonymous
// resident memory as PagefileUsage.
double StartedProgram::PrivateBytes() const
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(m_process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof(counters)))
        return 0;
    return static_cast<double>(counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage);
}

double StartedProgram::CommittedPrivateRegions() const
{
    double bytes = 0;
    MEMORY_BASIC_INFORMATION region = {};
    // Steps from region to region: a base of 0x10000 with a size of 0x2000 leads to 0x12000. The
    // walk ends when the query fails past the last user address.
    for (const char* address = nullptr;
         ::VirtualQueryEx(m_process.hProcess, address, &region, sizeof(region)) == sizeof(region);
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += static_cast<double>(region.RegionSize);
    }
    return bytes;
}

bool StartedProgram::CloseAndWait(DWORD timeoutMs)
{
    const bool posted = m_window && ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    // Both waits get the full timeout, so a stuck program can hold the caller for up to twice
    // timeoutMs.
    if (posted && ::WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0) return true;
    ::TerminateProcess(m_process.hProcess, 1);
    ::WaitForSingleObject(m_process.hProcess, timeoutMs);
    return false;
}

} // namespace bench
