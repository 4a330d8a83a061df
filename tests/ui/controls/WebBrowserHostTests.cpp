// The control as the document's host: its COM identity, the document-host
// answers with and without a handler, the command target that swallows
// script errors, the download service, and keys forwarded to the page.
#include "tests/ui/controls/WebBrowserTestSupport.h"

#include "ui/core/PaintManagerUI.h"

#include <downloadmgr.h>

using namespace Veneer;
using namespace browsertest;

namespace {

// ---- COM identity ------------------------------------------------------------------

struct FaceCase
{
    // Names the interface in the test's name; iid is what gets asked for.
    const char* what;
    IID iid;
};

class FaceTest : public ::testing::TestWithParam<FaceCase>
{
protected:
    // A new control for each interface, so every count below starts from zero.
    TestWebBrowser control;
};

// COM requires that asking any interface for IUnknown gives the same pointer, since that is how
// callers tell whether two pointers mean one object. The count goes from 0 to 1 with the first
// query, to 2 with the identity, and back to 0 after the two releases.
TEST_P(FaceTest, EveryFaceAnswersWithAReferenceAndLeadsBackToTheSameObject)
{
    void* pFace = nullptr;
    ASSERT_EQ(control.UIHandler()->QueryInterface(GetParam().iid, &pFace), S_OK);
    ASSERT_NE(pFace, nullptr);
    EXPECT_EQ(control.References(), 1u);
    IUnknown* pIdentity = nullptr;
    // The cast from void* is valid because every COM interface starts with the methods of
    // IUnknown.
    ASSERT_EQ(static_cast<IUnknown*>(pFace)->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pIdentity)), S_OK);
    EXPECT_EQ(pIdentity, static_cast<IUnknown*>(control.UIHandler()));
    pIdentity->Release();
    static_cast<IUnknown*>(pFace)->Release();
    EXPECT_EQ(control.References(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest,
                         ::testing::Values(FaceCase{"Unknown", IID_IUnknown},
                                           FaceCase{"DocHostUIHandler", IID_IDocHostUIHandler},
                                           FaceCase{"Dispatch", IID_IDispatch},
                                           FaceCase{"ServiceProvider", IID_IServiceProvider},
                                           FaceCase{"OleCommandTarget", IID_IOleCommandTarget},
                                           FaceCase{"DownloadManager", __uuidof(IDownloadManager)}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.what); });

TEST(WebBrowserFaceTest, OtherInterfacesAreRefusedWithANullResult)
{
    TestWebBrowser control;
    // Starts out non-null, so the check below proves that a refused query writes null instead of
    // leaving the old value.
    void* pFace = &control;
    EXPECT_EQ(control.UIHandler()->QueryInterface(IID_IOleObject, &pFace), E_NOINTERFACE);
    EXPECT_EQ(pFace, nullptr);
    EXPECT_EQ(control.UIHandler()->QueryInterface(IID_IDocHostUIHandler, nullptr), E_POINTER);
    EXPECT_EQ(control.References(), 0u);
}

// The count falls from 1 to 0 here, where a usual COM object would delete itself. The control
// lives as long as its owner keeps it, in this case the stack, so it must still answer a call
// afterwards.
TEST(WebBrowserFaceTest, TheCountNeverDeletesTheControl)
{
    TestWebBrowser control;
    control.UIHandler()->AddRef();
    EXPECT_EQ(control.UIHandler()->Release(), 0u);
    EXPECT_STREQ(control.GetClass(), L"WebBrowserUI") << "still alive";
}

TEST(WebBrowserFaceTest, TypeInformationIsNotOffered)
{
    TestWebBrowser control;
    // Any value but 0 would do: it shows that the count is written even though the call answers
    // E_NOTIMPL.
    UINT count = 5;
    EXPECT_EQ(control.Sink()->GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(count, 0u);
    ITypeInfo* pInfo = nullptr;
    EXPECT_EQ(control.Sink()->GetTypeInfo(0, 0, &pInfo), E_NOTIMPL);
    LPOLESTR name = const_cast<LPOLESTR>(L"x");
    DISPID id = 0;
    EXPECT_EQ(control.Sink()->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), E_NOTIMPL);
}

// ---- Document host -----------------------------------------------------------------

