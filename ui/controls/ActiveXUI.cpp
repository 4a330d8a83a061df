/*
 * Places a COM control in the toolkit's layout: it creates the object, gives it a CActiveXCtrl as
 * site, and passes on position, visibility, painting and input. Setting a class only records it;
 * creation follows at once or, with delayed creation, at the next SetPos, and in both cases needs
 * a manager with a window. The in-place verb makes the object call the site, which chooses between
 * windowless and windowed mode. Painting and message forwarding here serve the windowless mode
 * only, moving and showing a window the windowed one. ReleaseControl undoes all of it and also
 * runs before each new creation.
 */
#include "ui/controls/ActiveXUI.h"

#include "ui/base/ComPtr.h"
#include "ui/base/ModuleFunction.h"
#include "ui/controls/ActiveXCtrl.h"
#include "ui/controls/ActiveXWnd.h"
#include "ui/core/PaintManagerUI.h"

#include <windowsx.h>

namespace Veneer {

namespace {

// The message ranges the windowless filter forwards, as the hosted
// controls of this toolkit expect them.
constexpr UINT kMouseFirst = 0x0200;
// WM_MOUSEWHEEL lies inside this range, WM_SETCURSOR does not, so MessageHandler has to test for
// the latter separately.
constexpr UINT kMouseLast = 0x020D;
constexpr UINT kKeyFirst = 0x0100;
constexpr UINT kKeyLast = 0x0108;
// HIMETRIC units are hundredths of a millimetre, and an inch has 25.4 mm.
constexpr int kHimetricPerInch = 2540;
// Counts the terminating NUL, so at most 99 characters of a class text are used.
constexpr size_t kMaxClassText = 100;

typedef HRESULT(STDAPICALLTYPE* DllGetClassObjectProc)(REFCLSID, REFIID, LPVOID*);

bool IsNullClsid(const CLSID& clsid)
{
    return clsid == CLSID_NULL;
}

RECTL ToRectL(const RECT& rc)
{
    return RECTL{rc.left, rc.top, rc.right, rc.bottom};
}

// OLE extents are device independent, hence the conversion with the screen's resolution. At 96
// pixels per inch, 192 pixels become 2540 * 192 / 96 = 5080. MulDiv keeps the product in 64 bits
// and rounds the quotient.
SIZEL PixelsToHimetric(int cx, int cy)
{
    HDC hDC = ::GetDC(nullptr);
    const int nPixelsPerInchX = ::GetDeviceCaps(hDC, LOGPIXELSX);
    const int nPixelsPerInchY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(nullptr, hDC);
    return SIZEL{::MulDiv(kHimetricPerInch, cx, nPixelsPerInchX), ::MulDiv(kHimetricPerInch, cy, nPixelsPerInchY)};
}

// The object from the module's own class factory; null when the module,
// its export or the factory is missing.
IUnknown* CreateFromModule(const wchar_t* pstrModule, const CLSID& clsid)
{
    // The module stays loaded: the object's code lives there.
    HMODULE hModule = ::LoadLibraryW(pstrModule);
    if (hModule == nullptr) return nullptr;
    // Calling the export directly means the class need not be registered on the machine.
    const auto pGetClassObject = ModuleFunction<DllGetClassObjectProc>(hModule, "DllGetClassObject");
    if (pGetClassObject == nullptr) return nullptr;
    CComPtr<IClassFactory> factory;
    if (FAILED(pGetClassObject(clsid, IID_IClassFactory, factory.OutVoid())) || !factory) return nullptr;
    IUnknown* pObject = nullptr;
    // IOleObject is requested because hosting depends on it; it derives from IUnknown, so the
    // pointer can be kept as one. The reference passes to the caller.
    if (FAILED(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<LPVOID*>(&pObject)))) {
        pObject = nullptr;
    }
    return pObject;
}

// Asks for the newest interface first, as IsHit needs IViewObjectEx and simpler objects offer only
// IViewObject. All three derive from IViewObject, so one pointer type serves. The caller owns the
// reference; here the site's destructor releases it.
IViewObject* RichestViewObject(IOleObject* pObject)
{
    static const IID* const kViewIids[] = {&IID_IViewObjectEx, &IID_IViewObject2, &IID_IViewObject};
    for (const IID* pIid : kViewIids) {
        IViewObject* pView = nullptr;
        if (SUCCEEDED(pObject->QueryInterface(*pIid, reinterpret_cast<LPVOID*>(&pView))) && pView != nullptr) {
            return pView;
        }
    }
    return nullptr;
}

} // namespace

CActiveXUI::CActiveXUI()
    : m_clsid(CLSID_NULL),
      m_bCreated(false),
      m_bDelayCreate(true),
      m_pUnk(nullptr),
      m_pControl(nullptr),
      m_hwndHost(nullptr)
{}

