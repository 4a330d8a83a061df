/*
 * Gives each skinned window its message routing, its start-up and its teardown. A message goes
 * first to the handler chosen by a switch, then to HandleCustomMessage, then to the paint manager
 * and last to the CWindowWnd default, stopping at the first that takes it. WM_CREATE strips the
 * caption, selects the skin source, builds the control tree, attaches it and then calls
 * InitWindow; OnFinalMessage undoes the registrations made there. Clicks come back from the
 * manager through Notify and the message map to OnClick, while Return and Escape arrive earlier
 * through the MessageHandler filter.
 */
#include "ui/skin/WindowImplBase.h"

#include "ui/controls/ControlUI.h"

#include <cwchar>
#include <cstring>
#include <new>

namespace Veneer {

// A null pointer means no archive has been loaded yet; the size has meaning only once the pointer
// is set.
LPBYTE WindowImplBase::m_lpResourceZIPBuffer = nullptr;
DWORD WindowImplBase::m_dwResourceZIPSize = 0;

// The virtual OnClick, so that derived windows' overrides receive it.
UI_BEGIN_MSGMAP(WindowImplBase, CNotifyPump)
UI_MSGMAP_CLICK(L"", &WindowImplBase::OnClick)
UI_END_MSGMAP()

namespace {

// The id of a resource skin, or 0 when the text names none: anything beyond
// 16 bits would lose its high bits in MAKEINTRESOURCE and find another
// resource.
unsigned int SkinResourceId(const CUiString& text)
{
    // Parsing stops at the first character that is no digit, so "101" gives 101 and "main.xml"
    // gives 0. "65537" is refused; cut to 16 bits it would have found resource 1.
    const long value = std::wcstol(text, nullptr, 10);
    return value > 0 && value <= 0xFFFF ? static_cast<unsigned int>(value) : 0;
}

} // namespace

UINT WindowImplBase::GetClassStyle() const
{
    // Without this class style the system sends the window no double-click messages.
    return CS_DBLCLKS;
}

LRESULT WindowImplBase::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The flag starts as TRUE, so a handler that never touches it has taken the message.
    BOOL bHandled = TRUE;
    LRESULT lRes = HandleKnownMessage(uMsg, wParam, lParam, bHandled);
    if (bHandled) return lRes;
    // The first pass left the flag FALSE; it must be raised again, or an override of
    // HandleCustomMessage that takes a message silently would be ignored.
    bHandled = TRUE;
    lRes = HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    if (bHandled) return lRes;
    lRes = 0;
    if (m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT WindowImplBase::HandleKnownMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    switch (uMsg) {
    case WM_CREATE:
        return OnCreate(uMsg, wParam, lParam, bHandled);
    case WM_CLOSE:
        return OnClose(uMsg, wParam, lParam, bHandled);
    case WM_DESTROY:
        return OnDestroy(uMsg, wParam, lParam, bHandled);
    case WM_NCACTIVATE:
        return OnNcActivate(uMsg, wParam, lParam, bHandled);
    case WM_NCCALCSIZE:
        return OnNcCalcSize(uMsg, wParam, lParam, bHandled);
    case WM_NCPAINT:
        return OnNcPaint(uMsg, wParam, lParam, bHandled);
    case WM_NCHITTEST:
        return OnNcHitTest(uMsg, wParam, lParam, bHandled);
    case WM_GETMINMAXINFO:
        return OnGetMinMaxInfo(uMsg, wParam, lParam, bHandled);
    case WM_MOUSEWHEEL:
        return OnMouseWheel(uMsg, wParam, lParam, bHandled);
    case WM_SIZE:
        return OnSize(uMsg, wParam, lParam, bHandled);
    case WM_DPICHANGED:
        return OnDpiChanged(uMsg, wParam, lParam, bHandled);
    case WM_CHAR:
        return OnChar(uMsg, wParam, lParam, bHandled);
    case WM_SYSCOMMAND:
        return OnSysCommand(uMsg, wParam, lParam, bHandled);
    case WM_KEYDOWN:
        return OnKeyDown(uMsg, wParam, lParam, bHandled);
    case WM_KILLFOCUS:
        return OnKillFocus(uMsg, wParam, lParam, bHandled);
    case WM_SETFOCUS:
        return OnSetFocus(uMsg, wParam, lParam, bHandled);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(uMsg, wParam, lParam, bHandled);
    case WM_LBUTTONUP:
        return OnLButtonUp(uMsg, wParam, lParam, bHandled);
    case WM_MOUSEMOVE:
        return OnMouseMove(uMsg, wParam, lParam, bHandled);
    case WM_ERASEBKGND:
        return OnErasebkgnd(uMsg, wParam, lParam, bHandled);
    default:
        // Messages without a case, such as WM_TIMER, go on to HandleCustomMessage.
        bHandled = FALSE;
        return 0;
    }
}

// The window is moved to (0, 0) and to the top of the Z order here; the
// derived window places it afterwards.
LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    ::SetWindowLongW(m_hWnd, GWL_STYLE, GetStyle() | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    // SWP_FRAMECHANGED below makes the system recalculate the frame, without which the new style
    // would not fully take effect.
    RECT rcClient = {};
    ::GetClientRect(m_hWnd, &rcClient);
    ::SetWindowPos(m_hWnd, nullptr, rcClient.left, rcClient.top, rcClient.right - rcClient.left,
                   rcClient.bottom - rcClient.top, SWP_FRAMECHANGED);

    m_pm.Init(m_hWnd);
    m_pm.AddPreMessageFilter(this);
    // The two parts are joined as they are, with no separator added here. The path and any archive
    // must be set before BuildSkin looks for the document.
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + GetSkinFolder());
    switch (GetResourceType()) {
    case UILIB_RES_ZIPFILE:
        CPaintManagerUI::SetResourceZip(GetZIPFileName(), true);
        break;
    case UILIB_RES_ZIPRESOURCE:
        // Without the archive there is nothing to build from: the window
        // stays empty, which is not worth ending the process for.
        if (!LoadResourceZip()) return 0;
        CPaintManagerUI::SetResourceZip(m_lpResourceZIPBuffer, m_dwResourceZIPSize);
        break;
    default:
        break;
    }