// Calls one IDocHostUIHandler method with harmless arguments and answers
// its result; out pointers are first filled with garbage.
typedef HRESULT (*HostCall)(IDocHostUIHandler*);

// One method of the document host with its two expected answers: bare when the control has no
// event handler, withDefaultHandler when it has a CWebBrowserEventHandler that overrides nothing.
struct HostCallCase
{
    const char* what;
    // A plain function pointer, so that methods with different parameters fit into one table.
    HostCall call;
    HRESULT bare;
    HRESULT withDefaultHandler;
};

// Never dereferenced, only compared with null. A method that forgets to set its out pointer leaves
// this value behind and is noticed.
void* const kGarbage = reinterpret_cast<void*>(static_cast<uintptr_t>(0x5a5a5a5a));

HRESULT CallShowContextMenu(IDocHostUIHandler* h)
{
    POINT pt = {1, 2};
    return h->ShowContextMenu(0, &pt, nullptr, nullptr);
}
HRESULT CallShowUI(IDocHostUIHandler* h)
{
    return h->ShowUI(0, nullptr, nullptr, nullptr, nullptr);
}
HRESULT CallHideUI(IDocHostUIHandler* h)
{
    return h->HideUI();
}
HRESULT CallUpdateUI(IDocHostUIHandler* h)
{
    return h->UpdateUI();
}
HRESULT CallEnableModeless(IDocHostUIHandler* h)
{
    return h->EnableModeless(TRUE);
}
HRESULT CallOnDocWindowActivate(IDocHostUIHandler* h)
{
    return h->OnDocWindowActivate(TRUE);
}
HRESULT CallOnFrameWindowActivate(IDocHostUIHandler* h)
{
    return h->OnFrameWindowActivate(TRUE);
}
HRESULT CallResizeBorder(IDocHostUIHandler* h)
{
    RECT rc = {0, 0, 10, 10};
    return h->ResizeBorder(&rc, nullptr, TRUE);
}
HRESULT CallTranslateAccelerator(IDocHostUIHandler* h)
{
    MSG msg = {};
    return h->TranslateAccelerator(&msg, nullptr, 0);
}
// Success with a path still set becomes E_UNEXPECTED, a code that no row of the table expects, so
// the test fails. After any other result the pointer is not looked at.
HRESULT CallGetOptionKeyPath(IDocHostUIHandler* h)
{
    LPOLESTR key = static_cast<LPOLESTR>(kGarbage);
    const HRESULT hr = h->GetOptionKeyPath(&key, 0);
    return (hr == S_OK && key != nullptr) ? E_UNEXPECTED : hr;
}
// The pointer starts as null here and in CallGetExternal, so these two check the result alone.
HRESULT CallGetDropTarget(IDocHostUIHandler* h)
{
    IDropTarget* pTarget = nullptr;
    return h->GetDropTarget(nullptr, &pTarget);
}
HRESULT CallGetExternal(IDocHostUIHandler* h)
{
    IDispatch* pExternal = nullptr;
    return h->GetExternal(&pExternal);
}
// Stricter than the option path: out must be null whatever the result. Without a handler the
// method answers E_NOTIMPL and still has to clear the pointer.
HRESULT CallTranslateUrl(IDocHostUIHandler* h)
{
    OLECHAR* out = static_cast<OLECHAR*>(kGarbage);
    const HRESULT hr = h->TranslateUrl(0, const_cast<OLECHAR*>(L"http://a.test/"), &out);
    return out != nullptr ? E_UNEXPECTED : hr;
}
HRESULT CallFilterDataObject(IDocHostUIHandler* h)
{
    IDataObject* out = static_cast<IDataObject*>(kGarbage);
    const HRESULT hr = h->FilterDataObject(nullptr, &out);
    return out != nullptr ? E_UNEXPECTED : hr;
}

