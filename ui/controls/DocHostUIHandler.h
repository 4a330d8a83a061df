/*
 * Declares one COM object that serves two roles for the browser control: IDocHostUIHandler2 for
 * appearance and behaviour, IOleCommandTarget for commands. Both share a single reference count,
 * so a reference taken through either interface keeps the whole object alive. The look is chosen
 * at construction and has no setter.
 */
#pragma once
// The document host of CWebBrowser2UI's pages: chrome-less documents
// (no border and no scroll bars unless asked for) whose script errors are
// swallowed.
#include "ui/base/UiBase.h"

#include <ole2.h>
#include <docobj.h>
#include <mshtmhst.h>

namespace Veneer {

// Create it with new, since the final Release runs delete on it. The creator must release its
// initial reference once it no longer needs the object; references taken by others then decide how
// long it lives.
class UILIB_API CDocHostUIHandler : public IDocHostUIHandler2, public IOleCommandTarget
{
public:
    // The object starts with one reference, its creator's.
    CDocHostUIHandler(bool bBorder, bool bScrollBar);

    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    STDMETHOD(ShowContextMenu)
    (DWORD dwID, POINT* pptPosition, IUnknown* pCommandTarget, IDispatch* pDispatchObjectHit) override;
    // Turns m_bBorder and m_bScrollBar into host flags; a null pInfo gives E_INVALIDARG.
    STDMETHOD(GetHostInfo)(DOCHOSTUIINFO* pInfo) override;
    STDMETHOD(ShowUI)
    (DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget, IOleInPlaceFrame* pFrame,
     IOleInPlaceUIWindow* pDoc) override;
    STDMETHOD(HideUI)() override;
    STDMETHOD(UpdateUI)() override;
    STDMETHOD(EnableModeless)(BOOL fEnable) override;
    STDMETHOD(OnDocWindowActivate)(BOOL fActivate) override;
    STDMETHOD(OnFrameWindowActivate)(BOOL fActivate) override;
    STDMETHOD(ResizeBorder)(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fFrameWindow) override;
    STDMETHOD(TranslateAccelerator)(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    STDMETHOD(GetOptionKeyPath)(LPOLESTR* pchKey, DWORD dwReserved) override;
    STDMETHOD(GetDropTarget)(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
    STDMETHOD(GetExternal)(IDispatch** ppDispatch) override;
    STDMETHOD(TranslateUrl)(DWORD dwTranslate, OLECHAR* pchURLIn, OLECHAR** ppchURLOut) override;
    STDMETHOD(FilterDataObject)(IDataObject* pDO, IDataObject** ppDORet) override;
    STDMETHOD(GetOverrideKeyPath)(LPOLESTR* pchKey, DWORD dwReserved) override;

    STDMETHOD(QueryStatus)(const GUID* pguidCmdGroup, ULONG cCmds, OLECMD prgCmds[], OLECMDTEXT* pCmdText) override;
    // The browser sends commands here, script error reports among them.
    STDMETHOD(Exec)
    (const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANTARG* pvaIn, VARIANTARG* pvaOut) override;

private:
    // Deleted through Release only.
    virtual ~CDocHostUIHandler() = default;

    // Changed only with interlocked operations after construction, so AddRef and Release may run
    // on different threads.
    LONG m_dwRef;
    // False adds the flag that removes the 3D border.
    bool m_bBorder;
    // False adds the flag that turns scroll bars off.
    bool m_bScrollBar;
};

} // namespace Veneer
