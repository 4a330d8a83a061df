/*
 * Hosts the system's web browser as an ActiveX control and drives it through IWebBrowser2. The
 * attributes and setters only store values; DoCreateControl() uses them when the browser is made,
 * first connecting the event sink and then navigating. ReleaseControl() takes this apart before
 * the base class releases the control itself.
 */
#include "ui/controls/WebBrowser2UI.h"

#include "ui/controls/WebBrowserEventSinker.h"

namespace Veneer {

namespace {

const CLSID kWebBrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

} // namespace

CWebBrowser2UI::CWebBrowser2UI()
    : m_bAutoNavigate(true),
      m_bAutoSink(true),
      m_bBorder(false),
      m_bScrollBar(false)
{
    m_clsid = kWebBrowserClsid;
}

// The base destructor only knows its own release; the sink and the browser
// go first.
CWebBrowser2UI::~CWebBrowser2UI()
{
    ReleaseControl();
}

const wchar_t* CWebBrowser2UI::GetClass() const
{
    return L"WebBrowser2UI";
}

void* CWebBrowser2UI::GetInterface(const wchar_t* pstrName)
{
    if (pstrName && wcscmp(pstrName, L"WebBrowser2") == 0) return static_cast<CWebBrowser2UI*>(this);
    return CActiveXUI::GetInterface(pstrName);
}

// The class id is fixed and the browser comes from the system, so "clsid"
// and "modulename" are not taken from a skin.
void CWebBrowser2UI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    // Only the exact text "true" switches an option on; "TRUE" and "1" count as false.
    const bool isTrue = wcscmp(pstrValue, L"true") == 0;
    if (wcscmp(pstrName, L"url") == 0) {
        SetUrl(pstrValue);
    } else if (wcscmp(pstrName, L"autonavi") == 0) {
        SetAutoNavigation(isTrue);
    } else if (wcscmp(pstrName, L"autosink") == 0) {
        SetAutoSink(isTrue);
    } else if (wcscmp(pstrName, L"boder") == 0) {
        SetBorder(isTrue);
    } else if (wcscmp(pstrName, L"scrollbar") == 0) {
        SetScrollBar(isTrue);
    } else if (wcscmp(pstrName, L"clsid") != 0 && wcscmp(pstrName, L"modulename") != 0) {
        CActiveXUI::SetAttribute(pstrName, pstrValue);
    }
}

void CWebBrowser2UI::SetUrl(const wchar_t* pstrUrl)
{
    // Storing does not navigate. The address is used at the next creation, or by Navigate2() with
    // a null argument.
    m_sUrl = pstrUrl ? pstrUrl : L"";
}

const wchar_t* CWebBrowser2UI::GetUrl() const
{
    return m_sUrl.GetData();
}

void CWebBrowser2UI::SetAutoNavigation(bool bAuto)
{
    m_bAutoNavigate = bAuto;
}

bool CWebBrowser2UI::IsAutoNavigation() const
{
    return m_bAutoNavigate;
}

void CWebBrowser2UI::SetAutoSink(bool bAutoSink)
{
    m_bAutoSink = bAutoSink;
}

bool CWebBrowser2UI::IsAutoSink() const
{
    return m_bAutoSink;
}

void CWebBrowser2UI::SetBorder(bool bBorder)
{
    m_bBorder = bBorder;
}

bool CWebBrowser2UI::HasBorder() const
{
    return m_bBorder;
}

void CWebBrowser2UI::SetScrollBar(bool bScrollBar)
{
    m_bScrollBar = bScrollBar;
}

bool CWebBrowser2UI::HasScrollBar() const
{
    return m_bScrollBar;
}

void CWebBrowser2UI::Navigate2(const wchar_t* pstrUrl)
{
    // Only null selects the stored address; an empty string is not replaced by it.
    const wchar_t* url = pstrUrl ? pstrUrl : m_sUrl.GetData();
    if (!m_webBrowser2 || !*url) return;
    VARIANT target;
    target.vt = VT_BSTR;
    target.bstrVal = SysAllocString(url);
    if (!target.bstrVal) return;
    m_webBrowser2->Navigate2(&target, nullptr, nullptr, nullptr, nullptr);
    // The browser does not take over the argument, so the string is freed here.
    VariantClear(&target);
}

IWebBrowser2* CWebBrowser2UI::GetWebBrowser2() const
{
    return m_webBrowser2.Get();
}

bool CWebBrowser2UI::DoCreateControl()
{
    if (!CActiveXUI::DoCreateControl()) return false;
    // The result is not tested here: without the interface, the sink is skipped, Navigate2()
    // returns at once and creation still succeeds.
    GetControl(IID_IWebBrowser2, m_webBrowser2.OutVoid());
    if (m_bAutoSink && m_webBrowser2) {
        // Made with one reference, ours.
        m_sinker = CComPtr<WebBrowserEventSinker>::Attach(new WebBrowserEventSinker(this));
        // The sink gets its settings and its connection before the first navigation, so they
        // already apply to the events of that page.
        m_sinker->SetBorder(m_bBorder);
        m_sinker->SetScrollBar(m_bScrollBar);
        m_sinker->Advise(m_webBrowser2.Get());
    }
    if (m_bAutoNavigate) {
        if (m_sinker) Navigate2(L"about:blank");
        if (!m_sUrl.IsEmpty()) Navigate2(m_sUrl);
    }
    return true;
}

void CWebBrowser2UI::ReleaseControl()
{
    // The connection holds its own reference to the sink, so dropping ours alone would not end the
    // events. Unadvise() has to come first, while the sink pointer is still there. A second call
    // finds the pointers null and skips this step.
    if (m_sinker) m_sinker->Unadvise();
    m_sinker.Reset();
    m_webBrowser2.Reset();
    CActiveXUI::ReleaseControl();
}

} // namespace Veneer
