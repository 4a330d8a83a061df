/*
 * Runs the window in which the game is played: a browser, title-bar buttons and a
 * notification-area icon with a menu. SetPlayUrl must come before Create, because InitWindow hands
 * the URL to the browser. The close button, WM_CLOSE and the tray menu's quit command meet in
 * ConfirmExit, which closes the login window rather than this one. The login web window's
 * destructor then destroys this window, and OnFinalMessage deletes the object.
 */
#include "app/GameWindow.h"

#include "app/ClientSettings.h"
#include "app/ClientStartup.h"
#include "app/LoginWindow.h"
#include "ui/base/ComPtr.h"

#include <mshtml.h>
#include <shellapi.h>

using namespace Veneer;

namespace Velmora {

namespace {

constexpr UINT kIconId = 103;
constexpr UINT kTrayMenuId = 105;
constexpr UINT kShowGameCommand = 40006;
constexpr UINT kQuitGameCommand = 40007;
constexpr int kInitialWidth = 1286;
constexpr int kInitialHeight = 768;
const wchar_t kLogoImage[] = L"Logo.png";

} // namespace

// Only web pages are opened: anything else in the tail block would start a
// program on the player's machine.
bool IsWebAddress(const CUiString& url)
{
    return url.Left(7).CompareNoCase(L"http://") == 0 || url.Left(8).CompareNoCase(L"https://") == 0;
}

CMircroClientPlayFrame::~CMircroClientPlayFrame()
{
    // By now the native window is gone, as the object is deleted from its final message.
    m_trayIcon.Remove();
}

const wchar_t* CMircroClientPlayFrame::GetWindowClassName() const
{
    return L"korvane";
}

// WM_CLOSE never closes the window by itself: every way of closing asks.
LRESULT CMircroClientPlayFrame::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == kTrayCallbackMessage) {
        HandleTrayCallback(lParam);
        return 1;
    }
    if (uMsg == WM_CLOSE) {
        ConfirmExit();
        // The message stops here: default handling of WM_CLOSE would destroy the window whatever
        // the player answered.
        return 1;
    }
    if (uMsg == WM_COMMAND) {
        // The low word is the command id. The tray menu's choices arrive here, and the message
        // still goes on to the base afterwards.
        const UINT command = LOWORD(wParam);
        if (command == kShowGameCommand) BringBack();
        if (command == kQuitGameCommand) ConfirmExit();
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CMircroClientPlayFrame::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    // The object must come from `new`, and nothing may touch a member after this. The base goes
    // first because it still needs the object.
    delete this;
}

void CMircroClientPlayFrame::InitWindow()
{
    ::SetWindowLongW(m_hWnd, GWL_STYLE, ::GetWindowLongW(m_hWnd, GWL_STYLE) & ~WS_THICKFRAME);
    m_pBrowser = FindWebBrowser();
    // Null when the skin has no browser under that name; the window then opens without a page, and
    // later uses of the pointer test it again.
    if (m_pBrowser) {
        m_pBrowser->SetHomePage(m_sPlayUrl);
        if (!m_pBrowser->IsVisible()) m_pBrowser->SetVisible(true);
        m_pBrowser->SetWebBrowserEventHandler(this);
    }
    m_pMaxButton = m_pm.FindControl(L"maxbtn");
    m_pRestoreButton = m_pm.FindControl(L"restorebtn");
    KeepKeysFromButtons({L"kefubtn", L"refreshbtn", L"minbtn", L"restorebtn", L"maxbtn", L"closebtn"});
    // The initial size is in logical units: at 150 percent scaling, 1286 x 768 becomes 1929 x 1152
    // device pixels.
    const SIZE initial = m_pm.GetDpiScale().Scale(SIZE{kInitialWidth, kInitialHeight});
    ResizeClient(initial.cx, initial.cy);

    HICON hIcon = static_cast<HICON>(::LoadImageW(CPaintManagerUI::GetInstance(), MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                  ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                  LR_DEFAULTCOLOR));
    m_trayIcon.Add(m_hWnd, hIcon, GetClientSettings().clientName);
    ShowLogo(hIcon);
}

// "Logo.png" is only a name in the image cache: the picture is the icon,
// blended with its own transparency over the title bar.
void CMircroClientPlayFrame::ShowLogo(HICON hIcon)
{
    TImageInfo* pImage = CRenderEngine::LoadImageFromHICON(hIcon);
    if (!pImage) return;
    if (!m_pm.AddImage(kLogoImage, pImage->hBitmap, pImage->nX, pImage->nY, pImage->alphaChannel)) {
        // The cache did not take the bitmap, so it is freed here together with its record.
        CRenderEngine::FreeImage(pImage);
        return;
    }
    // The image cache owns the bitmap from here on. Clearing the handle lets FreeImage release the
    // record alone; otherwise the cache would be left with a deleted bitmap.
    pImage->hBitmap = nullptr;
    CRenderEngine::FreeImage(pImage);
    if (CControlUI* pLogo = m_pm.FindControl(L"logo")) pLogo->SetBkImage(kLogoImage);
}

