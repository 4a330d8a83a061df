/*
 * Gives an activating control the frame that CActiveXCtrl::GetWindowContext hands out, with the
 * caller owning the first reference. Menu, status and modeless calls are accepted without effect,
 * so that activation can go on, while a request for tool space is refused. The only state that
 * changes is the active object, held by reference until it is replaced or the frame dies.
 */
#include "ui/controls/ActiveXFrameWnd.h"

#include "ui/controls/ActiveXUI.h"
#include "ui/core/PaintManagerUI.h"

namespace Veneer {

CActiveXFrameWnd::CActiveXFrameWnd(CActiveXUI* pOwner)
    : m_dwRef(1),
      m_pOwner(pOwner),
      m_pActiveObject(nullptr)
{}

// A control may drop the frame without first setting a null active object, so the last reference
// is given back here.
CActiveXFrameWnd::~CActiveXFrameWnd()
{
    if (m_pActiveObject != nullptr) m_pActiveObject->Release();
}

STDMETHODIMP_(ULONG) CActiveXFrameWnd::AddRef()
{
    return ++m_dwRef;
}

STDMETHODIMP_(ULONG) CActiveXFrameWnd::Release()
{
    const LONG lRef = --m_dwRef;
    if (lRef == 0) delete this;
    return lRef;
}

STDMETHODIMP CActiveXFrameWnd::QueryInterface(REFIID riid, LPVOID* ppvObject)
{
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (riid == IID_IUnknown || riid == IID_IOleWindow || riid == IID_IOleInPlaceFrame ||
        riid == IID_IOleInPlaceUIWindow) {
        *ppvObject = static_cast<IOleInPlaceFrame*>(this);
    }
    if (*ppvObject == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::SetMenu(HMENU, HOLEMENU, HWND)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::RemoveMenus(HMENU)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::SetStatusText(LPCOLESTR)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::EnableModeless(BOOL)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::TranslateAccelerator(LPMSG, WORD)
{
    // S_FALSE reports the key as unused.
    return S_FALSE;
}

STDMETHODIMP CActiveXFrameWnd::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr) return E_POINTER;
    // The manager is looked up on each call and not stored, since the owner may be attached to one
    // later.
    if (m_pOwner == nullptr || m_pOwner->GetManager() == nullptr) return E_UNEXPECTED;
    *phwnd = m_pOwner->GetManager()->GetPaintWindow();
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::ContextSensitiveHelp(BOOL)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::GetBorder(LPRECT)
{
    return S_OK;
}

STDMETHODIMP CActiveXFrameWnd::RequestBorderSpace(LPCBORDERWIDTHS)
{
    // This code tells the object that the frame has no room for toolbars, so it has to do without
    // them.
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP CActiveXFrameWnd::SetBorderSpace(LPCBORDERWIDTHS)
{
    return S_OK;
}

// A null object just clears the stored one, which is how a control signs off when it deactivates.
STDMETHODIMP CActiveXFrameWnd::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR)
{
    // The new one first: the same object may be set twice.
    if (pActiveObject != nullptr) pActiveObject->AddRef();
    if (m_pActiveObject != nullptr) m_pActiveObject->Release();
    m_pActiveObject = pActiveObject;
    return S_OK;
}

} // namespace Veneer
