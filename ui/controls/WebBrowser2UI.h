#pragma once
// A self-contained browser control: it subscribes to its browser's events
// through a WebBrowserEventSinker of its own, shows chrome-less pages, and
// announces every loaded page to its window as "HTML_COMPLETE" (wParam:
// the URL as 8-bit text; lParam: 1 when a navigation error came before).
#include "ui/base/ComPtr.h"
#include "ui/controls/ActiveXUI.h"
#include "ui/base/UiString.h"

#include <exdisp.h>

namespace Veneer {

class WebBrowserEventSinker;

class UILIB_API CWebBrowser2UI : public CActiveXUI
{
public:
    CWebBrowser2UI();
    ~CWebBrowser2UI() override;

    const wchar_t* GetClass() const override;
    void* GetInterface(const wchar_t* pstrName) override;
    void SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue) override;

    void SetUrl(const wchar_t* pstrUrl);
    const wchar_t* GetUrl() const;
    void SetAutoNavigation(bool bAuto = true);
    bool IsAutoNavigation() const;
    void SetAutoSink(bool bAutoSink = true);
    bool IsAutoSink() const;
    // Take effect for the pages of the next creation.
    void SetBorder(bool bBorder = true);
    bool HasBorder() const;
    void SetScrollBar(bool bScrollBar = true);
    bool HasScrollBar() const;

    // Null navigates to the stored URL; an empty URL does nothing.
    void Navigate2(const wchar_t* pstrUrl = nullptr);
    IWebBrowser2* GetWebBrowser2() const;

protected:
    void ReleaseControl() override;
    bool DoCreateControl() override;

    CComPtr<IWebBrowser2> m_webBrowser2;
    CUiString m_sUrl;
    bool m_bAutoNavigate;
    bool m_bAutoSink;
    CComPtr<WebBrowserEventSinker> m_sinker;
    bool m_bBorder;
    bool m_bScrollBar;
};

} // namespace Veneer
