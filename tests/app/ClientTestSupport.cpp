/*
 * Runs the client's real windows inside the test process, on the test's own thread. A global
 * environment prepares OLE, the resource module and the settings before the first test. After that
 * the pumps drain the thread's queue, and a WM_QUIT they meet is parked in one file-level variable
 * until TakeQuitCode collects it. Window lookups enumerate the calling thread's windows, while
 * message boxes are answered from a second thread, because a modal box holds up the thread that
 * opened it.
 */
#include "tests/app/ClientTestSupport.h"

#include "app/ClientSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Veneer;

namespace clienttest {

namespace {

// The client's own start-up without its windows: COM, the executable as
// the home of skins, icons and menus, and the shipped settings.
class ClientEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // SUCCEEDED also accepts S_FALSE, which OleInitialize gives on a thread that is already
        // initialised; that call needs its OleUninitialize as well.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
        CPaintManagerUI::SetResourceDll(::GetModuleHandleW(nullptr));
        CMarkup document;
        Velmora::LoadXmlResource(document, Velmora::kSettingsResourceId);
        // The settings land in the process-wide record, so a test that changes a field there has
        // to put it back.
        ASSERT_TRUE(Velmora::ReadSettings(document, Velmora::GetClientSettings()));
    }
    void TearDown() override { ::OleUninitialize(); }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// -1 stands for "no WM_QUIT seen", so a real exit code of -1 could not be told apart from it.
int g_quitCode = -1;

// Reaches the protected paint manager of any WindowImplBase through a
// pointer to member formed in a derived class.
struct PaintManagerAccess : WindowImplBase
{
    // Protected access requires naming the member through the derived class, yet the resulting
    // pointer applies to any WindowImplBase, not just to this struct.
    static CPaintManagerUI WindowImplBase::*Member() { return &PaintManagerAccess::m_pm; }
};

void DispatchPending()
{
    MSG msg = {};
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is noted and the loop goes on, so the messages behind it are still dispatched;
        // with several, the last code wins.
        if (msg.message == WM_QUIT) {
            g_quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        // A message the toolkit has consumed must not be dispatched a second time.
        if (CPaintManagerUI::TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

struct WindowQuery
{
    const wchar_t* className;
    const wchar_t* title;
    HWND owner;
    HWND found;
    int count;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam)
{
    WindowQuery& query = *reinterpret_cast<WindowQuery*>(lParam);
    wchar_t className[64] = {};
    wchar_t title[64] = {};
    ::GetClassNameW(hWnd, className, 64);
    ::GetWindowTextW(hWnd, title, 64);
    // Both buffers hold 63 characters and the terminator, so a longer class name or title never
    // compares equal.
    if (std::wstring(className) != query.className || std::wstring(title) != query.title) return TRUE;
    if (query.owner && ::GetWindow(hWnd, GW_OWNER) != query.owner) return TRUE;
    // The first match is kept while the count goes on, which is why the callback returns TRUE even
    // after a hit.
    if (!query.found) query.found = hWnd;
    ++query.count;
    return TRUE;
}

WindowQuery QueryThreadWindows(const wchar_t* className, const wchar_t* title, HWND hOwner)
{
    WindowQuery query{className, title, hOwner, nullptr, 0};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&query));
    return query;
}

// #32770 is the system's dialog class, so any visible dialog of this process matches. Returning
// FALSE ends the enumeration at the first one.
BOOL CALLBACK FindProcessMessageBox(HWND hWnd, LPARAM lParam)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hWnd, &processId);
    wchar_t className[16] = {};
    ::GetClassNameW(hWnd, className, 16);
    if (processId != ::GetCurrentProcessId() || std::wstring(className) != L"#32770" || !::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

std::wstring TextOf(HWND hWnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    return text;
}

// The box's message is the one static control with text (the icon's has none).
BOOL CALLBACK FindMessageText(HWND hWnd, LPARAM lParam)
{
    wchar_t className[16] = {};
    ::GetClassNameW(hWnd, className, 16);
    // Compared without case, unlike the window searches above, because the system registers the
    // class as "Static" but treats class names as case-insensitive.
    if (::lstrcmpiW(className, L"Static") != 0 || TextOf(hWnd).empty()) return TRUE;
    *reinterpret_cast<std::wstring*>(lParam) = TextOf(hWnd);
    return FALSE;
}

} // namespace

void Pump(DWORD ms)
{
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 it gives
    // 0x20, that is 32 ms.
    const DWORD start = ::GetTickCount();
    // The body runs before the first time check, so Pump(0) still drains the queue.
    do {
        DispatchPending();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (::GetTickCount() - start < ms);
    DispatchPending();
}

bool PumpUntilGone(HWND hWnd)
{
    const DWORD start = ::GetTickCount();
    while (::IsWindow(hWnd) && ::GetTickCount() - start < 10000) {
        DispatchPending();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // Picks up what was posted while the window went away, such as a WM_QUIT, before the caller
    // asks for the quit code.
    DispatchPending();
    return !::IsWindow(hWnd);
}

int TakeQuitCode()
{
    const int code = g_quitCode;
    g_quitCode = -1;
    return code;
}

CPaintManagerUI& PaintManagerOf(WindowImplBase* pWindow)
{
    return pWindow->*PaintManagerAccess::Member();
}

CControlUI* FindControl(WindowImplBase* pWindow, const wchar_t* name)
{
    return PaintManagerOf(pWindow).FindControl(name);
}

WindowImplBase* WindowObject(HWND hWnd)
{
    if (!::IsWindow(hWnd)) return nullptr;
    // The handle must belong to a toolkit window, whose user data holds its CWindowWnd pointer.
    // The cast goes to that type first; dynamic_cast then gives null for windows of another kind.
    auto* pWindow = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return dynamic_cast<WindowImplBase*>(pWindow);
}

HWND FindThreadWindow(const wchar_t* className, const wchar_t* title, HWND hOwner)
{
    return QueryThreadWindows(className, title, hOwner).found;
}

int CountThreadWindows(const wchar_t* className, const wchar_t* title)
{
    return QueryThreadWindows(className, title, nullptr).count;
}

VARIANT_BOOL Navigate(CWebBrowserEventHandler* pHandler, const wchar_t* url)
{
    VARIANT target = {};
    target.vt = VT_BSTR;
    target.bstrVal = ::SysAllocString(url);
    VARIANT empty = {};
    // Starts as "do not cancel", so a handler that leaves the flag alone counts as letting the
    // navigation through.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT* pUrl = &target;
    VARIANT* pEmpty = &empty;
    VARIANT_BOOL* pCancel = &cancel;
    pHandler->BeforeNavigate2(nullptr, pUrl, pEmpty, pEmpty, pEmpty, pEmpty, pCancel);
    ::VariantClear(&target);
    return cancel;
}

TNotifyUI ClickFrom(CControlUI* pSender)
{
    TNotifyUI msg = {};
    msg.type = L"click";
    msg.sender = pSender;
    return msg;
}

// The thread may write the public fields at once; m_thread is declared last in the class so that
// they are all constructed before it starts.
MessageBoxAnswerer::MessageBoxAnswerer(int button)
    : m_thread(&MessageBoxAnswerer::Run, this, button)
{}

PixelSurface::PixelSurface(int width, int height, uint32_t colour)
    : m_width(width)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so pixel (x, y) sits at index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pixels = static_cast<uint32_t*>(bits);
    m_dc = ::CreateCompatibleDC(nullptr);
    m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
    if (m_pixels) std::fill(m_pixels, m_pixels + width * height, colour);
}

// GDI does not delete a bitmap that is still selected into a device context, so the old one goes
// back in first.
PixelSurface::~PixelSurface()
{
    ::SelectObject(m_dc, m_oldBitmap);
    ::DeleteDC(m_dc);
    ::DeleteObject(m_bitmap);
}

// GDI may batch drawing calls, so they are flushed before memory is read; the mask drops the
// unused top byte. Coordinates are not checked against the surface.
uint32_t PixelSurface::At(int x, int y) const
{
    ::GdiFlush();
    return m_pixels[y * m_width + x] & 0xFFFFFF;
}

// Takes the maximum over the three channels, not their sum: 0x102030 against 0x112A30 differs by
// 1, 10 and 0, which gives 10.
int ChannelDistance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        distance = std::max(distance, std::abs(difference));
    }
    return distance;
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    Finish();
}

bool MessageBoxAnswerer::Finish()
{
    // After the join the recorded texts can be read without a lock. A second call, such as the
    // destructor's, skips the join.
    if (m_thread.joinable()) m_thread.join();
    return m_answered;
}

void MessageBoxAnswerer::Run(int button)
{
    // 200 attempts 50 ms apart give up after about 10 seconds, leaving m_answered false.
    for (int attempt = 0; attempt < 200; ++attempt) {
        HWND hBox = nullptr;
        ::EnumWindows(FindProcessMessageBox, reinterpret_cast<LPARAM>(&hBox));
        if (hBox) {
            ::EnumChildWindows(hBox, FindMessageText, reinterpret_cast<LPARAM>(&text));
            // Everything is recorded before the button press is posted, since the box may be gone
            // right after it.
            caption = TextOf(hBox);
            owner = ::GetWindow(hBox, GW_OWNER);
            ::PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hBox, button)));
            m_answered = true;
            return;
        }
        ::Sleep(50);
    }
}

} // namespace clienttest