CActiveXUI::~CActiveXUI()
{
    ReleaseControl();
}

const wchar_t* CActiveXUI::GetClass() const
{
    return L"ActiveXUI";
}

void* CActiveXUI::GetInterface(const wchar_t* pstrName)
{
    if (pstrName != nullptr && ::lstrcmpW(pstrName, L"ActiveX") == 0) return static_cast<CActiveXUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

HWND CActiveXUI::GetHostWindow() const
{
    return m_hwndHost;
}

bool CActiveXUI::IsDelayCreate() const
{
    return m_bDelayCreate;
}

void CActiveXUI::SetDelayCreate(bool bDelayCreate)
{
    if (m_bDelayCreate == bDelayCreate) return;
    // Turning the delay off creates a waiting control now. Without a class there is nothing to
    // create, and CreateControl will do it once one is set.
    if (!bDelayCreate && !m_bCreated && !IsNullClsid(m_clsid)) DoCreateControl();
    m_bDelayCreate = bDelayCreate;
}

// Text starting with '{' is read as a class identifier, other text as a ProgID such as
// Some.Control.1. A null or unresolvable text leaves the null class, which the other overload
// rejects with false, keeping the previous class.
bool CActiveXUI::CreateControl(const wchar_t* pstrCLSID)
{
    CLSID clsid = CLSID_NULL;
    if (pstrCLSID != nullptr) {
        wchar_t szCLSID[kMaxClassText] = {};
        ::lstrcpynW(szCLSID, pstrCLSID, static_cast<int>(kMaxClassText));
        const HRESULT hr = szCLSID[0] == L'{' ? ::CLSIDFromString(szCLSID, &clsid) : ::CLSIDFromProgID(szCLSID, &clsid);
        if (FAILED(hr)) clsid = CLSID_NULL;
    }
    return CreateControl(clsid);
}

// True means that the class was accepted, not that the object exists. Clearing m_bCreated makes
// the next SetPos create the new object; until then a previous one stays in place, since
// DoCreateControl is what releases it.
bool CActiveXUI::CreateControl(const CLSID& clsid)
{
    if (IsNullClsid(clsid)) return false;
    m_bCreated = false;
    m_clsid = clsid;
    if (!m_bDelayCreate) DoCreateControl();
    return true;
}

HRESULT CActiveXUI::GetControl(const IID& iid, void** ppRet)
{
    if (ppRet == nullptr) return E_POINTER;
    *ppRet = nullptr;
    // E_PENDING tells the caller that no object exists at the moment, as opposed to one that lacks
    // the interface.
    if (m_pUnk == nullptr) return E_PENDING;
    return m_pUnk->QueryInterface(iid, ppRet);
}

CLSID CActiveXUI::GetClisd() const
{
    return m_clsid;
}

CUiString CActiveXUI::GetModuleName() const
{
    return m_sModuleName;
}

void CActiveXUI::SetModuleName(const wchar_t* pstrText)
{
    m_sModuleName = pstrText != nullptr ? pstrText : L"";
}

void CActiveXUI::SetVisible(bool bVisible)
{
    // The base class goes first because ShowHostWindow reads the resulting state through
    // IsVisible.
    CControlUI::SetVisible(bVisible);
    ShowHostWindow();
}

void CActiveXUI::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    ShowHostWindow();
}

void CActiveXUI::ShowHostWindow()
{
    // A windowless control's host is the paint manager's own window; hiding that would make the
    // entire interface disappear.
    if (m_hwndHost == nullptr || m_pControl == nullptr || m_pControl->m_bWindowless) return;
    ::ShowWindow(m_hwndHost, IsVisible() ? SW_SHOW : SW_HIDE);
}

void CActiveXUI::SetPos(RECT rc)
{
    CControlUI::SetPos(rc);
    // This is where delayed creation happens, and where an attempt made before the control was
    // attached is repeated.
    if (!m_bCreated) DoCreateControl();
    if (m_pUnk == nullptr || m_pControl == nullptr) return;

    // The object is told its size in HIMETRIC first, then its rectangle in pixels, and at last its
    // own window, if it has one, is moved. The window lies in the paint window, so it takes the
    // item's coordinates, while the object inside it gets a rectangle from 0,0.
    SIZEL hmSize = PixelsToHimetric(m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top);
    m_pUnk->SetExtent(DVASPECT_CONTENT, &hmSize);

    if (m_pControl->m_pInPlaceObject != nullptr) {
        const RECT rcObject = m_pControl->ObjectRect();
        m_pControl->m_pInPlaceObject->SetObjectRects(&rcObject, &rcObject);
    }
    if (!m_pControl->m_bWindowless && m_pControl->m_pWindow != nullptr) {
        ::MoveWindow(m_pControl->m_pWindow->GetHWND(), m_rcItem.left, m_rcItem.top, m_rcItem.right - m_rcItem.left,
                     m_rcItem.bottom - m_rcItem.top, TRUE);
    }
}

void CActiveXUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    // A windowed control paints itself through its own window and is skipped below. The object is
    // given its full item rectangle as bounds, not the part to be repainted, or it would scale its
    // content into that part.
    if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
    if (m_pControl == nullptr || !m_pControl->m_bWindowless || m_pControl->m_pViewObject == nullptr) return;
    const RECTL rcBounds = ToRectL(m_rcItem);
    m_pControl->m_pViewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, hDC, &rcBounds, &rcBounds, nullptr,
                                    0);
}

void CActiveXUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    // With delayed creation off, setting the class can create the object at once, so the module
    // name has to be set before it to have an effect. For the delay any value other than exactly
    // "true" counts as false.
    if (::lstrcmpW(pstrName, L"clsid") == 0) {
        CreateControl(pstrValue);
    } else if (::lstrcmpW(pstrName, L"modulename") == 0) {
        SetModuleName(pstrValue);
    } else if (::lstrcmpW(pstrName, L"delaycreate") == 0) {
        SetDelayCreate(::lstrcmpW(pstrValue, L"true") == 0);
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

POINT CActiveXUI::MessagePoint(UINT uMsg, LPARAM lParam) const
{
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // These two carry no client point of their own in lParam.
    if (uMsg == WM_SETCURSOR) ::GetCursorPos(&pt);
    if (uMsg == WM_SETCURSOR || uMsg == WM_MOUSEWHEEL) ::ScreenToClient(m_pManager->GetPaintWindow(), &pt);
    return pt;
}

bool CActiveXUI::IsHit(UINT uMsg, LPARAM lParam) const
{
    // While the control holds the capture it must see moves and releases outside its shape as
    // well, as when a drag leaves it.
    if (m_pControl->m_bCaptured) return true;
    if (m_pControl->m_pViewObject == nullptr) return false;
    CComPtr<IViewObjectEx> viewEx;
    if (FAILED(m_pControl->m_pViewObject->QueryInterface(IID_IViewObjectEx, viewEx.OutVoid())) || !viewEx) return false;
    // Presetting the miss keeps a failed query from counting as a hit. A transparent or merely
    // close point is not a hit either, so the message stays with the toolkit. An object without
    // IViewObjectEx gets mouse messages only during capture.
    DWORD dwHitResult = HITRESULT_OUTSIDE;
    viewEx->QueryHitPoint(DVASPECT_CONTENT, &m_rcItem, MessagePoint(uMsg, lParam), 0, &dwHitResult);
    return dwHitResult == HITRESULT_HIT;
}

// The filter sees the traffic of the whole paint window, so it must pick out what concerns this
// control. bHandled changes only when the object answers S_OK, and messages of other kinds leave
// at once.
LRESULT CActiveXUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    // Only a windowless in-place object answers OnWindowMessage.
    if (m_pControl == nullptr || !m_pControl->m_bInPlaceActive || !m_pControl->m_bWindowless ||
        m_pControl->m_pInPlaceObject == nullptr || m_pManager == nullptr) {
        return 0;
    }
    const bool bMouse = uMsg >= kMouseFirst && uMsg <= kMouseLast;
    if (bMouse && !IsMouseEnabled()) return 0;
    bool bWasHandled = true;
    if (bMouse || uMsg == WM_SETCURSOR) {
        if (!IsHit(uMsg, lParam)) return 0;
        // The object may react to this message, but it is still reported as unhandled so that the
        // toolkit processes it too; help and context menu requests are treated alike.
        if (uMsg == WM_SETCURSOR) bWasHandled = false;
    } else if (uMsg >= kKeyFirst && uMsg <= kKeyLast) {
        if (!IsFocused()) return 0;
    } else if (uMsg == WM_HELP || uMsg == WM_CONTEXTMENU) {
        bWasHandled = false;
    } else {
        return 0;
    }
    // The downcast holds because m_bWindowless stays true only when the pointer was obtained as
    // IOleInPlaceObjectWindowless; the windowed fallback clears the flag before it stores a plain
    // IOleInPlaceObject.
    auto* pWindowless = static_cast<IOleInPlaceObjectWindowless*>(m_pControl->m_pInPlaceObject);
    LRESULT lResult = 0;
    if (pWindowless->OnWindowMessage(uMsg, wParam, lParam, &lResult) == S_OK) bHandled = bWasHandled;
    return lResult;
}

