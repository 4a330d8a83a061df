#pragma once
// What both browser controls do to the documents they host: the document
// host's answer to the browser's commands (a script error is read and
// swallowed so that the page goes on running without the browser's error
// dialog; nothing else is supported), and the restyling of a page's body.
#include "ui/base/ComPtr.h"
#include "ui/base/UiBase.h"

#include <ole2.h>
#include <docobj.h>
#include <mshtml.h>

namespace Veneer {

HRESULT ExecDocHostCommand(const GUID* pguidCmdGroup, DWORD nCmdID, VARIANTARG* pvaIn, VARIANTARG* pvaOut);

// The body of a document (any IDispatch face of it), or null.
CComPtr<IHTMLElement> DocumentBody(IDispatch* pDocument);
// The document of a browser or of one of its frames, or null.
CComPtr<IDispatch> BrowserDocument(IDispatch* pBrowser);

// Writers of one text property; failures are left to the page.
void SetBodyScroll(IHTMLBodyElement* pBody, const wchar_t* pstrValue);
void SetStyleText(IHTMLStyle* pStyle, HRESULT (STDMETHODCALLTYPE IHTMLStyle::*put)(BSTR), const wchar_t* pstrValue);

} // namespace Veneer
