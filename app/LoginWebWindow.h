#pragma once
// The login web window: a borderless popup glued over part of the login
// window, showing the portal's login page. When that page navigates to the
// game, it cancels the navigation there and hands over to the game window.
#include "app/ClientSkinWindow.h"
#include "ui/Veneer.h"

namespace Velmora {

// "Mircro" is the spelling of the client's interface: keep it.
class CMircroClientWebFrame : public ClientSkinWindow, public Veneer::CWebBrowserEventHandler
{
public:
    ~CMircroClientWebFrame() override;

    const wchar_t* GetWindowClassName() const override;
    void OnFinalMessage(HWND hWnd) override;
    void InitWindow() override;
    Veneer::CUiString GetSkinFile() override;
    LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
    LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // The hand-over: a navigation to the game's URL opens the game window.
    void BeforeNavigate2(IDispatch* pDisp, VARIANT*& url, VARIANT*& flags, VARIANT*& targetFrameName,
                         VARIANT*& postData, VARIANT*& headers, VARIANT_BOOL*& cancel) override;

    // The first call records the place relative to the login window and the
    // size, in logical units; every call then puts the window there at the
    // login window's scale and shows it.
    BOOL MoveWithLogin(int x, int y, int right, int bottom);
    // The login window's scale, which the next move applies and the page's
    // zoom follows.
    void SetLoginScale(const Veneer::CDpiScale& scale);

private:
    void OpenGameWindow(const Veneer::CUiString& url);

    // The game window's native window, once the first hand-over has created
    // it. Its object deletes itself, so only the handle is kept.
    HWND m_hPlayFrame = nullptr;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nHeight = 0;
    int m_nWidth = 0;
    Veneer::CDpiScale m_loginScale;
};

} // namespace Velmora