    // FailSkinLoading does not return, so the root is non-null from here on. The tree is attached
    // before InitWindow runs, so that an override can look up its controls.
    CControlUI* pRoot = BuildSkin();
    if (!pRoot) FailSkinLoading();
    m_pm.AttachDialog(pRoot);
    m_pm.AddNotifier(this);
    InitWindow();
    return 0;
}

// Read once for the whole process; later windows reuse the bytes without
// touching the resource.
bool WindowImplBase::LoadResourceZip()
{
    if (m_lpResourceZIPBuffer) return true;
    const HINSTANCE hModule = CPaintManagerUI::GetResourceDll();
    const HRSRC hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(LOWORD(GetResourceID())), L"ZIPRES");
    if (!hResource) return false;
    const HGLOBAL hGlobal = ::LoadResource(hModule, hResource);
    if (!hGlobal) return false;
    const DWORD dwSize = ::SizeofResource(hModule, hResource);
    const void* pData = ::LockResource(hGlobal);
    if (dwSize == 0 || !pData) return false;
    LPBYTE pBuffer = new (std::nothrow) BYTE[dwSize];
    if (!pBuffer) return false;
    std::memcpy(pBuffer, pData, dwSize);
    // Both fields are set only after the copy is complete; a failure on the way leaves the pointer
    // null and the next window tries again.
    m_lpResourceZIPBuffer = pBuffer;
    m_dwResourceZIPSize = dwSize;
    return true;
}

