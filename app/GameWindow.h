#pragma once
// The game window: a resizable skinned window whose body is the browser
// that plays the game, with a title bar of logo, title and buttons, an exit
// confirmation and the notification-area icon.
#include "app/TrayIcon.h"
#include "app/ClientSkinWindow.h"
#include "ui/Veneer.h"

namespace Velmora {

// True for an http:// or https:// address (any letter case): the only kind
// the customer-service button opens.
bool IsWebAddress(const Veneer::CUiString& url);

// The spellings "Mircro" in this class's name and "titelLabel" in the skin's
// title control are part of the client's interface (skins and tools name
// them): keep them as they are.
class CMircroClientPlayFrame : public ClientSkinWindow, public Veneer::CWebBrowserEventHandler
{
public:
    ~CMircroClientPlayFrame() override;

    const wchar_t* GetWindowClassName() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;
    void InitWindow() override;
    void OnClick(Veneer::TNotifyUI& msg) override;
    Veneer::CUiString GetSkinFile() override;
    LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;

    // The title shows the game's name once a titled document has loaded.
    void NavigateComplete2(IDispatch* pDisp, VARIANT*& url, const wchar_t* pstrControlName) override;

    // The URL the browser opens; set before the native window is created.
    void SetPlayUrl(const Veneer::CUiString& url);
    // Asks whether to quit; yes closes the login window, which ends the
    // client.
    void ConfirmExit();

private:
    void HandleTrayCallback(LPARAM lParam);
    // Shows a hidden or minimised game window and brings it to the front.
    void BringBack();
    void ShowTrayMenu();
    void ShowLogo(HICON hIcon);
    void OpenCustomerService();

    Veneer::CWebBrowserUI* m_pBrowser = nullptr;
    TrayIcon m_trayIcon;
    Veneer::CControlUI* m_pMaxButton = nullptr;
    Veneer::CControlUI* m_pRestoreButton = nullptr;
    Veneer::CUiString m_sPlayUrl;
};

} // namespace Velmora
