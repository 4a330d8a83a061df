#pragma once
// Shared helpers for the client window tests: the process set up like the
// client, a message pump, access to a window's paint manager, and a thread
// that answers the next message box.
#include "ui/Veneer.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace clienttest {

// WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_VISIBLE |
// WS_CLIPSIBLINGS | WS_CLIPCHILDREN: how start-up and the login window
// create their windows.
constexpr DWORD kPopupStyle = 0x96C80000;
// WS_OVERLAPPEDWINDOW | WS_VISIBLE: how the hand-over creates the game window.
constexpr DWORD kGameStyle = 0x10CF0000;

// Dispatches this thread's messages, through the toolkit's filters, for
// `ms` milliseconds.
void Pump(DWORD ms);
// Dispatches messages until `hWnd` is no longer a window (at most 10 s);
// false when it is still one. A WM_QUIT seen on the way is kept.
bool PumpUntilGone(HWND hWnd);
// The exit code of the last WM_QUIT the pumps saw, -1 when none; reading
// it forgets it.
int TakeQuitCode();

// The paint manager of any skinned window.
Veneer::CPaintManagerUI& PaintManagerOf(Veneer::WindowImplBase* pWindow);
Veneer::CControlUI* FindControl(Veneer::WindowImplBase* pWindow, const wchar_t* name);
// The skinned window object behind a window handle, or null.
Veneer::WindowImplBase* WindowObject(HWND hWnd);

// The first window of this thread with the given class and title whose
// owner is `hOwner` (any owner when it is null).
HWND FindThreadWindow(const wchar_t* className, const wchar_t* title, HWND hOwner = nullptr);
int CountThreadWindows(const wchar_t* className, const wchar_t* title);

// Runs one navigation to `url` through a browser event handler as the
// browser reports it; returns what the handler left in the cancel flag.
VARIANT_BOOL Navigate(Veneer::CWebBrowserEventHandler* pHandler, const wchar_t* url);

// A click notification from the named control, as the paint manager sends it.
Veneer::TNotifyUI ClickFrom(Veneer::CControlUI* pSender);

// A 32-bit top-down surface filled with one colour (0xRRGGBB), to draw on
// and read back.
class PixelSurface
{
public:
    PixelSurface(int width, int height, uint32_t colour);
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    HDC Dc() const { return m_dc; }
    // The colour at (x, y) as 0xRRGGBB.
    uint32_t At(int x, int y) const;

private:
    int m_width = 0;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_pixels = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

// The largest difference between the colour channels of two 0xRRGGBB values.
int ChannelDistance(uint32_t a, uint32_t b);

// From another thread, waits for a message box of this process, records
// what it says and presses `button` (IDYES or IDNO) on it.
class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(int button);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    // Waits for the thread; true when it found and answered a box.
    bool Finish();

    std::wstring text;
    std::wstring caption;
    HWND owner = nullptr;

private:
    void Run(int button);

    std::atomic<bool> m_answered{false};
    std::thread m_thread;
};

} // namespace clienttest
