// The paint manager's lifetime, the application's message loop with the
// pre-translation chain, the listener registries, the frame of the manager's
// message handler and the plug-in list.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

#include <vector>

namespace Veneer {

namespace {

// Posted to the paint window to delete the controls that wait for cleanup.
constexpr UINT kDelayedCleanupMessage = WM_APP + 1;
// A native child control receives the notifications it sent to its parent
// again, reflected to this base.
constexpr UINT kReflectedMessageBase = 0x2000;

} // namespace

CStdPtrArray CPaintManagerUI::m_aPreMessages;
CStdPtrArray CPaintManagerUI::m_aPlugins;

CPaintManagerUI::CPaintManagerUI()
{
    SetUpProcessOnce();
}

// The tree goes before the device context and the registration: control
// destructors call back into the manager.
CPaintManagerUI::~CPaintManagerUI()
{
    m_delayedCleanup.DeleteAll();
    m_index.Clear();
    delete m_pRoot;
    m_input.Free();
    m_optionGroups.RemoveAll();
    m_paint.buffers.Free();
    FreeResources();
    if (m_hDcPaint) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
    m_aPreMessages.Remove(m_aPreMessages.Find(this));
}

// msimg32.dll stays loaded for good, so that drawing code can look up its
// functions at run time.
void CPaintManagerUI::SetUpProcessOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    ::LoadLibraryW(L"msimg32.dll");
}

CUiString CPaintManagerUI::GetCurrentPath()
{
    const DWORD capacity = ::GetCurrentDirectoryW(0, nullptr);
    if (capacity == 0) return CUiString();
    std::vector<wchar_t> buffer(capacity);
    const DWORD length = ::GetCurrentDirectoryW(capacity, buffer.data());
    if (length == 0 || length >= capacity) return CUiString();
    return CUiString(buffer.data(), static_cast<int>(length));
}

void CPaintManagerUI::SetCurrentPath(const wchar_t* pStrPath)
{
    if (pStrPath) ::SetCurrentDirectoryW(pStrPath);
}

void CPaintManagerUI::Init(HWND hWnd)
{
    if (m_hDcPaint) ::ReleaseDC(m_hWndPaint, m_hDcPaint);
    m_hWndPaint = hWnd;
    m_hDcPaint = ::GetDC(hWnd);
    m_scale = CDpiScale::ForWindow(hWnd);
    m_fonts.SetScale(m_scale);
    if (m_aPreMessages.Find(this) < 0) m_aPreMessages.Add(this);
}

void CPaintManagerUI::SetDpi(UINT dpi)
{
    const CDpiScale scale(dpi);
    if (scale == m_scale) return;
    m_scale = scale;
    m_fonts.SetScale(scale);
    NeedUpdate();
}

HWND CPaintManagerUI::GetPaintWindow() const
{
    return m_hWndPaint;
}

HDC CPaintManagerUI::GetPaintDC() const
{
    return m_hDcPaint;
}

SIZE CPaintManagerUI::GetClientSize() const
{
    RECT rcClient = {};
    ::GetClientRect(m_hWndPaint, &rcClient);
    return SIZE{rcClient.right - rcClient.left, rcClient.bottom - rcClient.top};
}

CControlUI* CPaintManagerUI::GetRoot() const
{
    return m_pRoot;
}

// Exceptions must not unwind through the system's dispatch into the loop's
// caller: the application keeps running.
void CPaintManagerUI::MessageLoop()
{
    MSG msg = {};
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (CPaintManagerUI::TranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        try {
            ::DispatchMessageW(&msg);
        } catch (...) {
        }
    }
}

// A key in a native child (a hosted browser, an edit window) concerns every
// manager up its parent chain; GetParent also climbs from an owned popup to
// its owner, so both windows' managers see it. A top-level window's message
// concerns its own manager only.
bool CPaintManagerUI::TranslateMessage(const MSG* pMsg)
{
    if (!pMsg) return false;
    MSG msg = *pMsg;
    LRESULT lRes = 0;
    const LONG style = ::GetWindowLongW(msg.hwnd, GWL_STYLE);
    if ((style & WS_CHILD) != 0) {
        for (int i = m_aPreMessages.GetSize() - 1; i >= 0; --i) {
            CPaintManagerUI* pManager = static_cast<CPaintManagerUI*>(m_aPreMessages.GetAt(i));
            if (!pManager) continue;
            for (HWND hParent = ::GetParent(msg.hwnd); hParent; hParent = ::GetParent(hParent)) {
                if (pManager->GetPaintWindow() != msg.hwnd && pManager->GetPaintWindow() != hParent) continue;
                if (pManager->TranslateAcceleratorW(&msg)) return true;
                pManager->PreMessageHandler(msg.message, msg.wParam, msg.lParam, lRes);
            }
        }
        return false;
    }
    for (int i = 0; i < m_aPreMessages.GetSize(); ++i) {
        CPaintManagerUI* pManager = static_cast<CPaintManagerUI*>(m_aPreMessages[i]);
        if (pManager->GetPaintWindow() != msg.hwnd) continue;
        if (pManager->TranslateAcceleratorW(&msg)) return true;
        return pManager->PreMessageHandler(msg.message, msg.wParam, msg.lParam, lRes);
    }
    return false;
}