// Installing a handler changes answers even if it overrides nothing. ShowUI goes from S_OK to
// S_FALSE and GetDropTarget from S_FALSE to E_NOTIMPL, so the two columns cannot be merged.
// GetHostInfo has no row because the control answers it without the handler; it has its own test
// below.
const HostCallCase kHostCalls[] = {
    {"ShowContextMenu", CallShowContextMenu, S_OK, S_OK},
    {"ShowUI", CallShowUI, S_OK, S_FALSE},
    {"HideUI", CallHideUI, S_OK, S_OK},
    {"UpdateUI", CallUpdateUI, S_OK, S_OK},
    {"EnableModeless", CallEnableModeless, S_OK, S_OK},
    {"OnDocWindowActivate", CallOnDocWindowActivate, S_OK, S_OK},
    {"OnFrameWindowActivate", CallOnFrameWindowActivate, E_NOTIMPL, S_OK},
    {"ResizeBorder", CallResizeBorder, E_NOTIMPL, S_OK},
    {"TranslateAccelerator", CallTranslateAccelerator, S_FALSE, S_FALSE},
    {"GetOptionKeyPath", CallGetOptionKeyPath, E_NOTIMPL, S_OK},
    {"GetDropTarget", CallGetDropTarget, S_FALSE, E_NOTIMPL},
    {"GetExternal", CallGetExternal, S_FALSE, E_NOTIMPL},
    {"TranslateUrl", CallTranslateUrl, E_NOTIMPL, S_OK},
    {"FilterDataObject", CallFilterDataObject, E_NOTIMPL, S_OK},
};

// Runs each row against a new control. The default handler is a member too, but it is attached
// only in the test that needs it.
class HostCallTest : public ::testing::TestWithParam<HostCallCase>
{
protected:
    TestWebBrowser control;
    CWebBrowserEventHandler defaults;
};

TEST_P(HostCallTest, AnswerWithoutAHandler)
{
    EXPECT_EQ(GetParam().call(control.UIHandler()), GetParam().bare);
}

TEST_P(HostCallTest, AnswerOfTheHandlersDefault)
{
    control.SetWebBrowserEventHandler(&defaults);
    EXPECT_EQ(GetParam().call(control.UIHandler()), GetParam().withDefaultHandler);
}

INSTANTIATE_TEST_SUITE_P(Methods, HostCallTest, ::testing::ValuesIn(kHostCalls),
                         [](const ::testing::TestParamInfo<HostCallCase>& info) {
                             // Used in the test's name, so the entries have to be distinct and
                             // free of spaces and punctuation.
                             return std::string(info.param.what);
                         });

TEST(WebBrowserHostTest, HandlerOverridesAreWhatTheDocumentHears)
{
    TestWebBrowser control;
    RecordingHandler handler;
    // Switches the recording handler from the inherited answers to its own, which differ from the
    // defaults: S_FALSE instead of S_OK for the context menu, and the reverse for ShowUI.
    handler.overrides = true;
    control.SetWebBrowserEventHandler(&handler);
    EXPECT_EQ(CallShowContextMenu(control.UIHandler()), S_FALSE);
    EXPECT_EQ(CallShowUI(control.UIHandler()), S_OK);
    // The call was recorded, yet out still holds the garbage, which the helper turns into
    // E_UNEXPECTED. With a handler present the control therefore passes the pointer on without
    // clearing it first; that is up to the handler.
    EXPECT_EQ(CallTranslateUrl(control.UIHandler()), E_UNEXPECTED) << "the override leaves the garbage alone";
    const std::vector<std::wstring> expected = {L"ShowContextMenu 0", L"ShowUI 0", L"TranslateUrl http://a.test/"};
    EXPECT_EQ(handler.events, expected);
}

// The host zooms the page to its window's scale itself: the browser is told
// so, or it would zoom by the system's scale on top.
TEST(WebBrowserHostTest, HostInfoAsksForNoBorderAndNoScrollBarsWithoutAskingTheHandler)
{
    TestWebBrowser control;
    RecordingHandler handler;
    control.SetWebBrowserEventHandler(&handler);
    DOCHOSTUIINFO info = {};
    // Both fields are preset to show how they are treated: the dialog flag must survive, because
    // flags are added to what is there, while the double-click setting must be overwritten with
    // the default.
    info.dwFlags = DOCHOSTUIFLAG_DIALOG;
    info.dwDoubleClick = DOCHOSTUIDBLCLK_SHOWCODE;
    EXPECT_EQ(control.UIHandler()->GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.cbSize, sizeof(DOCHOSTUIINFO));
    // 0xC is 4 for no 3D border plus 8 for no scroll bars.
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(DOCHOSTUIFLAG_DIALOG | 0xC | DOCHOSTUIFLAG_DPI_AWARE));
    EXPECT_EQ(info.dwDoubleClick, static_cast<DWORD>(DOCHOSTUIDBLCLK_DEFAULT));
    EXPECT_EQ(control.UIHandler()->GetHostInfo(nullptr), E_INVALIDARG);
    EXPECT_TRUE(handler.events.empty());
}

