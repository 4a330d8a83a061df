#pragma once
// A program of ours started from the benchmark to be watched from the
// outside: when it was started, its one layered window, its memory, and its
// end. The process is ours, so it is ended by its handle if it will not close.
#include <windows.h>
#include <string>

namespace bench {

class StartedProgram
{
public:
    // Starts path suspended and lets it run; Started() is false when the
    // process could not be created.
    explicit StartedProgram(const std::wstring& path);
    // Closes the window found, and ends the process if it is still there.
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }
    // Times on the harness clock (bench::Now) just before CreateProcess and
    // just before the suspended main thread was resumed.
    double CreatedAt() const { return m_createdAt; }
    double ResumedAt() const { return m_resumedAt; }
    bool HasEnded() const;

    // The visible layered top-level window of this process with this
    // title; null while there is none.
    HWND FindLayeredWindow(const wchar_t* title);
    // Private bytes as the system counts them (PrivateUsage); 0 when they
    // cannot be read.
    double PrivateBytes() const;
    // The committed private regions of its address space, added up. Under
    // Wine this leaves out the memory of Wine's Unix side (X11, fonts),
    // which the private bytes include.
    double CommittedPrivateRegions() const;
    // Posts WM_CLOSE to the window found and waits for the process to end;
    // false when it had to be ended by force or had no window to close.
    bool CloseAndWait(DWORD timeoutMs);

private:
    PROCESS_INFORMATION m_process = {};
    double m_createdAt = 0;
    double m_resumedAt = 0;
    HWND m_window = nullptr;
};

} // namespace bench
