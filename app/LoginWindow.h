#pragma once
// The login window: the game's login picture with a minimise and a close
// button, the first window a player sees. It owns the login web window that
// shows the portal's login page over part of its face, opened after its own
// first paint, and the client lives as long as it does.
#include "app/ClientSkinWindow.h"
#include "ui/Veneer.h"

namespace Velmora {

class CMircroClientWebFrame;

// Makes pControl float at (left, top) with the given size; false for a
// null control.
bool PlaceFloatButton(Veneer::CControlUI* pControl, int left, int top, int width, int height);

class CMicroClientLogin : public ClientSkinWindow
{
public:
    const wchar_t* GetWindowClassName() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;
    void InitWindow() override;
    void OnClick(Veneer::TNotifyUI& msg) override;
    Veneer::CUiString GetSkinFile() override;
    LRESULT ResponseDefaultKeyEvent(WPARAM wParam) override;
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

    // Called by the login web window when it goes away before this window,
    // so that later moves do not reach a deleted window.
    void ForgetLoginWebWindow(const CMircroClientWebFrame* pWebFrame);

private:
    void OpenWebWindow();
    void FollowWithWebWindow();

    CMircroClientWebFrame* m_pWebFrame = nullptr;
    bool m_bWebWindowAsked = false;
};

} // namespace Velmora
