#pragma once
// A window whose layout box holds one browser control, a handler that
// records what the control reports, and access to the control's insides.
#include "tests/support/CountingUnknown.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WebBrowserDoubles.h"
#include "tests/support/WindowTestSupport.h"
#include "ui/controls/ActiveXCtrl.h"
#include "ui/controls/VerticalLayoutUI.h"
#include "ui/controls/WebBrowserEventHandler.h"
#include "ui/controls/WebBrowserUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace browsertest {

// Records every event; with cancel set, it cancels every navigation and
// every new window it sees. The document-host operations keep their
// defaults unless overrides is set, then each answers its own mark.
class RecordingHandler : public Veneer::CWebBrowserEventHandler
{
public:
    void BeforeNavigate2(IDispatch* pDisp, VARIANT*& url, VARIANT*& Flags, VARIANT*& TargetFrameName,
                         VARIANT*& PostData, VARIANT*& Headers, VARIANT_BOOL*& Cancel) override;
    void NavigateError(IDispatch* pDisp, VARIANT*& url, VARIANT*& TargetFrameName, VARIANT*& StatusCode,
                       VARIANT_BOOL*& Cancel) override;
    void NavigateComplete2(IDispatch* pDisp, VARIANT*& url, const wchar_t* pstrControlName) override;
    void ProgressChange(LONG nProgress, LONG nProgressMax) override;
    void NewWindow3(IDispatch** pDisp, VARIANT_BOOL*& Cancel, DWORD dwFlags, BSTR bstrUrlContext,
                    BSTR bstrUrl) override;
    void CommandStateChange(long Command, VARIANT_BOOL Enable) override;

    HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override;
    HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                   IOleInPlaceUIWindow*) override;
    HRESULT TranslateUrl(DWORD dwTranslate, OLECHAR* pchURLIn, OLECHAR** ppchURLOut) override;
    HRESULT Download(IMoniker*, IBindCtx*, DWORD dwBindVerb, LONG, BINDINFO*, LPCOLESTR pszHeaders, LPCOLESTR,
                     UINT uiCP) override;

    bool cancel = false;
    bool overrides = false;
    // One line per event: "<event> <arguments>".
    std::vector<std::wstring> events;
    // The pointers the last event handed over.
    IDispatch* lastDispatch = nullptr;
    IDispatch** lastWindowSlot = nullptr;
    VARIANT* lastUrl = nullptr;
    VARIANT* lastFlags = nullptr;
    VARIANT_BOOL* lastCancel = nullptr;
};

// Lets the tests reach what the control keeps to itself.
class TestWebBrowser : public Veneer::CWebBrowserUI
{
public:
    bool Create() { return DoCreateControl(); }
    void ReleaseBrowser() { ReleaseControl(); }
    Veneer::CActiveXCtrl* Site() const { return m_pControl; }
    DWORD Cookie() const { return m_dwCookie; }
    // The reference count, read by one AddRef and Release.
    ULONG References();
    IDocHostUIHandler* UIHandler() { return static_cast<IDocHostUIHandler*>(this); }
    IDispatch* Sink() { return static_cast<IDispatch*>(this); }
};

using testsupport::CountingUnknown;

// A 300 x 200 window whose vertical layout holds one TestWebBrowser filling
// it; the layout owns the control. The window is shown only where the
// test needs painting: Wine takes seconds to hide a window.
class BrowserWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Open(bool bVisible);
    // Lays the window out now (by painting a visible window), which creates
    // a delayed browser.
    void LayOut();
    // Deletes the control through its container, as a window's tree does.
    void RemoveControl();
    void WatchSite();
    // Runs the thread's messages until done() or about two seconds passed.
    template <class Done> bool PumpUntil(Done done)
    {
        for (int round = 0; round < 200 && !done(); ++round) {
            windowtest::PumpMessages();
            ::Sleep(10);
        }
        return done();
    }

    windowtest::ManagedWindow window;
    Veneer::CVerticalLayoutUI* root = nullptr;
    TestWebBrowser* control = nullptr;
    RecordingHandler handler;
    CountingUnknown outerSite;
    windowtest::CallLog log;
    std::unique_ptr<windowtest::LoggingNotifier> notifier;
};

// The same window with the test double as the browser, created with the
// home page "http://home.test/", auto navigation and the recording handler.
class FakeBrowserTest : public BrowserWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Raises an event through the control's subscription.
    HRESULT Fire(DISPID id, std::vector<VARIANT> args, VARIANT* result = nullptr)
    {
        return browser.Fire(id, std::move(args), result);
    }

    FakeBrowser browser;
};

} // namespace browsertest