// Can be called at any time, also with nothing created, and leaves every pointer null.
void CActiveXUI::ReleaseControl()
{
    m_hwndHost = nullptr;
    if (m_pUnk != nullptr) {
        CComPtr<IObjectWithSite> site;
        // The object lets go of its sites before the last reference is dropped. Close comes while
        // the site still has its owner, so the deactivation calls it triggers are carried out
        // normally.
        if (SUCCEEDED(m_pUnk->QueryInterface(IID_IObjectWithSite, site.OutVoid())) && site) site->SetSite(nullptr);
        m_pUnk->Close(OLECLOSE_NOSAVE);
        m_pUnk->SetClientSite(nullptr);
        m_pUnk->Release();
        m_pUnk = nullptr;
    }
    if (m_pControl != nullptr) {
        // The object may still hold references to the site, so the Release below need not destroy
        // it. Clearing the owner keeps such a surviving site from reaching into this control.
        m_pControl->m_pOwner = nullptr;
        m_pControl->Release();
        m_pControl = nullptr;
    }
    if (m_pManager != nullptr) m_pManager->RemoveMessageFilter(this);
}

bool CActiveXUI::DoCreateControl()
{
    // Activation needs the paint manager's window as parent; until the
    // control is attached, the attempt is left for a later positioning.
    if (m_pManager == nullptr || m_pManager->GetPaintWindow() == nullptr) return false;
    ReleaseControl();
    // Set before the attempt, so that a class that cannot be created is not tried again on each
    // SetPos; only CreateControl clears it.
    m_bCreated = true;

    CComPtr<IUnknown> created;
    // A named module is tried first; if it yields no object, the system's registration is used.
    if (!m_sModuleName.IsEmpty()) created = CComPtr<IUnknown>::Attach(CreateFromModule(m_sModuleName, m_clsid));
    if (!created && FAILED(::CoCreateInstance(m_clsid, nullptr, CLSCTX_ALL, IID_IOleControl, created.OutVoid())))
        created.Detach();
    if (!created) return false;
    HRESULT hr = created->QueryInterface(IID_IOleObject, reinterpret_cast<LPVOID*>(&m_pUnk));
    created.Reset();
    if (FAILED(hr) || m_pUnk == nullptr) {
        m_pUnk = nullptr;
        return false;
    }

    m_pControl = new CActiveXCtrl;
    m_pControl->m_pOwner = this;
    DWORD dwMiscStatus = 0;
    m_pUnk->GetMiscStatus(DVASPECT_CONTENT, &dwMiscStatus);
    // This second reference keeps the site alive through the activation, even if a listener
    // releases the control meanwhile and drops the owner's reference.
    CComPtr<IOleClientSite> clientSite;
    m_pControl->QueryInterface(IID_IOleClientSite, clientSite.OutVoid());
    hr = ActivateObject(dwMiscStatus, clientSite.Get());
    clientSite.Reset();
    // The child window is created shown; a control hidden before its
    // creation keeps it hidden.
    ShowHostWindow();
    return SUCCEEDED(hr);
}

HRESULT CActiveXUI::ActivateObject(DWORD dwMiscStatus, IOleClientSite* pClientSite)
{
    // Some objects read properties from the site while they initialise and ask with this flag to
    // get it before InitNew; the others get it afterwards.
    const bool bSiteFirst = (dwMiscStatus & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (bSiteFirst) m_pUnk->SetClientSite(pClientSite);
    HRESULT hr = S_OK;
    CComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(m_pUnk->QueryInterface(IID_IPersistStreamInit, persist.OutVoid())) && persist) {
        hr = persist->InitNew();
        if (FAILED(hr)) return hr;
    }
    if (!bSiteFirst) m_pUnk->SetClientSite(pClientSite);
    // Fetched ahead of the verb, since the object may ask the site to draw as soon as it
    // activates.
    m_pControl->m_pViewObject = RichestViewObject(m_pUnk);
    m_pUnk->SetHostNames(L"UIActiveX", nullptr);
    m_pManager->SendNotify(this, L"showactivex", 0, 0, false);
    // A listener may have let the object go.
    if (m_pUnk == nullptr || m_pManager == nullptr) return E_ABORT;
    // The verb makes the object call the site's activation methods before it returns. An object
    // meant to be invisible at run time is left inactive, and the result is then still a success.
    if ((dwMiscStatus & OLEMISC_INVISIBLEATRUNTIME) == 0) {
        hr = m_pUnk->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, pClientSite, 0, m_pManager->GetPaintWindow(), &m_rcItem);
    }
    CComPtr<IObjectWithSite> withSite;
    // The object is tested again because code run by the verb may have released it.
    if (m_pUnk != nullptr && SUCCEEDED(m_pUnk->QueryInterface(IID_IObjectWithSite, withSite.OutVoid())) && withSite)
        withSite->SetSite(static_cast<IOleInPlaceSiteWindowless*>(m_pControl));
    return hr;
}

} // namespace Veneer