// The builder's document only lives as long as the builder, but the
// controls keep copies of everything they read from it.
CControlUI* WindowImplBase::BuildSkin()
{
    CDialogBuilder builder;
    const CUiString skin = GetSkinFile();
    if (GetResourceType() == UILIB_RES_RESOURCE) {
        const unsigned int id = SkinResourceId(skin);
        if (id == 0) return nullptr;
        return builder.Create(STRINGorID(id), L"xml", this, &m_pm);
    }
    // File and zip skins share this call, since OnCreate has already selected the source. The
    // local string keeps the name's characters alive during Create.
    return builder.Create(STRINGorID(skin.GetData()), nullptr, this, &m_pm);
}

// A window without its skin is of no use; the process cannot go on.
void WindowImplBase::FailSkinLoading()
{
    ::MessageBoxW(nullptr, L"加载资源文件失败", L"Veneer", MB_OK | MB_ICONERROR);
    ::ExitProcess(1);
}

void WindowImplBase::OnFinalMessage(HWND)
{
    // The manager was given this object as filter and notifier in OnCreate, so both are withdrawn
    // before the control tree is released.
    m_pm.RemovePreMessageFilter(this);
    m_pm.RemoveNotifier(this);
    m_pm.ReapObjects(m_pm.GetRoot());
}

// Runs inside WM_CREATE, and not at all when the archive resource could not be loaded.
void WindowImplBase::InitWindow()
{}

void WindowImplBase::Notify(TNotifyUI& msg)
{
    NotifyPump(msg);
}

// Names compare exactly: "CloseBtn" is some other control.
void WindowImplBase::OnClick(TNotifyUI& msg)
{
    if (!msg.sender) return;
    const CUiString name = msg.sender->GetName();
    if (name == L"closebtn") {
        Close(1);
    } else if (name == L"minbtn") {
        // Sent as a system command, so the button takes the same path through OnSysCommand as the
        // system menu.
        SendMessageW(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == L"maxbtn") {
        SendMessageW(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (name == L"restorebtn") {
        SendMessageW(WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

// bHandled is left alone: the key goes on through the manager and reaches
// the window as usual.
LRESULT WindowImplBase::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&)
{
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) return ResponseDefaultKeyEvent(wParam);
    return 0;
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam)
{
    // Return does nothing by default; a derived window overrides this method to act on it or to
    // keep Escape from closing.
    if (wParam != VK_ESCAPE) return 0;
    Close(1);
    return 1;
}

CControlUI* WindowImplBase::CreateControl(const wchar_t*)
{
    return nullptr;
}

UILIB_RESOURCETYPE WindowImplBase::GetResourceType() const
{
    return UILIB_RES_FILE;
}

CUiString WindowImplBase::GetZIPFileName() const
{
    return CUiString();
}

// Consulted only until an archive is loaded: the first id that succeeds serves all later windows
// of this kind.
DWORD WindowImplBase::GetResourceID() const
{
    return 0;
}

LONG WindowImplBase::GetStyle()
{
    // Reads the live window, so m_hWnd must be valid. WS_CAPTION includes the WS_BORDER bit, so
    // the thin border goes too.
    return ::GetWindowLongW(m_hWnd, GWL_STYLE) & ~WS_CAPTION;
}

// Like the other plain handlers below, a hook for derived windows. An override that leaves
// bHandled alone consumes the message, since the flag arrives as TRUE.
LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

// An override that consumes this message also keeps it from the paint manager.
LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnMouseWheel(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnMouseHover(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnChar(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnKeyDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

// An override must set bHandled to FALSE for each message it does not know; otherwise the paint
// manager and default processing never see it.
LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE;
    return 0;
}

// The toolkit paints every pixel itself.
LRESULT WindowImplBase::OnErasebkgnd(UINT, WPARAM, LPARAM, BOOL&)
{
    // Nonzero tells the system that the background is already erased.
    return 1;
}

} // namespace Veneer
