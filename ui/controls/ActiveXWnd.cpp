/*
 * Puts a native child window between Windows and a hosted OLE object. Init ties the window to its
 * site, and the handlers reach the object through the site and then the CActiveXUI behind it,
 * checking that chain as they go because the object can be absent. A mouse activation and a gain
 * of focus are turned into OLE verbs by DoVerb, while the site's flags tell which activation has
 * already taken place. Painting only validates the window and draws nothing.
 */
#include "ui/controls/ActiveXWnd.h"

#include "ui/base/ComPtr.h"
#include "ui/controls/ActiveXCtrl.h"
#include "ui/controls/ActiveXUI.h"

namespace Veneer {

CActiveXWnd::CActiveXWnd()
    : m_pOwner(nullptr)
{}

HWND CActiveXWnd::Init(CActiveXCtrl* pOwner, HWND hWndParent)
{
    // Set before Create, because Windows sends messages to a window while it is still being
    // created and the handlers look at the owner.
    m_pOwner = pOwner;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return Create(hWndParent, L"UIActiveX", dwStyle, 0, 0, 0, 0, 0, nullptr);
}

const wchar_t* CActiveXWnd::GetWindowClassName() const
{
    return L"ActiveXWnd";
}

UINT CActiveXWnd::GetClassStyle() const
{
    return 0;
}

void CActiveXWnd::OnFinalMessage(HWND)
{}

LRESULT CActiveXWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_PAINT:
        return OnPaint();
    case WM_SETFOCUS:
        return OnSetFocus(uMsg, wParam, lParam);
    case WM_KILLFOCUS:
        return OnKillFocus(uMsg, wParam, lParam);
    case WM_ERASEBKGND:
        return OnEraseBkgnd(uMsg, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(uMsg, wParam, lParam);
    case WM_MOUSEWHEEL:
        // The wheel message ends here; DefWindowProc would pass it on to the parent window.
        return 0;
    default:
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }
}

void CActiveXWnd::DoVerb(LONG iVerb)
{
    if (m_pOwner == nullptr || m_pOwner->m_pOwner == nullptr) return;
    CActiveXUI* pUI = m_pOwner->m_pOwner;
    if (pUI->m_pUnk == nullptr) return;
    // A reference of its own keeps the object alive through the verb, even if the control lets go
    // of m_pUnk during the call.
    CComPtr<IOleObject> object;
    if (FAILED(pUI->m_pUnk->QueryInterface(IID_IOleObject, object.OutVoid())) || !object) return;
    CComPtr<IOleClientSite> site;
    m_pOwner->QueryInterface(IID_IOleClientSite, site.OutVoid());
    const RECT rcItem = pUI->GetPos();
    object->DoVerb(iVerb, nullptr, site.Get(), 0, m_hWnd, &rcItem);
}

LRESULT CActiveXWnd::OnMouseActivate(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pOwner == nullptr || m_pOwner->m_pOwner == nullptr) return 0;
    IOleObject* pObject = m_pOwner->m_pOwner->m_pUnk;
    if (pObject == nullptr) return 0;
    DWORD dwMiscStatus = 0;
    pObject->GetMiscStatus(DVASPECT_CONTENT, &dwMiscStatus);
    // An object with this flag does not support UI activation, so the click neither runs a verb
    // nor reaches the base class.
    if ((dwMiscStatus & OLEMISC_NOUIACTIVATE) != 0) return 0;
    if (!m_pOwner->m_bInPlaceActive) DoVerb(OLEIVERB_INPLACEACTIVATE);
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pOwner != nullptr) {
        // Set before the verb runs, so that calls the site receives during activation already find
        // the focus recorded.
        m_pOwner->m_bFocused = true;
        if (!m_pOwner->m_bUIActivated) DoVerb(OLEIVERB_UIACTIVATE);
    }
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pOwner != nullptr) m_pOwner->m_bFocused = false;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnEraseBkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Answering 1 reports the background as erased, so it is not filled once the site has a view
    // object.
    if (m_pOwner != nullptr && m_pOwner->m_pViewObject != nullptr) return 1;
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CActiveXWnd::OnPaint()
{
    // The BeginPaint and EndPaint pair validates the update region; without it Windows would keep
    // sending WM_PAINT.
    PAINTSTRUCT ps = {};
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
    return 1;
}

} // namespace Veneer