void CMircroClientPlayFrame::HandleTrayCallback(LPARAM lParam)
{
    if (lParam == WM_LBUTTONDOWN || lParam == WM_LBUTTONDBLCLK) {
        BringBack();
    } else if (lParam == WM_RBUTTONDOWN) {
        ShowTrayMenu();
    }
}

// A minimised window is visible still, so showing it alone would leave it
// minimised: it is restored, to the size it had (maximised, if it was).
void CMircroClientPlayFrame::BringBack()
{
    if (::IsIconic(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
    else if (!::IsWindowVisible(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
}

void CMircroClientPlayFrame::ShowTrayMenu()
{
    HMENU hMenu = ::LoadMenuW(CPaintManagerUI::GetInstance(), MAKEINTRESOURCEW(kTrayMenuId));
    if (!hMenu) return;
    // A menu resource loads as a menu bar, which TrackPopupMenu cannot show, so its first submenu
    // is used. That submenu belongs to `hMenu` and goes with it in DestroyMenu.
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    POINT pt = {};
    ::GetCursorPos(&pt);
    // Returns once the menu has closed. The choice comes separately as WM_COMMAND carrying just an
    // id, so the menu can be destroyed straight away.
    if (hPopup) ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}

void CMircroClientPlayFrame::OnClick(TNotifyUI& msg)
{
    if (!msg.sender) return;
    const CUiString name = msg.sender->GetName();
    if (name == L"restorebtn") {
        // The two buttons trade places, so the one on show names the next action. Either may be
        // missing from a skin, hence the test on the other one.
        msg.sender->SetVisible(false);
        if (m_pMaxButton) m_pMaxButton->SetVisible(true);
        ::ShowWindow(m_hWnd, SW_RESTORE);
    } else if (name == L"maxbtn") {
        msg.sender->SetVisible(false);
        if (m_pRestoreButton) m_pRestoreButton->SetVisible(true);
        ::ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    } else if (name == L"kefubtn") {
        OpenCustomerService();
    } else if (name == L"minbtn") {
        ::ShowWindow(m_hWnd, SW_MINIMIZE);
    } else if (name == L"closebtn") {
        ConfirmExit();
    } else if (name == L"refreshbtn") {
        // A complete refresh fetches the page from the server again instead of taking it from the
        // browser's cache.
        if (m_pBrowser) m_pBrowser->Refresh2(REFRESH_COMPLETELY);
    }
}

void CMircroClientPlayFrame::OpenCustomerService()
{
    CUiString url;
    // The item is read at each click; when it is missing or no web address, the button does
    // nothing.
    if (!ReadTailBlockItem(kCustomerServiceItem, url) || !IsWebAddress(url)) return;
    shell::Execute(nullptr, L"open", url, nullptr, nullptr, SW_SHOW);
}

CUiString CMircroClientPlayFrame::GetSkinFile()
{
    return CUiString(L"playGameWindow.xml");
}

LRESULT CMircroClientPlayFrame::ResponseDefaultKeyEvent(WPARAM)
{
    // Returns without looking at the key, so the base's own response, which closes a window on
    // Escape, does not run and cannot end a game.
    return 0;
}

// The page's own title is not shown: a titled document only tells that the
// game has loaded.
void CMircroClientPlayFrame::NavigateComplete2(IDispatch*, VARIANT*&, const wchar_t*)
{
    if (!m_pBrowser || !m_pBrowser->GetWebBrowser2()) return;
    CComPtr<IDispatch> document;
    // The call can succeed and still give no document, so both the result and the pointer are
    // tested.
    if (FAILED(m_pBrowser->GetWebBrowser2()->get_Document(document.Out())) || !document) return;
    CComPtr<IHTMLDocument2> html;
    const HRESULT hr = document->QueryInterface(IID_IHTMLDocument2, html.OutVoid());
    // A document that is not HTML lacks this interface and leaves the label alone.
    if (FAILED(hr) || !html) return;
    BSTR title = nullptr;
    // An empty title may come back as a null string, so the pointer is tested before its first
    // character. The string is the caller's to free, and SysFreeString accepts null.
    if (SUCCEEDED(html->get_title(&title)) && title && *title) {
        if (CControlUI* pTitle = m_pm.FindControl(L"titelLabel")) pTitle->SetText(GameLabelTitle(GetClientSettings()));
    }
    ::SysFreeString(title);
}

void CMircroClientPlayFrame::SetPlayUrl(const CUiString& url)
{
    // Read once, in InitWindow: a later call does not move the browser to another page.
    m_sPlayUrl = url;
}

void CMircroClientPlayFrame::ConfirmExit()
{
    if (::MessageBoxW(m_hWnd, L"正在游戏是否退出？", L"提示", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    // GetLoginWindow gives null once the login window has gone, and there is then nothing left to
    // close.
    if (CMicroClientLogin* pLogin = GetLoginWindow()) pLogin->Close(1);
}

} // namespace Velmora
