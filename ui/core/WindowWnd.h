#pragma once
// One object tied to one native window: the class is registered on first
// use, every message of the window reaches the object's HandleMessage, and
// OnFinalMessage is the last call the window makes on the object. The window
// never deletes the object; a class whose objects live on the heap deletes
// them in its own OnFinalMessage.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API CWindowWnd
{
public:
    CWindowWnd();

    HWND GetHWND() const;
    operator HWND() const;

    bool RegisterWindowClass();
    bool RegisterSuperclass();

    // Null on failure.
    HWND Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy,
                HMENU hMenu);
    HWND Create(HWND hwndParent, const wchar_t* pstrName, DWORD dwStyle, DWORD dwExStyle, RECT rc, HMENU hMenu);
    // At (0, 0) and of no size: a skinned window takes its size from its skin.
    HWND CreateUiWindow(HWND hwndParent, const wchar_t* pstrWindowName, DWORD dwStyle, DWORD dwExStyle);

    // Attaches the object to an existing window; null when its procedure
    // cannot be replaced.
    HWND Subclass(HWND hWnd);
    void Unsubclass();

    void ShowWindow(bool bShow = true, bool bTakeFocus = true);
    // Runs a modal loop until the window is gone and returns the code it was
    // closed with (Close); the owner is disabled meanwhile.
    UINT ShowModal();
    // Posts WM_CLOSE with nRet, the code ShowModal returns.
    void Close(UINT nRet);
    // On the owner, or on the work area of the window's monitor, and always
    // inside that work area.
    void CenterWindow();
    void SetIcon(UINT nRes);

    LRESULT SendMessageW(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessageW(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    // -1 keeps that dimension of the client area.
    void ResizeClient(int cx, int cy);

    virtual const wchar_t* GetWindowClassName() const = 0;
    // The existing class this one superclasses, or null.
    virtual const wchar_t* GetSuperClassName() const;
    virtual UINT GetClassStyle() const;
    // Unhandled messages go to the previous window procedure.
    virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Called with the dead handle once the window is gone.
    virtual void OnFinalMessage(HWND hWnd);

protected:
    // The procedure of plainly registered classes and of subclassed windows;
    // the object travels in the window's user data.
    static LRESULT CALLBACK __WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The procedure of superclasses, whose base procedure may use the user
    // data itself; the object travels in the window property "WndX".
    static LRESULT CALLBACK __ControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    // DefWindowProcW, the replaced procedure while subclassed, or the base
    // class's procedure of a superclass.
    WNDPROC m_OldWndProc;
    bool m_bSubclassed;

private:
    LRESULT DetachAtNcDestroy(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool bProperty);
};

} // namespace Veneer