// Asks the handler directly, as the control does not pass this call on. The default adds one flag
// to those present, with neither the scroll bar nor the DPI flag, and takes a null pointer as
// nothing to do, where the control answers E_INVALIDARG.
TEST(WebBrowserHostTest, HandlersDefaultHostInfoAddsTheFlatBorder)
{
    CWebBrowserEventHandler defaults;
    DOCHOSTUIINFO info = {};
    info.dwFlags = DOCHOSTUIFLAG_DIALOG;
    EXPECT_EQ(defaults.GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_NO3DBORDER));
    EXPECT_EQ(defaults.GetHostInfo(nullptr), S_OK);
}

TEST(WebBrowserHostTest, HandlersDefaultNavigationEventsChangeNothing)
{
    CWebBrowserEventHandler defaults;
    VARIANT url = Text(L"http://a.test/");
    // The pointers are kept in named variables so that the test can check the pointers themselves
    // afterwards, not only the values behind them.
    VARIANT* pUrl = &url;
    VARIANT* pOther = &url;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT_BOOL* pCancel = &cancel;
    defaults.BeforeNavigate2(nullptr, pUrl, pOther, pOther, pOther, pOther, pCancel);
    defaults.NavigateError(nullptr, pUrl, pOther, pOther, pCancel);
    defaults.NavigateComplete2(nullptr, pUrl, L"name");
    defaults.NewWindow3(nullptr, pCancel, 0, nullptr, nullptr);
    defaults.ProgressChange(1, 2);
    defaults.CommandStateChange(1, VARIANT_TRUE);
    EXPECT_EQ(cancel, VARIANT_FALSE);
    EXPECT_EQ(pUrl, &url);
    EXPECT_EQ(pCancel, &cancel);
    EXPECT_EQ(defaults.Download(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0), S_OK);
    VariantClear(&url);
}

// ---- Download service --------------------------------------------------------------

TEST(WebBrowserServiceTest, OnlyTheDownloadManagerIsServed)
{
    // Follows the route to the download manager: from the control to its service provider, and
    // from there by service id and interface id, both of which must match.
    TestWebBrowser control;
    IServiceProvider* pProvider = nullptr;
    ASSERT_EQ(control.UIHandler()->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&pProvider)), S_OK);
    void* pService = kGarbage;
    EXPECT_EQ(pProvider->QueryService(IID_IWebBrowserApp, IID_IWebBrowser2, &pService), E_NOINTERFACE);
    EXPECT_EQ(pService, nullptr);
    pService = kGarbage;
    // The service is right but the interface is not. Even IUnknown is refused here, unlike in
    // QueryInterface, and the result is set to null again.
    EXPECT_EQ(pProvider->QueryService(__uuidof(IDownloadManager), IID_IUnknown, &pService), E_NOINTERFACE);
    EXPECT_EQ(pService, nullptr);
    EXPECT_EQ(pProvider->QueryService(__uuidof(IDownloadManager), __uuidof(IDownloadManager), nullptr), E_POINTER);

    ASSERT_EQ(pProvider->QueryService(__uuidof(IDownloadManager), __uuidof(IDownloadManager), &pService), S_OK);
    IDownloadManager* pManager = static_cast<IDownloadManager*>(pService);
    // With nobody to take the download the call still succeeds. The same pManager is used after
    // the handler is attached, which shows that the handler is looked up at each call and not when
    // the service is handed out.
    EXPECT_EQ(pManager->Download(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0), S_OK) << "no handler";

    RecordingHandler handler;
    handler.overrides = true;
    control.SetWebBrowserEventHandler(&handler);
    // The handler's E_ABORT comes back unchanged. In the record, 0 is the value of BINDVERB_GET,
    // followed by the headers and the last argument, 936.
    EXPECT_EQ(pManager->Download(nullptr, nullptr, BINDVERB_GET, 0, nullptr, L"X-Test: 1", nullptr, 936), E_ABORT);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"Download 0 X-Test: 1 936"});
    pManager->Release();
    pProvider->Release();
    // The service and the provider each held one reference to the same control, so two releases
    // bring it to zero.
    EXPECT_EQ(control.References(), 0u);
}

