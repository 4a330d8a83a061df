#include "app/LoginWebWindow.h"

#include "app/ClientSettings.h"
#include "app/ClientStartup.h"
#include "app/GameWindow.h"
#include "app/LoginWindow.h"

using namespace Veneer;

namespace Velmora {

namespace {

// Pure green is see-through, so the page can shape its own edges.
constexpr COLORREF kTransparentKey = 0x00FF00;
// Extended styles that would give the window a taskbar button or a frame.
constexpr LONG kDroppedExStyles = WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME | 0x00CF0000;
// WS_OVERLAPPEDWINDOW | WS_VISIBLE.
constexpr DWORD kGameWindowStyle = 0x10CF0000;

// The part from "http://" on when a prefix comes before it. An https
// address is whole already: an "http://" inside it belongs to its query.
CUiString FromHttp(const CUiString& url)
{
    if (url.Left(8) == L"https://") return url;
    const int position = url.Find(L"http://");
    if (position > 0) return url.Right(url.GetLength() - position);
    return url;
}

} // namespace

// The game window has no owner, so it goes with this window explicitly.
CMircroClientWebFrame::~CMircroClientWebFrame()
{
    if (m_hPlayFrame && ::IsWindow(m_hPlayFrame)) ::DestroyWindow(m_hPlayFrame);
}

const wchar_t* CMircroClientWebFrame::GetWindowClassName() const
{
    return L"korvane";
}

void CMircroClientWebFrame::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    if (CMicroClientLogin* pLogin = GetLoginWindow()) pLogin->ForgetLoginWebWindow(this);
    delete this;
}

void CMircroClientWebFrame::InitWindow()
{
    CWebBrowserUI* pBrowser = FindWebBrowser();
    if (!pBrowser) return;
    CUiString loginPage;
    if (!ReadTailBlockItem(kLoginPageItem, loginPage)) return;
    pBrowser->SetHomePage(loginPage);
    pBrowser->SetWebBrowserEventHandler(this);
    if (!pBrowser->IsVisible()) pBrowser->SetVisible(true);
}

CUiString CMircroClientWebFrame::GetSkinFile()
{
    return CUiString(L"loginWebWnd.xml");
}

// The keyboard is in the login page at start and after every drag of the
// login window, and Escape would close this window and lose the page for
// good. The page still gets its keys through the browser's accelerators, so
// a form field keeps Return.
LRESULT CMircroClientWebFrame::ResponseDefaultKeyEvent(WPARAM)
{
    return 0;
}

// A colour-keyed popup without a taskbar button of its own.
LRESULT CMircroClientWebFrame::OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    WindowImplBase::OnCreate(uMsg, wParam, lParam, bHandled);
    LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    style = (style & ~(WS_CAPTION | WS_CLIPCHILDREN)) | WS_CLIPSIBLINGS | WS_POPUP;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, style);
    LONG exStyle = ::GetWindowLongW(m_hWnd, GWL_EXSTYLE);
    exStyle = (exStyle & ~kDroppedExStyles) | WS_EX_LAYERED;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, exStyle);
    ::SetLayeredWindowAttributes(m_hWnd, kTransparentKey, 0, LWA_COLORKEY);
    return 0;
}

// Its own screen may change scale before the login window's does, or
// without it; the window base takes the suggested rectangle, and the place
// over the login window, its owner, is taken back at once.
LRESULT CMircroClientWebFrame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
    if (uMsg == WM_DPICHANGED) {
        RECT login = {};
        if (::GetWindowRect(::GetWindow(m_hWnd, GW_OWNER), &login)) {
            MoveWithLogin(login.left, login.top, login.right, login.bottom);
        }
    }
    return lRes;
}

// An offset of (0, 0) cannot be told from none recorded: the place is then
// recorded again on every call, and the login window's own rectangle, in
// device pixels already, is taken as it is.
BOOL CMircroClientWebFrame::MoveWithLogin(int x, int y, int right, int bottom)
{
    if (m_nOffsetX == 0 && m_nOffsetY == 0) {
        m_nOffsetX = x;
        m_nOffsetY = y;
        m_nWidth = right - x;
        m_nHeight = bottom - y;
        return ::SetWindowPos(m_hWnd, nullptr, x, y, m_nWidth, m_nHeight, SWP_SHOWWINDOW);
    }
    // The edges are scaled, as the login window's own controls are, so the
    // page meets the picture's drawn edges at every scale.
    const RECT place =
        m_loginScale.Scale(RECT{m_nOffsetX, m_nOffsetY, m_nOffsetX + m_nWidth, m_nOffsetY + m_nHeight});
    return ::SetWindowPos(m_hWnd, nullptr, x + place.left, y + place.top, place.right - place.left,
                          place.bottom - place.top, SWP_SHOWWINDOW);
}

void CMircroClientWebFrame::SetLoginScale(const CDpiScale& scale)
{
    m_loginScale = scale;
    if (m_hWnd && m_pm.GetDpiScale() != scale) m_pm.SetDpi(scale.Dpi());
}

void CMircroClientWebFrame::BeforeNavigate2(IDispatch*, VARIANT*& url, VARIANT*&, VARIANT*&, VARIANT*&, VARIANT*&,
                                            VARIANT_BOOL*& cancel)
{
    const CUiString text(url && url->vt == VT_BSTR && url->bstrVal ? url->bstrVal : L"");
    if (text.Find(GetClientSettings().playGamekeyWord) < 0) return;
    if (cancel) *cancel = VARIANT_TRUE;
    if (!m_hPlayFrame) OpenGameWindow(text);
    if (CMicroClientLogin* pLogin = GetLoginWindow()) pLogin->ShowWindow(false, true);
    ShowWindow(false, true);
    ::SendMessageW(m_hPlayFrame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

void CMircroClientWebFrame::OpenGameWindow(const CUiString& url)
{
    CMircroClientPlayFrame* pPlayFrame = new CMircroClientPlayFrame;
    pPlayFrame->SetPlayUrl(FromHttp(url));
    m_hPlayFrame =
        pPlayFrame->Create(nullptr, GameWindowTitle(GetClientSettings()), kGameWindowStyle, 0, 0, 0, 0, 0, nullptr);
    if (m_hPlayFrame) pPlayFrame->CenterWindow();
}

} // namespace Velmora
