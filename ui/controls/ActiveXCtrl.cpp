/*
 * Implements the site that a hosted control calls back into while it activates, draws and takes
 * input. Activation first tries the windowless route, where the control shares the paint manager's
 * window and gets its messages through a filter, and falls back to a child window of its own.
 * Either way the owner's m_hwndHost ends up naming the window that the drawing, invalidating and
 * capture calls work on, and m_bWindowless decides which coordinates the object is given. Methods
 * that need the owner test m_pOwner first, because the object can outlive it.
 */
#include "ui/controls/ActiveXCtrl.h"

#include "ui/controls/ActiveXEnum.h"
#include "ui/controls/ActiveXFrameWnd.h"
#include "ui/controls/ActiveXUI.h"
#include "ui/controls/ActiveXWnd.h"
#include "ui/core/PaintManagerUI.h"

namespace Veneer {

namespace {

RECTL ToRectL(const RECT& rc)
{
    return RECTL{rc.left, rc.top, rc.right, rc.bottom};
}

// Null both when the owner has no manager and when the manager has no window yet, so callers need
// only one test.
HWND PaintWindowOf(const CActiveXUI* pOwner)
{
    CPaintManagerUI* pManager = pOwner->GetManager();
    return pManager != nullptr ? pManager->GetPaintWindow() : nullptr;
}

} // namespace

// The count starts at 1 for the creator, which must balance it with Release. m_bWindowless starts
// true and turns false only when activation falls back to a child window.
CActiveXCtrl::CActiveXCtrl()
    : m_dwRef(1),
      m_pOwner(nullptr),
      m_pWindow(nullptr),
      m_pUnkSite(nullptr),
      m_pViewObject(nullptr),
      m_pInPlaceObject(nullptr),
      m_bLocked(false),
      m_bFocused(false),
      m_bCaptured(false),
      m_bUIActivated(false),
      m_bInPlaceActive(false),
      m_bWindowless(true),
      m_hAccel(nullptr)
{}

// The child window goes first, while the rest of the site is still intact. By this time the owner
// has normally cleared m_pOwner, which DestroyActiveXWnd allows for.
CActiveXCtrl::~CActiveXCtrl()
{
    DestroyActiveXWnd();
    if (m_hAccel != nullptr) ::DestroyAcceleratorTable(m_hAccel);
    if (m_pUnkSite != nullptr) m_pUnkSite->Release();
    if (m_pViewObject != nullptr) m_pViewObject->Release();
    if (m_pInPlaceObject != nullptr) m_pInPlaceObject->Release();
}

STDMETHODIMP_(ULONG) CActiveXCtrl::AddRef()
{
    return ++m_dwRef;
}

// The new count is kept in a local because m_dwRef no longer exists after the delete. The counter
// is a plain increment and decrement, so all references must be taken and dropped on one thread.
STDMETHODIMP_(ULONG) CActiveXCtrl::Release()
{
    const LONG lRef = --m_dwRef;
    if (lRef == 0) delete this;
    return lRef;
}

STDMETHODIMP CActiveXCtrl::QueryInterface(REFIID riid, LPVOID* ppvObject)
{
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    // Each base interface has its own vtable pointer, so the cast must name the exact base.
    // IUnknown is always answered through the same base, since COM compares IUnknown pointers to
    // tell whether two interfaces belong to one object.
    if (riid == IID_IUnknown || riid == IID_IOleInPlaceSiteWindowless || riid == IID_IOleInPlaceSiteEx ||
        riid == IID_IOleInPlaceSite || riid == IID_IOleWindow) {
        *ppvObject = static_cast<IOleInPlaceSiteWindowless*>(this);
    } else if (riid == IID_IOleClientSite) {
        *ppvObject = static_cast<IOleClientSite*>(this);
    } else if (riid == IID_IOleControlSite) {
        *ppvObject = static_cast<IOleControlSite*>(this);
    } else if (riid == IID_IOleContainer) {
        *ppvObject = static_cast<IOleContainer*>(this);
    } else if (riid == IID_IObjectWithSite) {
        *ppvObject = static_cast<IObjectWithSite*>(this);
    }
    if (*ppvObject == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::SetSite(IUnknown* pUnkSite)
{
    // The new one first: the same site may be set twice.
    if (pUnkSite != nullptr) pUnkSite->AddRef();
    if (m_pUnkSite != nullptr) m_pUnkSite->Release();
    m_pUnkSite = pUnkSite;
    return S_OK;
}

// A successful call returns a new reference that the caller must release; with no site set the
// result is E_FAIL and a null pointer.
STDMETHODIMP CActiveXCtrl::GetSite(REFIID riid, LPVOID* ppvSite)
{
    if (ppvSite == nullptr) return E_POINTER;
    *ppvSite = nullptr;
    if (m_pUnkSite == nullptr) return E_FAIL;
    return m_pUnkSite->QueryInterface(riid, ppvSite);
}

STDMETHODIMP CActiveXCtrl::SaveObject()
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::GetMoniker(DWORD, DWORD, IMoniker** ppmk)
{
    if (ppmk != nullptr) *ppmk = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::GetContainer(IOleContainer** ppContainer)
{
    if (ppContainer == nullptr) return E_POINTER;
    *ppContainer = nullptr;
    // The outer site's container is preferred. The initial failure code only makes the next test
    // fall through to this object's own IOleContainer when there is no outer site.
    HRESULT hr = E_NOTIMPL;
    if (m_pUnkSite != nullptr)
        hr = m_pUnkSite->QueryInterface(IID_IOleContainer, reinterpret_cast<LPVOID*>(ppContainer));
    if (FAILED(hr)) hr = QueryInterface(IID_IOleContainer, reinterpret_cast<LPVOID*>(ppContainer));
    return hr;
}

STDMETHODIMP CActiveXCtrl::ShowObject()
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    const HWND hwndHost = m_pOwner->m_hwndHost;
    // Without a host window GetDC would hand out the whole screen.
    if (hwndHost == nullptr) return E_FAIL;
    HDC hDC = ::GetDC(hwndHost);
    if (hDC == nullptr) return E_FAIL;
    if (m_pViewObject != nullptr) {
        // A windowless object draws at its item position inside the shared window, a windowed one
        // from 0,0 of its own window; ObjectRect makes that choice. Without a view object nothing
        // is drawn and the call still succeeds.
        const RECTL rcBounds = ToRectL(ObjectRect());
        m_pViewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, hDC, &rcBounds, &rcBounds, nullptr, 0);
    }
    ::ReleaseDC(hwndHost, hDC);
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::OnShowWindow(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::CanWindowlessActivate()
{
    return S_OK;
}

// Answers from the flag that SetCapture keeps and does not ask the system. CActiveXUI::IsHit reads
// the same flag to let mouse messages through that fall outside the control's shape.
STDMETHODIMP CActiveXCtrl::GetCapture()
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    return m_bCaptured ? S_OK : S_FALSE;
}

STDMETHODIMP CActiveXCtrl::SetCapture(BOOL fCapture)
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    m_bCaptured = (fCapture == TRUE);
    if (fCapture) {
        ::SetCapture(m_pOwner->m_hwndHost);
    } else {
        ::ReleaseCapture();
    }
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetFocus()
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    return m_bFocused ? S_OK : S_FALSE;
}

STDMETHODIMP CActiveXCtrl::SetFocus(BOOL fFocus)
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    // The owner takes the toolkit focus because its MessageHandler forwards key messages only
    // while the owner itself is focused.
    if (fFocus) m_pOwner->SetFocus();
    m_bFocused = (fFocus == TRUE);
    return S_OK;
}

// The rectangle argument is ignored: the context covers the whole host window, and the caller has
// to hand it back through ReleaseDC.
STDMETHODIMP CActiveXCtrl::GetDC(LPCRECT, DWORD grfFlags, HDC* phDC)
{
    if (phDC == nullptr) return E_POINTER;
    *phDC = nullptr;
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    // Without a host window GetDC would hand out the whole screen.
    if (m_pOwner->m_hwndHost == nullptr) return E_FAIL;
    *phDC = ::GetDC(m_pOwner->m_hwndHost);
    if (*phDC == nullptr) return E_FAIL;
    // Only the object's own area is filled, as a windowless control shares the window with its
    // neighbours. A system colour index plus one, cast to a brush handle, is the form FillRect
    // accepts in place of a real brush.
    if ((grfFlags & OLEDC_PAINTBKGND) != 0) {
        const RECT rcItem = ObjectRect();
        ::FillRect(*phDC, &rcItem, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    }
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::ReleaseDC(HDC hDC)
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    ::ReleaseDC(m_pOwner->m_hwndHost, hDC);
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::InvalidateRect(LPCRECT pRect, BOOL fErase)
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    if (m_pOwner->m_hwndHost == nullptr) return E_FAIL;
    // The rectangle is taken in client coordinates of the host window. A null one invalidates that
    // entire window, which for a windowless control is the paint manager's window and not just the
    // item.
    return ::InvalidateRect(m_pOwner->m_hwndHost, pRect, fErase) ? S_OK : E_FAIL;
}

STDMETHODIMP CActiveXCtrl::InvalidateRgn(HRGN hRGN, BOOL fErase)
{
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    // A null window would mean every window of the desktop.
    if (m_pOwner->m_hwndHost == nullptr) return E_FAIL;
    return ::InvalidateRgn(m_pOwner->m_hwndHost, hRGN, fErase) ? S_OK : E_FAIL;
}

STDMETHODIMP CActiveXCtrl::ScrollRect(INT, INT, LPCRECT, LPCRECT)
{
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::AdjustRect(LPRECT)
{
    return S_OK;
}

// Goes straight to the system's default procedure and not to the host's own window procedure, so
// this message is not dispatched to the host a second time.
STDMETHODIMP CActiveXCtrl::OnDefWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult)
{
    if (plResult == nullptr) return E_POINTER;
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    *plResult = ::DefWindowProcW(m_pOwner->m_hwndHost, msg, wParam, lParam);
    return S_OK;
}

// The object calls this back from its in-place verb. On success m_pInPlaceObject holds the
// interface that matches the chosen mode, and m_bInPlaceActive lets the owner's MessageHandler
// start forwarding.
STDMETHODIMP CActiveXCtrl::OnInPlaceActivateEx(BOOL*, DWORD dwFlags)
{
    if (m_pOwner == nullptr || m_pOwner->m_pUnk == nullptr) return E_UNEXPECTED;
    IOleObject* pObject = m_pOwner->m_pUnk;
    ::OleLockRunning(pObject, TRUE, FALSE);
    // Starting from a failure sends a caller without ACTIVATE_WINDOWLESS straight into the
    // windowed branch, the same one that catches a refused windowless attempt.
    HRESULT hr = E_FAIL;
    if ((dwFlags & ACTIVATE_WINDOWLESS) != 0) hr = ActivateWindowless(pObject);
    if (FAILED(hr)) {
        m_bWindowless = false;
        hr = CreateActiveXWnd();
        if (FAILED(hr)) return hr;
        // An earlier activation may have left a pointer here; it must be released before
        // QueryInterface overwrites it, or its reference would leak.
        if (m_pInPlaceObject != nullptr) m_pInPlaceObject->Release();
        m_pInPlaceObject = nullptr;
        hr = pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<LPVOID*>(&m_pInPlaceObject));
    }
    if (m_pInPlaceObject != nullptr) {
        // Position and clip are the same rectangle, so the object is never told that part of it is
        // covered.
        const RECT rcItem = ObjectRect();
        m_pInPlaceObject->SetObjectRects(&rcItem, &rcItem);
    }
    m_bInPlaceActive = SUCCEEDED(hr);
    return hr;
}

// Expects a non-null m_pOwner, which the caller has checked. The flag is set again here because an
// earlier activation may have ended up windowed. The result is that of the interface query alone:
// an object without IOleInPlaceObjectWindowless makes the caller fall back to a child window.
HRESULT CActiveXCtrl::ActivateWindowless(IOleObject* pObject)
{
    m_bWindowless = true;
    if (m_pInPlaceObject != nullptr) m_pInPlaceObject->Release();
    m_pInPlaceObject = nullptr;
    const HRESULT hr =
        pObject->QueryInterface(IID_IOleInPlaceObjectWindowless, reinterpret_cast<LPVOID*>(&m_pInPlaceObject));
    CPaintManagerUI* pManager = m_pOwner->GetManager();
    m_pOwner->m_hwndHost = PaintWindowOf(m_pOwner);
    if (pManager != nullptr) {
        // A control activated a second time must not be listed twice: the
        // owner takes only one entry away when it lets go.
        pManager->RemoveMessageFilter(m_pOwner);
        pManager->AddMessageFilter(m_pOwner);
    }
    return hr;
}

STDMETHODIMP CActiveXCtrl::OnInPlaceDeactivateEx(BOOL)
{
    // Cleared before the pointer is released, so that a message arriving during the teardown is no
    // longer forwarded to the object.
    m_bInPlaceActive = false;
    if (m_pInPlaceObject != nullptr) {
        m_pInPlaceObject->Release();
        m_pInPlaceObject = nullptr;
    }
    // Does nothing for a windowless control, which has no child window; its owner keeps the paint
    // window as host.
    DestroyActiveXWnd();
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::RequestUIActivate()
{
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::CanInPlaceActivate()
{
    return S_OK;
}

// An object that uses the older call passes no flags, so 0 is forwarded and it always gets a child
// window.
STDMETHODIMP CActiveXCtrl::OnInPlaceActivate()
{
    BOOL bDummy = FALSE;
    return OnInPlaceActivateEx(&bDummy, 0);
}

STDMETHODIMP CActiveXCtrl::OnUIActivate()
{
    m_bUIActivated = true;
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                            LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    // All the out pointers are checked before the first is written, so a bad call changes nothing.
    if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr ||
        lpFrameInfo == nullptr) {
        return E_POINTER;
    }
    *ppFrame = nullptr;
    *ppDoc = nullptr;
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    // With a child window the rectangles are its client area, starting at 0,0; without one they
    // are the item's place in the paint window. The null document window tells the object that
    // document and frame are the same window.
    if (m_pWindow != nullptr) {
        ::GetClientRect(m_pWindow->GetHWND(), lprcPosRect);
        ::GetClientRect(m_pWindow->GetHWND(), lprcClipRect);
    } else {
        *lprcPosRect = m_pOwner->GetPos();
        *lprcClipRect = m_pOwner->GetPos();
    }
    *ppFrame = new CActiveXFrameWnd(m_pOwner);
    // The frame information needs a table handle, so one with a single zeroed entry is made on the
    // first call and reused afterwards. The entry count reported below must stay 1 to match it.
    if (m_hAccel == nullptr) {
        ACCEL ac = {};
        m_hAccel = ::CreateAcceleratorTableW(&ac, 1);
    }
    lpFrameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
    lpFrameInfo->fMDIApp = FALSE;
    lpFrameInfo->hwndFrame = PaintWindowOf(m_pOwner);
    lpFrameInfo->haccel = m_hAccel;
    lpFrameInfo->cAccelEntries = 1;
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::Scroll(SIZE)
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::OnUIDeactivate(BOOL)
{
    m_bUIActivated = false;
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::OnInPlaceDeactivate()
{
    return OnInPlaceDeactivateEx(TRUE);
}

STDMETHODIMP CActiveXCtrl::DiscardUndoState()
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::DeactivateAndUndo()
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::OnPosRectChange(LPCRECT)
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr) return E_POINTER;
    *phwnd = nullptr;
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    // An object may ask for its window before it activates, so the child window is made on demand.
    // The result can be ignored because the next test looks at the handle itself.
    if (m_pOwner->m_hwndHost == nullptr) CreateActiveXWnd();
    if (m_pOwner->m_hwndHost == nullptr) return E_FAIL;
    *phwnd = m_pOwner->m_hwndHost;
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::ContextSensitiveHelp(BOOL)
{
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::OnControlInfoChanged()
{
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::LockInPlaceActive(BOOL)
{
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::GetExtendedControl(IDispatch** ppDisp)
{
    if (ppDisp == nullptr) return E_POINTER;
    *ppDisp = nullptr;
    if (m_pOwner == nullptr || m_pOwner->m_pUnk == nullptr) return E_UNEXPECTED;
    // There is no wrapper object around the control: the caller gets the control's own IDispatch,
    // with a reference to release.
    return m_pOwner->m_pUnk->QueryInterface(IID_IDispatch, reinterpret_cast<LPVOID*>(ppDisp));
}

STDMETHODIMP CActiveXCtrl::TransformCoords(POINTL*, POINTF*, DWORD)
{
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::TranslateAccelerator(MSG*, DWORD)
{
    // S_FALSE says the keystroke was not used here, which leaves it to the control.
    return S_FALSE;
}

// Records a focus change the control reports by itself. Unlike SetFocus it does not move the
// owner's focus.
STDMETHODIMP CActiveXCtrl::OnFocus(BOOL fGotFocus)
{
    m_bFocused = (fGotFocus == TRUE);
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::ShowPropertyFrame()
{
    return E_NOTIMPL;
}

STDMETHODIMP CActiveXCtrl::EnumObjects(DWORD, IEnumUnknown** ppenum)
{
    if (ppenum == nullptr) return E_POINTER;
    *ppenum = nullptr;
    // The enumerator takes its own reference to the hosted object and starts with a count of 1
    // that belongs to the caller. If the owner has no object at the moment, the enumeration is
    // simply empty.
    if (m_pOwner == nullptr) return E_UNEXPECTED;
    *ppenum = new CActiveXEnum(m_pOwner->m_pUnk);
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::LockContainer(BOOL fLock)
{
    m_bLocked = (fLock != FALSE);
    return S_OK;
}

STDMETHODIMP CActiveXCtrl::ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**)
{
    return E_NOTIMPL;
}

// May be called repeatedly: an existing window is reused and only made the host again. m_pOwner
// must not be null. On failure m_pWindow is null again, so a later call can retry.
HRESULT CActiveXCtrl::CreateActiveXWnd()
{
    if (m_pWindow != nullptr) {
        m_pOwner->m_hwndHost = m_pWindow->GetHWND();
        return S_OK;
    }
    const HWND hwndParent = PaintWindowOf(m_pOwner);
    if (hwndParent == nullptr) return E_UNEXPECTED;
    m_pWindow = new CActiveXWnd;
    const HWND hwnd = m_pWindow->Init(this, hwndParent);
    if (hwnd == nullptr) {
        delete m_pWindow;
        m_pWindow = nullptr;
        return E_FAIL;
    }
    m_pOwner->m_hwndHost = hwnd;
    return S_OK;
}

void CActiveXCtrl::DestroyActiveXWnd()
{
    if (m_pWindow == nullptr) return;
    const HWND hwnd = m_pWindow->GetHWND();
    // The owner must not keep a handle that is about to die.
    if (m_pOwner != nullptr && m_pOwner->m_hwndHost == hwnd) m_pOwner->m_hwndHost = nullptr;
    // A child dies with its parent, so the window may already be gone. DestroyWindow sends its
    // messages before it returns, which is why the object behind the window is deleted only
    // afterwards.
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    delete m_pWindow;
    m_pWindow = nullptr;
}

// For an item at 30,40 to 130,90 a windowless control gets exactly that, a windowed one 0,0 to
// 100,50. Needs a non-null m_pOwner. CActiveXUI::SetPos relies on it too, so both places agree on
// the coordinates.
RECT CActiveXCtrl::ObjectRect() const
{
    RECT rc = m_pOwner->GetPos();
    if (!m_bWindowless) ::OffsetRect(&rc, -rc.left, -rc.top);
    return rc;
}

} // namespace Veneer
