/*
 * Answers the browser's script error command and reaches into hosted pages for their body and text
 * properties. ExecDocHostCommand() filters the command, then has the error event looked up from
 * the document and its properties read. The remaining functions are independent helpers; the
 * result of BrowserDocument() can be passed straight to DocumentBody(), null included.
 */
#include "ui/controls/WebBrowserDocument.h"

#include "ui/base/ComPtr.h"
#include "ui/controls/WebBrowserUI.h"

#include <exdisp.h>
#include <mshtmhst.h>

namespace Veneer {

namespace {

const DWORD kShowScriptError = 40;
// The platform headers declare this group without a definition to link.
const GUID kCgidDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

CComPtr<IDispatch> ErrorEventOf(VARIANTARG* pvaIn)
{
    // The type is checked before the union is read. IDispatch derives from IUnknown, so punkVal
    // serves for both accepted types.
    if (!pvaIn || (pvaIn->vt != VT_UNKNOWN && pvaIn->vt != VT_DISPATCH) || !pvaIn->punkVal) return nullptr;
    CComPtr<IHTMLDocument2> doc;
    pvaIn->punkVal->QueryInterface(IID_IHTMLDocument2, doc.OutVoid());
    if (!doc) return nullptr;
    CComPtr<IHTMLWindow2> window;
    doc->get_parentWindow(window.Out());
    if (!window) return nullptr;
    CComPtr<IHTMLEventObj> event;
    window->get_event(event.Out());
    if (!event) return nullptr;
    CComPtr<IDispatch> eventDisp;
    event->QueryInterface(IID_IDispatch, eventDisp.OutVoid());
    return eventDisp;
}

// The error's description is read the way a diagnostic hook would; the
// values themselves are not kept. The result is that of the last read.
HRESULT ReadScriptError(VARIANTARG* pvaIn)
{
    const CComPtr<IDispatch> event = ErrorEventOf(pvaIn);
    if (!event) return E_FAIL;
    static const wchar_t* const kErrorProperties[] = {L"errorLine", L"errorCharacter", L"errorCode", L"errorMessage",
                                                      L"errorUrl"};
    HRESULT hr = E_FAIL;
    for (const wchar_t* name : kErrorProperties) {
        VARIANT value;
        // VariantClear() needs a valid VARIANT even when the read fails and writes nothing.
        VariantInit(&value);
        hr = CWebBrowserUI::GetProperty(event.Get(), name, &value);
        VariantClear(&value);
    }
    return hr;
}

} // namespace

HRESULT ExecDocHostCommand(const GUID* pguidCmdGroup, DWORD nCmdID, VARIANTARG* pvaIn, VARIANTARG* pvaOut)
{
    // A null group is answered like an unknown one, before the command number is looked at.
    if (!pguidCmdGroup || *pguidCmdGroup != kCgidDocHostCommandHandler) return OLECMDERR_E_UNKNOWNGROUP;
    if (nCmdID != kShowScriptError) return OLECMDERR_E_NOTSUPPORTED;
    const HRESULT hr = ReadScriptError(pvaIn);
    // True tells the browser to keep running the page's scripts without
    // showing its own error dialog.
    if (pvaOut) {
        pvaOut->vt = VT_BOOL;
        pvaOut->boolVal = VARIANT_TRUE;
    }
    // The answer in pvaOut is given even when reading the error failed; the result code still
    // reports that failure.
    return hr;
}

CComPtr<IHTMLElement> DocumentBody(IDispatch* pDocument)
{
    if (!pDocument) return nullptr;
    CComPtr<IHTMLDocument2> doc;
    pDocument->QueryInterface(IID_IHTMLDocument2, doc.OutVoid());
    if (!doc) return nullptr;
    CComPtr<IHTMLElement> body;
    // The argument is evaluated before the call, so Received() runs after get_body() has written
    // the pointer.
    body.Received(doc->get_body(body.Out()));
    return body;
}

CComPtr<IDispatch> BrowserDocument(IDispatch* pBrowser)
{
    if (!pBrowser) return nullptr;
    CComPtr<IWebBrowser2> webBrowser;
    pBrowser->QueryInterface(IID_IWebBrowser2, webBrowser.OutVoid());
    if (!webBrowser) return nullptr;
    CComPtr<IDispatch> document;
    document.Received(webBrowser->get_Document(document.Out()));
    return document;
}

// pBody must not be null. If the string cannot be allocated the property stays as it is, and
// SysFreeString() accepts the null.
void SetBodyScroll(IHTMLBodyElement* pBody, const wchar_t* pstrValue)
{
    BSTR value = SysAllocString(pstrValue);
    if (value) pBody->put_scroll(value);
    SysFreeString(value);
}

// The setter is passed as a member pointer, so one function serves every IHTMLStyle text property,
// for example &IHTMLStyle::put_border. The string remains ours and is freed after the call.
void SetStyleText(IHTMLStyle* pStyle, HRESULT (STDMETHODCALLTYPE IHTMLStyle::*put)(BSTR), const wchar_t* pstrValue)
{
    BSTR value = SysAllocString(pstrValue);
    if (value) (pStyle->*put)(value);
    SysFreeString(value);
}

} // namespace Veneer
