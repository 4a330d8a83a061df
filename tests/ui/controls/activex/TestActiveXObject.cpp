// Small ActiveX controls for the host's tests, created through this
// module's class factory only (they are never registered). Each one keeps
// its container's calls in the module's probe so that the tests can check
// order, rectangles and reference counts.
#include "tests/ui/controls/activex/TestActiveXProbe.h"

#include <ocidl.h>

using namespace activextest;

namespace {

// One record shared by every object of the module. liveObjects adds up over all of them, while
// fields such as objectRefs and clientSite hold whatever the last object wrote, so tests that read
// those should keep one object at a time.
Probe g_probe;
LONG g_serverLocks = 0;

// Appends one letter per call, so a test can compare the whole order as a string. Once kMaxCalls
// letters are stored, later calls are dropped and the earliest ones stay.
void Record(char call)
{
    if (g_probe.callCount < kMaxCalls) g_probe.calls[g_probe.callCount++] = call;
}

// The variants differ in one point each: Windowed activates with a child window of its own while
// the others go windowless, SiteFirst and Invisible add a status flag, and FailingInit refuses
// InitNew.
enum class Mode { Windowless, Windowed, SiteFirst, Invisible, FailingInit };

// For an unknown class it returns false and leaves mode as it was.
bool ModeOf(REFCLSID clsid, Mode& mode)
{
    static const struct
    {
        const CLSID* clsid;
        Mode mode;
    } kModes[] = {
        {&kClsidWindowless, Mode::Windowless},   {&kClsidWindowed, Mode::Windowed},
        {&kClsidSiteFirst, Mode::SiteFirst},     {&kClsidInvisible, Mode::Invisible},
        {&kClsidFailingInit, Mode::FailingInit},
    };
    for (const auto& entry : kModes) {
        if (*entry.clsid == clsid) {
            mode = entry.mode;
            return true;
        }
    }
    return false;
}

// One object behind all the interfaces a host asks for, with a single reference count. It starts
// with one reference for its creator, and the private destructor leaves Release as the only way to
// delete it from outside. The container's calls are noted in g_probe, which outlives the object,
// so the tests can still read them after its end.
class TestObject final : public IOleObject,
                         public IOleInPlaceObjectWindowless,
                         public IViewObjectEx,
                         public IPersistStreamInit,
                         public IObjectWithSite
{
public:
    explicit TestObject(Mode mode)
        : m_mode(mode)
    {
        ++g_probe.liveObjects;
    }

    // IUnknown
    STDMETHODIMP_(ULONG) AddRef() override { return g_probe.objectRefs = ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is copied first, because the member is gone once the object has deleted
        // itself.
        const LONG refs = --m_refs;
        g_probe.objectRefs = refs;
        if (refs == 0) delete this;
        return refs;
    }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        // Each base has its own address, so every answer is cast to the right one. IUnknown is
        // answered through IOleObject each time, which keeps the object's identity comparable.
        if (riid == IID_IUnknown || riid == IID_IOleObject) {
            *ppv = static_cast<IOleObject*>(this);
        } else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject || riid == IID_IOleInPlaceObjectWindowless) {
            *ppv = static_cast<IOleInPlaceObjectWindowless*>(this);
        } else if (riid == IID_IViewObject || riid == IID_IViewObject2 || riid == IID_IViewObjectEx) {
            *ppv = static_cast<IViewObjectEx*>(this);
        } else if (riid == IID_IPersistStreamInit) {
            *ppv = static_cast<IPersistStreamInit*>(this);
        } else if (riid == IID_IObjectWithSite) {
            *ppv = static_cast<IObjectWithSite*>(this);
        }
        if (*ppv == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* pSite) override
    {
        // Upper case marks a site being set, lower case one being taken away; SetSite does the
        // same with its own letter.
        Record(pSite != nullptr ? 'C' : 'c');
        // The new site is referenced before the old one is released, so setting the same site
        // again cannot destroy it in between.
        if (pSite != nullptr) pSite->AddRef();
        // Release returns the references left on the old site, so 0 here means that this object
        // was its last holder.
        if (m_pClientSite != nullptr) g_probe.siteRefsAfterRelease = m_pClientSite->Release();
        m_pClientSite = pSite;
        g_probe.clientSite = pSite;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** ppSite) override
    {
        if (ppSite == nullptr) return E_POINTER;
        *ppSite = m_pClientSite;
        if (m_pClientSite != nullptr) m_pClientSite->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR) override
    {
        Record('H');
        ::lstrcpynW(g_probe.containerApp, szContainerApp != nullptr ? szContainerApp : L"", 32);
        return S_OK;
    }
    STDMETHODIMP Close(DWORD) override
    {
        // Closing ends the in-place activation but keeps the client site, which goes with
        // SetClientSite(nullptr) or the destructor.
        Record('X');
        InPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite* pSite, LONG, HWND, LPCRECT) override
    {
        // UI activation is only recorded and changes no state.
        if (iVerb == OLEIVERB_UIACTIVATE) {
            Record('U');
            return S_OK;
        }
        // OLEOBJ_S_INVALIDVERB is a success code, so a caller that tests only for failure sees
        // nothing wrong with an unknown verb.
        if (iVerb != OLEIVERB_INPLACEACTIVATE) return OLEOBJ_S_INVALIDVERB;
        Record('V');
        // Activating an active object again, or one without a site, succeeds and does nothing;
        // activateResult keeps its earlier value.
        if (m_pInPlaceSite != nullptr || pSite == nullptr) return S_OK;
        const HRESULT hr = m_mode == Mode::Windowed ? ActivateWindowed(pSite) : ActivateWindowless(pSite);
        g_probe.activateResult = hr;
        return hr;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    // The size lives in the probe and GetExtent answers from there, so resetting the probe also
    // resets the size the object reports.
    STDMETHODIMP SetExtent(DWORD, SIZEL* psizel) override
    {
        Record('E');
        if (psizel != nullptr) g_probe.extent = *psizel;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* psizel) override
    {
        if (psizel == nullptr) return E_POINTER;
        *psizel = g_probe.extent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override
    {
        if (pdwStatus == nullptr) return E_POINTER;
        *pdwStatus = OLEMISC_RECOMPOSEONRESIZE;
        // This flag asks the host to set the client site before it initialises the object; the
        // letters in the call record show whether it did.
        if (m_mode == Mode::SiteFirst) *pdwStatus |= OLEMISC_SETCLIENTSITEFIRST;
        if (m_mode == Mode::Invisible) *pdwStatus |= OLEMISC_INVISIBLEATRUNTIME;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        if (phwnd == nullptr) return E_POINTER;
        *phwnd = g_probe.ownWindow;
        // A windowless object has no window to give and fails here, which is how a host can tell
        // the two kinds apart.
        return g_probe.ownWindow != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override
    {
        // A second call does nothing, so a host may both close and deactivate the object and its
        // site is still notified once.
        if (m_pInPlaceSite == nullptr) return S_OK;
        // The site is told before the reference to it is dropped; the object's own window goes
        // last.
        m_pInPlaceSite->OnInPlaceDeactivate();
        m_pInPlaceSite->Release();
        m_pInPlaceSite = nullptr;
        if (g_probe.ownWindow != nullptr) ::DestroyWindow(g_probe.ownWindow);
        g_probe.ownWindow = nullptr;
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override
    {
        Record('R');
        // A null rectangle leaves the one recorded before.
        if (lprcPosRect != nullptr) g_probe.posRect = *lprcPosRect;
        if (lprcClipRect != nullptr) g_probe.clipRect = *lprcClipRect;
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IOleInPlaceObjectWindowless
    STDMETHODIMP OnWindowMessage(UINT msg, WPARAM, LPARAM, LRESULT* plResult) override
    {
        // Stores the message numbers up to kMaxMessages; later messages still get their answer but
        // are not recorded.
        if (g_probe.messageCount < kMaxMessages) g_probe.messages[g_probe.messageCount++] = msg;
        // Only a windowless activation keeps the windowless site.
        auto* pSite = m_mode != Mode::Windowed ? static_cast<IOleInPlaceSiteWindowless*>(m_pInPlaceSite) : nullptr;
        // Pressing the button takes capture and focus through the site, and releasing it gives
        // back only the capture, so the host's side of both calls gets exercised.
        if (pSite != nullptr && msg == WM_LBUTTONDOWN) {
            pSite->SetCapture(TRUE);
            pSite->SetFocus(TRUE);
        }
        if (pSite != nullptr && msg == WM_LBUTTONUP) pSite->SetCapture(FALSE);
        // The result comes from the probe, so a test can choose it beforehand and check that the
        // host passes it on.
        if (plResult != nullptr) *plResult = g_probe.messageResult;
        return S_OK;
    }
    STDMETHODIMP GetDropTarget(IDropTarget**) override { return E_NOTIMPL; }

    // IViewObject
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override
    {
        // Recorded before the arguments are checked, so a refused call leaves its letter but does
        // not count in draws.
        Record('D');
        if (hdcDraw == nullptr || lprcBounds == nullptr) return E_INVALIDARG;
        ++g_probe.draws;
        // The bounds arrive as a RECTL, a type of its own, and are copied field by field into the
        // RECT that FillRect takes.
        const RECT rc = {lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
        g_probe.drawBounds = rc;
        // One solid colour over the whole bounds lets a test recognise the drawn area by its
        // pixels.
        HBRUSH hBrush = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(hdcDraw, &rc, hBrush);
        ::DeleteObject(hBrush);
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

    // IViewObject2
    STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel) override { return GetExtent(0, lpsizel); }

    // IViewObjectEx: the left half of the bounds is solid, the right half
    // lets the mouse through.
    STDMETHODIMP GetRect(DWORD, LPRECTL) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewStatus(DWORD* pdwStatus) override
    {
        if (pdwStatus == nullptr) return E_POINTER;
        *pdwStatus = 0;
        return S_OK;
    }
    STDMETHODIMP QueryHitPoint(DWORD, LPCRECT pRectBounds, POINT ptlLoc, LONG, DWORD* pHitResult) override
    {
        if (pRectBounds == nullptr || pHitResult == nullptr) return E_POINTER;
        RECT rcSolid = *pRectBounds;
        // With bounds from 10 to 110 the solid part ends at (10 + 110) / 2 = 60. PtInRect leaves
        // out the right edge, so x = 59 is a hit and x = 60 is outside.
        rcSolid.right = (rcSolid.left + rcSolid.right) / 2;
        *pHitResult = ::PtInRect(&rcSolid, ptlLoc) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
        return S_OK;
    }
    STDMETHODIMP QueryHitRect(DWORD, LPCRECT, LPCRECT, LONG, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) override
    {
        return E_NOTIMPL;
    }

    // IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(LPSTREAM) override { return E_NOTIMPL; }
    STDMETHODIMP Save(LPSTREAM, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew() override
    {
        Record('I');
        // The call is recorded in either case, so a test can tell a failed initialisation from one
        // that was never tried.
        return m_mode == Mode::FailingInit ? E_FAIL : S_OK;
    }

    // IObjectWithSite
    STDMETHODIMP SetSite(IUnknown* pUnkSite) override
    {
        Record(pUnkSite != nullptr ? 'W' : 'w');
        // As in SetClientSite, the new site is referenced before the old one is released.
        if (pUnkSite != nullptr) pUnkSite->AddRef();
        if (m_pSite != nullptr) m_pSite->Release();
        m_pSite = pUnkSite;
        return S_OK;
    }
    STDMETHODIMP GetSite(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        // The site's QueryInterface adds the reference the caller receives. Without a site the
        // call fails and the output stays null.
        return m_pSite != nullptr ? m_pSite->QueryInterface(riid, ppv) : E_FAIL;
    }

private:
    // Gives back the sites a host never cleared, so the object does not keep them alive beyond its
    // own end.
    ~TestObject()
    {
        if (m_pClientSite != nullptr) m_pClientSite->Release();
        if (m_pSite != nullptr) m_pSite->Release();
        --g_probe.liveObjects;
    }

    HRESULT ActivateWindowless(IOleClientSite* pSite)
    {
        IOleInPlaceSiteWindowless* pWindowless = nullptr;
        // The reference gained here either becomes m_pInPlaceSite, held until InPlaceDeactivate,
        // or is released on the failure path.
        HRESULT hr = pSite->QueryInterface(IID_IOleInPlaceSiteWindowless, reinterpret_cast<void**>(&pWindowless));
        if (FAILED(hr)) return hr;
        BOOL bNoRedraw = FALSE;
        hr = pWindowless->CanWindowlessActivate();
        if (hr == S_OK) hr = pWindowless->OnInPlaceActivateEx(&bNoRedraw, ACTIVATE_WINDOWLESS);
        if (FAILED(hr)) {
            pWindowless->Release();
            return hr;
        }
        m_pInPlaceSite = pWindowless;
        return S_OK;
    }

    // Goes through the classic sequence for an object with a window: ask, announce, fetch the
    // site's window, read the context. The child window comes last because it needs the site's
    // window as its parent.
    HRESULT ActivateWindowed(IOleClientSite* pSite)
    {
        IOleInPlaceSite* pInPlace = nullptr;
        HRESULT hr = pSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&pInPlace));
        if (FAILED(hr)) return hr;
        hr = pInPlace->CanInPlaceActivate();
        if (hr == S_OK) hr = pInPlace->OnInPlaceActivate();
        if (SUCCEEDED(hr)) hr = pInPlace->GetWindow(&g_probe.siteWindow);
        if (SUCCEEDED(hr)) hr = ReadWindowContext(pInPlace);
        if (FAILED(hr)) {
            pInPlace->Release();
            return hr;
        }
        // Created with no size. STATIC is a system class, so the module has no window class to
        // register.
        g_probe.ownWindow = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, g_probe.siteWindow,
                                              nullptr, nullptr, nullptr);
        m_pInPlaceSite = pInPlace;
        return S_OK;
    }

    // Records what the container says about its frame. The frame and document interfaces are
    // released at once, as only the rectangles, the window handle and the size field are wanted.
    static HRESULT ReadWindowContext(IOleInPlaceSite* pInPlace)
    {
        IOleInPlaceFrame* pFrame = nullptr;
        IOleInPlaceUIWindow* pDoc = nullptr;
        OLEINPLACEFRAMEINFO info = {};
        // The caller fills in the structure's size before the call; it is read back afterwards so
        // that a test can see whether the container left it alone.
        info.cb = sizeof(info);
        const HRESULT hr =
            pInPlace->GetWindowContext(&pFrame, &pDoc, &g_probe.contextPosRect, &g_probe.contextClipRect, &info);
        g_probe.frameInfoSize = info.cb;
        g_probe.frameWindow = info.hwndFrame;
        if (pFrame != nullptr) pFrame->Release();
        if (pDoc != nullptr) pDoc->Release();
        return hr;
    }

    LONG m_refs = 1;
    Mode m_mode;
    IOleClientSite* m_pClientSite = nullptr;
    // Set through IObjectWithSite and independent of the client site above: each has its own
    // reference and its own letters in the record.
    IUnknown* m_pSite = nullptr;
    // The site held while the object is in-place active.
    IOleInPlaceSite* m_pInPlaceSite = nullptr;
};

// Makes objects of one mode, fixed when DllGetClassObject creates the factory. It counts
// references like TestObject, starting with one for its creator.
class Factory final : public IClassFactory
{
public:
    explicit Factory(Mode mode)
        : m_mode(mode)
    {}

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = --m_refs;
        if (refs == 0) delete this;
        return refs;
    }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        // The object has no support for an outer unknown, so aggregation is refused before
        // anything is created.
        if (pOuter != nullptr) return CLASS_E_NOAGGREGATION;
        // The new object has one reference and a successful query makes it two, so the Release
        // below leaves exactly the caller's. If the interface is unknown, that same Release takes
        // the count to 0 and deletes the object.
        TestObject* pObject = new TestObject(m_mode);
        const HRESULT hr = pObject->QueryInterface(riid, ppv);
        pObject->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL fLock) override
    {
        g_serverLocks += fLock ? 1 : -1;
        return S_OK;
    }

private:
    ~Factory() = default;

    LONG m_refs = 1;
    Mode m_mode;
};

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    Mode mode = Mode::Windowless;
    // An unknown class is turned down before a factory is made, with the output already null.
    if (!ModeOf(rclsid, mode)) return CLASS_E_CLASSNOTAVAILABLE;
    Factory* pFactory = new Factory(mode);
    const HRESULT hr = pFactory->QueryInterface(riid, ppv);
    // Drops the creator's reference: the caller's remains after a successful query, and after a
    // failed one the factory deletes itself.
    pFactory->Release();
    return hr;
}

// Hands out the live record, not a copy. The pointer stays good across a reset, which assigns in
// place, but not after the module is unloaded.
extern "C" __declspec(dllexport) Probe* WINAPI TestActiveXGetProbe()
{
    return &g_probe;
}

// Clears the record between test steps but carries over the two counts that describe objects still
// alive. If liveObjects were zeroed with one object left, its destruction would take the count to
// -1.
extern "C" __declspec(dllexport) void WINAPI TestActiveXResetProbe()
{
    const LONG liveObjects = g_probe.liveObjects;
    const LONG objectRefs = g_probe.objectRefs;
    g_probe = Probe{};
    g_probe.liveObjects = liveObjects;
    g_probe.objectRefs = objectRefs;
}
