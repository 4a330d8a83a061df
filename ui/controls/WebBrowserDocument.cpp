#include "ui/controls/WebBrowserDocument.h"

#include "ui/controls/WebBrowserUI.h"

#include <exdisp.h>
#include <mshtmhst.h>

namespace Veneer {

namespace {

const DWORD kShowScriptError = 40;
// The platform headers declare this group without a definition to link.
const GUID kCgidDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

IDispatch* ErrorEventOf(VARIANTARG* pvaIn)
{
    if (!pvaIn || (pvaIn->vt != VT_UNKNOWN && pvaIn->vt != VT_DISPATCH) || !pvaIn->punkVal) return nullptr;
    IHTMLDocument2* pDoc = nullptr;
    pvaIn->punkVal->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDoc));
    if (!pDoc) return nullptr;
    IHTMLWindow2* pWindow = nullptr;
    pDoc->get_parentWindow(&pWindow);
    pDoc->Release();
    if (!pWindow) return nullptr;
    IHTMLEventObj* pEvent = nullptr;
    pWindow->get_event(&pEvent);
    pWindow->Release();
    if (!pEvent) return nullptr;
    IDispatch* pEventDisp = nullptr;
    pEvent->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pEventDisp));
    pEvent->Release();
    return pEventDisp;
}

// The error's description is read the way a diagnostic hook would; the
// values themselves are not kept. The result is that of the last read.
HRESULT ReadScriptError(VARIANTARG* pvaIn)
{
    IDispatch* pEvent = ErrorEventOf(pvaIn);
    if (!pEvent) return E_FAIL;
    static const wchar_t* const kErrorProperties[] = {L"errorLine", L"errorCharacter", L"errorCode",
                                                      L"errorMessage", L"errorUrl"};
    HRESULT hr = E_FAIL;
    for (const wchar_t* name : kErrorProperties) {
        VARIANT value;
        VariantInit(&value);
        hr = CWebBrowserUI::GetProperty(pEvent, name, &value);
        VariantClear(&value);
    }
    pEvent->Release();
    return hr;
}

} // namespace

HRESULT ExecDocHostCommand(const GUID* pguidCmdGroup, DWORD nCmdID, VARIANTARG* pvaIn, VARIANTARG* pvaOut)
{
    if (!pguidCmdGroup || *pguidCmdGroup != kCgidDocHostCommandHandler) return OLECMDERR_E_UNKNOWNGROUP;
    if (nCmdID != kShowScriptError) return OLECMDERR_E_NOTSUPPORTED;
    const HRESULT hr = ReadScriptError(pvaIn);
    // True tells the browser to keep running the page's scripts without
    // showing its own error dialog.
    if (pvaOut) {
        pvaOut->vt = VT_BOOL;
        pvaOut->boolVal = VARIANT_TRUE;
    }
    return hr;
}

IHTMLElement* DocumentBody(IDispatch* pDocument)
{
    if (!pDocument) return nullptr;
    IHTMLDocument2* pDoc = nullptr;
    pDocument->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDoc));
    if (!pDoc) return nullptr;
    IHTMLElement* pBody = nullptr;
    if (FAILED(pDoc->get_body(&pBody))) pBody = nullptr;
    pDoc->Release();
    return pBody;
}

IDispatch* BrowserDocument(IDispatch* pBrowser)
{
    if (!pBrowser) return nullptr;
    IWebBrowser2* pWebBrowser = nullptr;
    pBrowser->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&pWebBrowser));
    if (!pWebBrowser) return nullptr;
    IDispatch* pDocument = nullptr;
    if (FAILED(pWebBrowser->get_Document(&pDocument))) pDocument = nullptr;
    pWebBrowser->Release();
    return pDocument;
}

void SetBodyScroll(IHTMLBodyElement* pBody, const wchar_t* pstrValue)
{
    BSTR value = SysAllocString(pstrValue);
    if (value) pBody->put_scroll(value);
    SysFreeString(value);
}

void SetStyleText(IHTMLStyle* pStyle, HRESULT (STDMETHODCALLTYPE IHTMLStyle::*put)(BSTR), const wchar_t* pstrValue)
{
    BSTR value = SysAllocString(pstrValue);
    if (value) (pStyle->*put)(value);
    SysFreeString(value);
}

} // namespace Veneer
