#pragma once
// The child window in which a hosted control that does not activate
// windowless shows. It belongs to its site, which destroys and deletes it.
#include "ui/base/UiBase.h"
#include "ui/core/WindowWnd.h"

namespace Veneer {

class CActiveXCtrl;

class UILIB_API CActiveXWnd final : public CWindowWnd
{
public:
    CActiveXWnd();

    // Creates the native window as a child of hWndParent; null on failure.
    HWND Init(CActiveXCtrl* pOwner, HWND hWndParent);

    const wchar_t* GetWindowClassName() const override;
    UINT GetClassStyle() const override;
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The site owns this object, so the window's end deletes nothing.
    void OnFinalMessage(HWND hWnd) override;

private:
    void DoVerb(LONG iVerb);

    LRESULT OnMouseActivate(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseBkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint();

    CActiveXCtrl* m_pOwner;
};

} // namespace Veneer
