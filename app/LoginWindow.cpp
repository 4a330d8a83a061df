#include "app/LoginWindow.h"

#include "app/ClientSettings.h"
#include "app/ClientStartup.h"
#include "app/LoginWebWindow.h"

using namespace Veneer;

namespace Velmora {

namespace {

constexpr UINT kIconId = 103;
// WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_VISIBLE |
// WS_CLIPSIBLINGS | WS_CLIPCHILDREN; the web window trims it as it is
// created.
constexpr DWORD kWebWindowStyle = 0x96C80000;
// Posted to itself by the first paint: time to open the login web window.
// Clear of the paint manager's own messages at the start of the WM_APP range.
constexpr UINT kOpenWebWindowMessage = WM_APP + 0x40;

} // namespace

bool PlaceFloatButton(CControlUI* pControl, int left, int top, int width, int height)
{
    if (!pControl) return false;
    if (!pControl->IsFloat()) pControl->SetFloat(true);
    pControl->SetFixedXY(SIZE{left, top});
    pControl->SetFixedWidth(width);
    pControl->SetFixedHeight(height);
    return true;
}

const wchar_t* CMicroClientLogin::GetWindowClassName() const
{
    return L"korvane";
}

// The web window is glued over the face: it follows every move and size.
// It is opened once the login picture is on screen: the player sees the
// picture without waiting for the web window and its browser.
// On a screen of another scale the window base takes the new size; the web
// window then takes its place and size at that scale too.
LRESULT CMicroClientLogin::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if ((uMsg == WM_SIZE || uMsg == WM_MOVE) && m_pWebFrame) FollowWithWebWindow();
    if (uMsg == kOpenWebWindowMessage) {
        OpenWebWindow();
        return 0;
    }
    const LRESULT lRes = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
    if (uMsg == WM_DPICHANGED && m_pWebFrame) {
        m_pWebFrame->SetLoginScale(CDpiScale(HIWORD(wParam)));
        FollowWithWebWindow();
    }
    if (uMsg == WM_PAINT && !m_bWebWindowAsked) {
        m_bWebWindowAsked = true;
        PostMessageW(kOpenWebWindowMessage, 0, 0);
    }
    return lRes;
}

void CMicroClientLogin::OnFinalMessage(HWND hWnd)
{
    WindowImplBase::OnFinalMessage(hWnd);
    ForgetLoginWindow();
    delete this;
}

// The caption band reaches below the window, so the whole face drags it
// except where a control takes the mouse. The settings' lengths are
// logical: the window is sized at its screen's scale here, while the caption
// and the buttons' places keep them, and the paint manager scales those as
// it lays out and hit-tests.
void CMicroClientLogin::InitWindow()
{
    const ClientSettings& settings = GetClientSettings();
    SetIcon(kIconId);
    const SIZE frame = m_pm.GetDpiScale().Scale(settings.loginFrameSize);
    ResizeClient(frame.cx, frame.cy);
    RECT rcCaption = {0, 0, 0, settings.loginFrameSize.cx};
    m_pm.SetCaptionRect(rcCaption);

    const struct
    {
        const wchar_t* name;
        CUiRect place;
    } buttons[] = {{L"minbtn", settings.miniRect}, {L"closebtn", settings.closeRect}};
    for (const auto& button : buttons) {
        PlaceFloatButton(m_pm.FindControl(button.name), button.place.left, button.place.top, button.place.GetWidth(),
                         button.place.GetHeight());
    }
    KeepKeysFromButtons({L"minbtn", L"closebtn"});
}

// Created at 0 x 0 and then put in its place at its size in one move, the
// web window shows nowhere else first.
void CMicroClientLogin::OpenWebWindow()
{
    if (m_pWebFrame) return;
    m_pWebFrame = new CMircroClientWebFrame;
    const RECT& web = GetClientSettings().loginWebRect;
    m_pWebFrame->MoveWithLogin(web.left, web.top, web.right, web.bottom);
    m_pWebFrame->Create(m_hWnd, L"TamoWindow", kWebWindowStyle, 0, 0, 0, 0, 0, nullptr);
    m_pWebFrame->SetLoginScale(m_pm.GetDpiScale());
    FollowWithWebWindow();
    m_pWebFrame->ShowWindow(true, true);
}

void CMicroClientLogin::FollowWithWebWindow()
{
    RECT rc = {};
    ::GetWindowRect(m_hWnd, &rc);
    m_pWebFrame->MoveWithLogin(rc.left, rc.top, rc.right, rc.bottom);
}

void CMicroClientLogin::OnClick(TNotifyUI& msg)
{
    const CUiString name = msg.sender ? msg.sender->GetName() : CUiString();
    if (name == L"minbtn") {
        SendMessageW(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == L"closebtn") {
        Close(1);
    }
}

CUiString CMicroClientLogin::GetSkinFile()
{
    return CUiString(L"login.xml");
}

LRESULT CMicroClientLogin::ResponseDefaultKeyEvent(WPARAM)
{
    return 0;
}

// The client lives as long as this window: its end ends the message loop.
LRESULT CMicroClientLogin::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    ::PostQuitMessage(0);
    bHandled = FALSE;
    return 0;
}

void CMicroClientLogin::ForgetLoginWebWindow(const CMircroClientWebFrame* pWebFrame)
{
    if (m_pWebFrame == pWebFrame) m_pWebFrame = nullptr;
}

} // namespace Velmora