bool CPaintManagerUI::LoadPlugin(const wchar_t* pstrModuleName)
{
    if (!pstrModuleName) return false;
    HMODULE hModule = ::LoadLibraryW(pstrModuleName);
    if (!hModule) return false;
    void* pCreateControl = reinterpret_cast<void*>(::GetProcAddress(hModule, "CreateControl"));
    if (!pCreateControl) return false;
    if (m_aPlugins.Find(pCreateControl) < 0) m_aPlugins.Add(pCreateControl);
    return true;
}

CStdPtrArray* CPaintManagerUI::GetPlugins()
{
    return &m_aPlugins;
}

bool CPaintManagerUI::AddNotifier(INotifyUI* pControl)
{
    return m_listeners.notifiers.Add(pControl);
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* pControl)
{
    return m_listeners.notifiers.Remove(pControl);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter)
{
    return m_listeners.preMessageFilters.Add(pFilter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter)
{
    return m_listeners.preMessageFilters.Remove(pFilter);
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter)
{
    return m_listeners.messageFilters.Add(pFilter);
}

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter)
{
    return m_listeners.messageFilters.Remove(pFilter);
}

bool CPaintManagerUI::AddTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator)
{
    return m_listeners.accelerators.Add(pTranslateAccelerator);
}

bool CPaintManagerUI::RemoveTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator)
{
    return m_listeners.accelerators.Remove(pTranslateAccelerator);
}

bool CPaintManagerUI::TranslateAcceleratorW(MSG* pMsg)
{
    return m_listeners.accelerators.CallUntil(
        [pMsg](ITranslateAccelerator* pTranslator) { return pTranslator->TranslateAccelerator(pMsg) == 0; });
}

// A pre-message filter's result is of no use: the message is consumed.
bool CPaintManagerUI::PreMessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    const bool bConsumed = m_listeners.preMessageFilters.CallUntil([&](IMessageFilterUI* pFilter) {
        bool bHandled = false;
        pFilter->MessageHandler(uMsg, wParam, lParam, bHandled);
        return bHandled;
    });
    if (bConsumed) return true;
    return m_input.PreTranslateKey(uMsg, wParam);
}

// Queued notifications go out before anything else and, when the message is
// left to default processing, once more afterwards: those its handling
// queued arrive before the next message.
bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    if (!m_hWndPaint) return false;
    DeliverQueuedNotifications();

    const bool bFiltered = m_listeners.messageFilters.CallUntil([&](IMessageFilterUI* pFilter) {
        bool bHandled = false;
        const LRESULT lResult = pFilter->MessageHandler(uMsg, wParam, lParam, bHandled);
        if (bHandled) lRes = lResult;
        return bHandled;
    });
    if (bFiltered) return true;

    if (HandleOwnMessage(uMsg, wParam, lParam, lRes)) return true;
    if (HandlePaintMessage(uMsg, wParam, lParam, lRes)) return true;
    if (m_input.HandleMessage(uMsg, wParam, lParam, lRes)) return true;
    DeliverQueuedNotifications();
    return false;
}

bool CPaintManagerUI::HandleOwnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    switch (uMsg) {
    case kDelayedCleanupMessage:
        m_delayedCleanup.DeleteAll();
        return false;
    case WM_NOTIFY:
        if (lParam != 0) {
            const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            lRes = ::SendMessageW(pHeader->hwndFrom, uMsg + kReflectedMessageBase, wParam, lParam);
        }
        return true;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (lParam == 0) return false;
        lRes = ::SendMessageW(reinterpret_cast<HWND>(lParam), uMsg + kReflectedMessageBase, wParam, lParam);
        return true;
    case WM_GETMINMAXINFO:
        if (lParam != 0) ApplyTrackingLimits(reinterpret_cast<MINMAXINFO*>(lParam));
        return false;
    default:
        return false;
    }
}

// Without a window the control waits for the destructor.
void CPaintManagerUI::AddDelayedCleanup(CControlUI* pControl)
{
    if (!pControl) return;
    pControl->SetManager(this, nullptr, false);
    m_delayedCleanup.Add(pControl);
    if (m_hWndPaint) ::PostMessageW(m_hWndPaint, kDelayedCleanupMessage, 0, 0);
}

} // namespace Veneer