// ---- Command target ----------------------------------------------------------------

const GUID kCgidDocHostCommandHandler = {0xf38bc242, 0xb950, 0x11d1, {0x89, 0x18, 0x00, 0xc0, 0x4f, 0xc2, 0xc8, 0x36}};

class CommandTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Holds a reference through the whole test, which TearDown gives back.
        ASSERT_EQ(control.UIHandler()->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&target)), S_OK);
        // An empty variant makes it visible whether a command wrote an answer.
        VariantInit(&out);
    }
    void TearDown() override
    {
        target->Release();
        document.DropUIHandler();
    }

    TestWebBrowser control;
    IOleCommandTarget* target = nullptr;
    FakeDocument document;
    VARIANT out;
};

// The group is checked before the command: a null or foreign group gives UNKNOWNGROUP even with
// the script error command, and only inside the right group does another command give
// NOTSUPPORTED. QueryStatus does not announce even the command that Exec accepts. None of these
// refusals may touch out.
TEST_F(CommandTargetTest, NothingIsSupportedButScriptErrors)
{
    OLECMD command = {OLECMDID_SHOWSCRIPTERROR, 0};
    EXPECT_EQ(target->QueryStatus(&kCgidDocHostCommandHandler, 1, &command, nullptr), OLECMDERR_E_NOTSUPPORTED);
    EXPECT_EQ(target->Exec(nullptr, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), OLECMDERR_E_UNKNOWNGROUP);
    EXPECT_EQ(target->Exec(&IID_IUnknown, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), OLECMDERR_E_UNKNOWNGROUP);
    EXPECT_EQ(target->Exec(&kCgidDocHostCommandHandler, OLECMDID_PRINT, 0, nullptr, &out), OLECMDERR_E_NOTSUPPORTED);
    EXPECT_EQ(out.vt, VT_EMPTY);
}

TEST_F(CommandTargetTest, ScriptErrorIsReadFromTheWindowEventAndSwallowed)
{
    VARIANT in;
    in.vt = VT_UNKNOWN;
    // The document is lent without an added reference and in is never cleared, so the count must
    // be back at 0 after the call.
    in.punkVal = static_cast<IHTMLDocument2*>(&document);
    EXPECT_EQ(target->Exec(&kCgidDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, &in, &out), S_OK);
    EXPECT_EQ(out.vt, VT_BOOL);
    // For this command, true as the answer tells the browser to go on running the page's scripts.
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    // The error is reached from the document through its window to the event object, and its five
    // properties are read in this order. The zero counts below cover every object on that way.
    const std::vector<std::wstring> read = {L"errorLine", L"errorCharacter", L"errorCode", L"errorMessage",
                                            L"errorUrl"};
    EXPECT_EQ(document.window.event.reads, read);
    EXPECT_EQ(document.refs, 0);
    EXPECT_EQ(document.window.refs, 0);
    EXPECT_EQ(document.window.event.refs, 0);
}

// Input from which no error can be read: vt is the type the variant claims, withDocument decides
// between the fake document and null, and isHtmlDocument whether that document can be used as
// HTML.
struct ScriptErrorInputCase
{
    const char* what;
    VARTYPE vt;
    bool withDocument;
    bool isHtmlDocument;
};

// Takes over the control, command target and document of CommandTargetTest and adds only the
// parameter.
class ScriptErrorInputTest : public CommandTargetTest, public ::testing::WithParamInterface<ScriptErrorInputCase>
{};

// Whatever arrives, the dialog stays away; the failure to read the error
// is reported.
TEST_P(ScriptErrorInputTest, DialogIsSuppressedAndTheFailureReported)
{
    document.isHtmlDocument = GetParam().isHtmlDocument;
    VARIANT in;
    in.vt = GetParam().vt;
    in.punkVal = GetParam().withDocument ? static_cast<IHTMLDocument2*>(&document) : nullptr;
    // Any failure code will do, so the test does not depend on which step gave up. The answer in
    // out has to be written all the same.
    EXPECT_TRUE(FAILED(target->Exec(&kCgidDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, &in, &out)));
    EXPECT_EQ(out.vt, VT_BOOL);
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    EXPECT_TRUE(document.window.event.reads.empty());
    EXPECT_EQ(document.refs, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ScriptErrorInputTest,
                         ::testing::Values(ScriptErrorInputCase{"NullUnknown", VT_UNKNOWN, false, true},
                                           ScriptErrorInputCase{"NotAnObject", VT_I4, false, true},
                                           ScriptErrorInputCase{"NotAnHtmlDocument", VT_UNKNOWN, true, false}),
                         [](const ::testing::TestParamInfo<ScriptErrorInputCase>& info) {
                             return std::string(info.param.what);
                         });

// With no output variant the answer has nowhere to go, and the call must get by without writing
// it.
TEST_F(CommandTargetTest, ScriptErrorWithoutInputOrOutput)
{
    EXPECT_TRUE(FAILED(target->Exec(&kCgidDocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr)));
}

// ---- Keys for the page -------------------------------------------------------------

using AcceleratorTest = FakeBrowserTest;

// The key is Tab in every message, since the tests vary only the window and the kind of message.
MSG KeyMessage(HWND hWnd, UINT uMsg)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = uMsg;
    msg.wParam = VK_TAB;
    return msg;
}

TEST_F(AcceleratorTest, KeysGoToTheBrowserWhileItsWindowHasTheFocus)
{
    ASSERT_TRUE(::IsWindow(control->GetHostWindow()));
    ::SetFocus(control->GetHostWindow());
    // The control decides by the focus, so the test stops here if the focus could not be set; the
    // later checks would mean nothing.
    ASSERT_EQ(::GetFocus(), control->GetHostWindow());
    MSG msg = KeyMessage(control->GetHostWindow(), WM_KEYDOWN);
    // Through the paint manager's pre-translation, as the message loop does.
    EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&msg));
    EXPECT_EQ(browser.acceleratorMessages, std::vector<UINT>{WM_KEYDOWN});

    // The browser now declines the key, and its S_FALSE must come back as the control's answer.
    // The count of 2 shows that WM_CHAR is offered to it just as WM_KEYDOWN was.
    browser.acceleratorResult = S_FALSE;
    msg = KeyMessage(control->GetHostWindow(), WM_CHAR);
    EXPECT_EQ(control->TranslateAccelerator(&msg), S_FALSE);
    EXPECT_EQ(browser.acceleratorMessages.size(), 2u);
}

// Each half breaks one condition and keeps the other: a mouse message while the focus is right,
// then a key while the focus is on the parent window. Both give S_FALSE without reaching the
// browser.
TEST_F(AcceleratorTest, OtherMessagesAndOtherFocusAreLeftAlone)
{
    ::SetFocus(control->GetHostWindow());
    MSG mouse = KeyMessage(control->GetHostWindow(), WM_LBUTTONDOWN);
    EXPECT_EQ(control->TranslateAccelerator(&mouse), S_FALSE);
    ::SetFocus(window.GetHWND());
    MSG key = KeyMessage(window.GetHWND(), WM_KEYDOWN);
    EXPECT_EQ(control->TranslateAccelerator(&key), S_FALSE);
    EXPECT_TRUE(browser.acceleratorMessages.empty());
}

TEST_F(AcceleratorTest, ReleasedControlNoLongerTranslates)
{
    control->ReleaseBrowser();
    ::SetFocus(control->GetHostWindow());
    MSG msg = KeyMessage(control->GetHostWindow(), WM_KEYDOWN);
    // The return value is left unchecked; what counts is that the released browser hears nothing,
    // even with the focus on the host window.
    CPaintManagerUI::TranslateMessage(&msg);
    EXPECT_TRUE(browser.acceleratorMessages.empty());
}

// The kind of message is checked before the browser: a key without a browser gives E_NOTIMPL,
// while a mouse move gives the same S_FALSE as it does with one.
TEST(WebBrowserAcceleratorTest, WithoutABrowserKeysAreNotImplemented)
{
    TestWebBrowser control;
    MSG msg = KeyMessage(nullptr, WM_KEYDOWN);
    EXPECT_EQ(control.TranslateAccelerator(&msg), E_NOTIMPL);
    msg.message = WM_MOUSEMOVE;
    EXPECT_EQ(control.TranslateAccelerator(&msg), S_FALSE);
}

} // namespace
