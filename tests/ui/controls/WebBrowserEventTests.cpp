// The browser's events as the control passes them on: the creation order
// of the first navigations and the subscription, each dispatched event with
// its arguments and by-reference answers, the events that are not passed
// on, and events with missing or strangely typed arguments.
#include "tests/ui/controls/WebBrowserTestSupport.h"

#include <algorithm>

using namespace Veneer;
using namespace browsertest;

namespace {

// Ids by which Invoke tells the browser's events apart. The tests below pass the ids of a few
// other events as bare numbers.
const DISPID kStatusTextChange = 102;
const DISPID kCommandStateChange = 105;
const DISPID kProgressChange = 108;
const DISPID kBeforeNavigate2 = 250;
const DISPID kNavigateComplete2 = 252;
const DISPID kDocumentComplete = 259;
const DISPID kNavigateError = 271;
const DISPID kNewWindow3 = 273;

// The storage of one BeforeNavigate2, as the browser would hold it.
struct NavigationArgs
{
    // postData and headers are value-initialised, which zeroes them and so makes them VT_EMPTY.
    // Both are still passed by reference, as arguments that carry nothing.
    NavigationArgs()
        : url(Text(L"http://game.test/play")),
          flags(Long(0)),
          frame(Text(L"")),
          postData(),
          headers()
    {}
    // Only the two strings own memory. The flags are a plain number and the other two variants
    // stay empty, so there is nothing to clear in them.
    ~NavigationArgs()
    {
        VariantClear(&url);
        VariantClear(&frame);
    }

    // Lists the seven arguments in the order the event declares them, with the frame first and
    // cancel last. All but the first are pointers into this object, so it has to outlive the call
    // that uses them, and whatever a handler writes shows up in its fields.
    std::vector<VARIANT> Build(IDispatch* pFrame)
    {
        return {Dispatch(pFrame), ByRef(&url),     ByRef(&flags), ByRef(&frame),
                ByRef(&postData), ByRef(&headers), ByRef(&cancel)};
    }

    VARIANT url;
    VARIANT flags;
    VARIANT frame;
    VARIANT postData;
    VARIANT headers;
    VARIANT_BOOL cancel = VARIANT_FALSE;
};

using BrowserEventTest = FakeBrowserTest;

// Advise comes last, so nothing the browser raises during the two Navigate2 calls can arrive
// through this subscription. The list is compared as a whole: an extra call or a changed order
// fails too. A nonzero cookie shows that the connection was really made.
TEST_F(BrowserEventTest, CreationOpensBlankThenTheHomePageThenSubscribes)
{
    const std::vector<std::wstring> expected = {L"Navigate2 about:blank", L"Navigate2 http://home.test/", L"Advise"};
    EXPECT_EQ(browser.calls, expected);
    EXPECT_NE(control->Cookie(), 0u);
}

// Compares addresses, not contents: the handler has to receive the caller's own variants, because
// a copy would lose anything it writes back. Cancel keeps its VARIANT_FALSE when the handler does
// not ask to stop.
TEST_F(BrowserEventTest, BeforeNavigate2HandsTheBrowsersOwnArgumentsToTheHandler)
{
    NavigationArgs args;
    ASSERT_EQ(Fire(kBeforeNavigate2, args.Build(&browser)), S_OK);
    ASSERT_EQ(handler.events, std::vector<std::wstring>{L"BeforeNavigate2 http://game.test/play"});
    EXPECT_EQ(handler.lastDispatch, static_cast<IDispatch*>(&browser));
    EXPECT_EQ(handler.lastUrl, &args.url);
    EXPECT_EQ(handler.lastFlags, &args.flags);
    EXPECT_EQ(handler.lastCancel, &args.cancel);
    EXPECT_EQ(args.cancel, VARIANT_FALSE);
}

TEST_F(BrowserEventTest, HandlerCancelsThroughTheCancelArgument)
{
    // Makes the recording handler write through the cancel pointer it is given, so the answer can
    // be read back from args after the event returns.
    handler.cancel = true;
    NavigationArgs args;
    ASSERT_EQ(Fire(kBeforeNavigate2, args.Build(&browser)), S_OK);
    EXPECT_EQ(args.cancel, VARIANT_TRUE);
}

TEST_F(BrowserEventTest, NavigateComplete2InstallsTheUIHandlerAndNamesTheControl)
{
    VARIANT url = Text(L"http://game.test/");
    EXPECT_EQ(Fire(kNavigateComplete2, {Dispatch(&browser), ByRef(&url)}), S_OK);
    // Clearing before the checks does no harm, since handler.events holds its own wstring copies
    // of the text.
    VariantClear(&url);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"NavigateComplete2 http://game.test/ browser"});
    EXPECT_EQ(browser.document.uiHandler, control->UIHandler());
    // Every completed navigation installs it again, frames included.
    VARIANT frameUrl = Text(L"http://game.test/frame");
    Fire(kNavigateComplete2, {Dispatch(&browser), ByRef(&frameUrl)});
    VariantClear(&frameUrl);
    // One installation for each of the two events fired here, which also shows that creating the
    // control installed none.
    EXPECT_EQ(browser.document.uiHandlerSets, 2);
}

// Tries two obstacles one after the other: first a document that cannot take a UI handler, then no
// document at all. Neither may turn the event into a failure or keep it from the handler, hence
// two recorded events and no installation.
TEST_F(BrowserEventTest, NavigateComplete2WithoutAHostableDocumentStillReachesTheHandler)
{
    browser.document.isCustomDoc = false;
    VARIANT url = Text(L"http://game.test/");
    EXPECT_EQ(Fire(kNavigateComplete2, {Dispatch(&browser), ByRef(&url)}), S_OK);
    browser.hasDocument = false;
    EXPECT_EQ(Fire(kNavigateComplete2, {Dispatch(&browser), ByRef(&url)}), S_OK);
    VariantClear(&url);
    EXPECT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(browser.document.uiHandlerSets, 0);
}

// The event is used up inside the control: it changes the page and answers S_OK, but the handler's
// list stays empty. The three style writes are compared in order. The zero reference counts at the
// end show that each pointer taken to the body and its style was released again.
TEST_F(BrowserEventTest, DocumentCompleteHidesScrollBarsAndBordersWithoutTellingTheHandler)
{
    VARIANT url = Text(L"http://game.test/");
    EXPECT_EQ(Fire(kDocumentComplete, {Dispatch(&browser), ByRef(&url)}), S_OK);
    VariantClear(&url);
    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(browser.document.body.scroll, L"no");
    const std::vector<std::wstring> styled = {L"overflow=hidden", L"border=none", L"borderStyle=none"};
    EXPECT_EQ(browser.document.body.style.writes, styled);
    EXPECT_EQ(browser.document.body.refs, 0);
    EXPECT_EQ(browser.document.body.style.refs, 0);
}

// One document with a piece missing, and what restyling should still achieve. The flags follow the
// path from the browser to the document, its body and the body's style; scroll and styleWrites are
// the expected outcome.
struct DocumentShapeCase
{
    const char* what;
    bool hasDocument;
    bool isHtmlDocument;
    bool hasBody;
    bool isBodyElement;
    bool hasStyle;
    const wchar_t* scroll;
    size_t styleWrites;
};

// FakeBrowserTest already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class DocumentShapeTest : public FakeBrowserTest, public ::testing::WithParamInterface<DocumentShapeCase>
{};

// The scroll attribute and the style are handled independently. In FramesetBody the element is no
// body element, so scroll is left alone while all 3 styles are written; in NoStyle scroll becomes
// "no" with 0 writes. Whatever is missing, the event answers S_OK.
TEST_P(DocumentShapeTest, RestylesWhatThereIs)
{
    const DocumentShapeCase& c = GetParam();
    browser.hasDocument = c.hasDocument;
    browser.document.isHtmlDocument = c.isHtmlDocument;
    browser.document.hasBody = c.hasBody;
    browser.document.body.isBodyElement = c.isBodyElement;
    browser.document.body.hasStyle = c.hasStyle;
    VARIANT url = Text(L"http://game.test/");
    EXPECT_EQ(Fire(kDocumentComplete, {Dispatch(&browser), ByRef(&url)}), S_OK);
    VariantClear(&url);
    EXPECT_EQ(browser.document.body.scroll, c.scroll);
    EXPECT_EQ(browser.document.body.style.writes.size(), c.styleWrites);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentShapeTest,
                         ::testing::Values(DocumentShapeCase{"NoDocument", false, true, true, true, true, L"", 0},
                                           DocumentShapeCase{"NotHtml", true, false, true, true, true, L"", 0},
                                           DocumentShapeCase{"NoBody", true, true, false, true, true, L"", 0},
                                           DocumentShapeCase{"FramesetBody", true, true, true, false, true, L"", 3},
                                           DocumentShapeCase{"NoStyle", true, true, true, true, false, L"no", 0}),
                         [](const ::testing::TestParamInfo<DocumentShapeCase>& info) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters and digits and must differ from the others in the suite.
                             return std::string(info.param.what);
                         });

TEST_F(BrowserEventTest, NavigateErrorPassesUrlFrameStatusAndCancel)
{
    handler.cancel = true;
    VARIANT url = Text(L"http://game.test/missing");
    VARIANT frame = Text(L"main");
    VARIANT status = Long(404);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // Order of the event: frame, address, target frame name, status, cancel. The handler is handed
    // the status as a variant, which is why the record below shows its type as well, I4:404.
    EXPECT_EQ(Fire(kNavigateError, {Dispatch(&browser), ByRef(&url), ByRef(&frame), ByRef(&status), ByRef(&cancel)}),
              S_OK);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"NavigateError http://game.test/missing main I4:404"});
    EXPECT_EQ(handler.lastDispatch, static_cast<IDispatch*>(&browser));
    EXPECT_EQ(cancel, VARIANT_TRUE);
    VariantClear(&url);
    VariantClear(&frame);
}

// Unlike in the navigation events, only the window slot and cancel come by reference here; flags,
// context and address are plain values. The slot is compared by address, because a handler can
// supply a window only by writing to the caller's own pointer.
TEST_F(BrowserEventTest, NewWindow3PassesTheWindowSlotCancelFlagsAndUrls)
{
    handler.cancel = true;
    IDispatch* pNewWindow = nullptr;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT context = Text(L"http://game.test/");
    VARIANT url = Text(L"http://game.test/popup");
    VARIANT flags;
    flags.vt = VT_UI4;
    flags.ulVal = 0x6;
    EXPECT_EQ(Fire(kNewWindow3, {ByRef(&pNewWindow), ByRef(&cancel), flags, context, url}), S_OK);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"NewWindow3 6 http://game.test/ http://game.test/popup"});
    EXPECT_EQ(handler.lastWindowSlot, &pNewWindow);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    VariantClear(&context);
    VariantClear(&url);
}

TEST_F(BrowserEventTest, CommandStateChangePassesCommandAndEnable)
{
    // VARIANT_TRUE is -1, not 1, and reaches the handler unchanged, so the record reads "2 -1".
    EXPECT_EQ(Fire(kCommandStateChange, {Long(2), Bool(true)}), S_OK);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"CommandStateChange 2 -1"});
}

// The browser asks for this value through the same Invoke that delivers events. The answer 0x30
// joins two bits, 0x10 for images and 0x20 for videos. The second call passes no result variant,
// which must neither be written to nor cause an error.
TEST_F(BrowserEventTest, AmbientDownloadControlAsksForImagesAndVideos)
{
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(Fire(-5512, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 0x30);
    EXPECT_EQ(Fire(-5512, {}), S_OK) << "no place for a result";
}

// An event the handler never hears of, with the code Invoke gives back: S_OK for the status text,
// which is accepted and dropped, and DISP_E_MEMBERNOTFOUND for ids the control does not take.
struct QuietEventCase
{
    const char* what;
    DISPID id;
    HRESULT result;
};

class QuietEventTest : public FakeBrowserTest, public ::testing::WithParamInterface<QuietEventCase>
{};

TEST_P(QuietEventTest, HandlerHearsNothing)
{
    VARIANT text = Text(L"status");
    // The same three arguments serve every id, whatever the real event would carry.
    EXPECT_EQ(Fire(GetParam().id, {Long(5), Long(10), text}), GetParam().result);
    VariantClear(&text);
    EXPECT_TRUE(handler.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Events, QuietEventTest,
                         ::testing::Values(QuietEventCase{"StatusTextChange", kStatusTextChange, S_OK},
                                           QuietEventCase{"ProgressChange", kProgressChange, DISP_E_MEMBERNOTFOUND},
                                           QuietEventCase{"TitleChange", 113, DISP_E_MEMBERNOTFOUND},
                                           QuietEventCase{"Unknown", 9999, DISP_E_MEMBERNOTFOUND}),
                         [](const ::testing::TestParamInfo<QuietEventCase>& info) {
                             return std::string(info.param.what);
                         });

// The argument count is the full seven and the id is a known one, so the interface id alone gets
// the call refused. Invoke reserves that parameter and expects IID_NULL.
TEST_F(BrowserEventTest, InvokeForAnInterfaceOtherThanNullIsRefused)
{
    NavigationArgs args;
    std::vector<VARIANT> argv = args.Build(&browser);
    DISPPARAMS params = {argv.data(), nullptr, static_cast<UINT>(argv.size()), 0};
    EXPECT_EQ(control->Sink()->Invoke(kBeforeNavigate2, IID_IDispatch, 0, DISPATCH_METHOD, &params, nullptr, nullptr,
                                      nullptr),
              E_INVALIDARG);
    EXPECT_TRUE(handler.events.empty());
}

// This control has neither a handler nor a browser behind it. The same seven arguments are used
// for NavigateComplete2, which needs only the first two: surplus arguments are accepted. With
// nobody to object, cancel stays VARIANT_FALSE.
TEST_F(BrowserEventTest, WithoutAHandlerEventsAreStillAnswered)
{
    TestWebBrowser bare;
    NavigationArgs args;
    std::vector<VARIANT> argv = args.Build(&browser);
    // DISPPARAMS keeps its arguments last first, so a list in declared order has to be turned
    // round before a direct Invoke.
    std::reverse(argv.begin(), argv.end());
    DISPPARAMS params = {argv.data(), nullptr, static_cast<UINT>(argv.size()), 0};
    EXPECT_EQ(bare.Sink()->Invoke(kBeforeNavigate2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(bare.Sink()->Invoke(kNavigateComplete2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(args.cancel, VARIANT_FALSE);
}

// ---- Malformed events --------------------------------------------------------------

struct ShortEventCase
{
    const char* what;
    DISPID id;
    size_t argCount;
};

class ShortEventTest : public FakeBrowserTest, public ::testing::WithParamInterface<ShortEventCase>
{};

// Long(1) has the wrong type for most of these places, but the code returned is about the count.
TEST_P(ShortEventTest, TooFewArgumentsAreRefusedWithoutCallingTheHandler)
{
    std::vector<VARIANT> args(GetParam().argCount, Long(1));
    EXPECT_EQ(Fire(GetParam().id, args), DISP_E_BADPARAMCOUNT);
    EXPECT_TRUE(handler.events.empty());
}

// Four rows stop one short of the full list, such as 6 of 7 for BeforeNavigate2. NewWindow3 is
// tried with no arguments at all, so its row does not show how many it needs at least.
INSTANTIATE_TEST_SUITE_P(Events, ShortEventTest,
                         ::testing::Values(ShortEventCase{"BeforeNavigate2", kBeforeNavigate2, 6},
                                           ShortEventCase{"NavigateComplete2", kNavigateComplete2, 1},
                                           ShortEventCase{"NavigateError", kNavigateError, 4},
                                           ShortEventCase{"NewWindow3", kNewWindow3, 0},
                                           ShortEventCase{"CommandStateChange", kCommandStateChange, 1}),
                         [](const ::testing::TestParamInfo<ShortEventCase>& info) {
                             return std::string(info.param.what);
                         });

// Missing DISPPARAMS count as too few arguments: the same code comes back, for the same five
// events as above.
TEST_F(BrowserEventTest, NullParametersAreRefused)
{
    for (DISPID id : {kBeforeNavigate2, kNavigateComplete2, kNavigateError, kNewWindow3, kCommandStateChange}) {
        EXPECT_EQ(control->Sink()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
                  DISP_E_BADPARAMCOUNT)
            << id;
    }
    EXPECT_TRUE(handler.events.empty());
}

// Plain values where the browser sends references: the handler still gets
// something to read and a cancel it can write to.
TEST_F(BrowserEventTest, PlainArgumentsInsteadOfReferencesReachTheHandlerSafely)
{
    handler.cancel = true;
    VARIANT url = Text(L"http://game.test/plain");
    // The count is right but only the address has a usable type, and it comes by value. It is
    // still read, while the number in place of the frame turns into a null pointer.
    EXPECT_EQ(Fire(kBeforeNavigate2, {Long(1), url, Long(0), Long(0), Long(0), Long(0), Bool(false)}), S_OK);
    ASSERT_EQ(handler.events, std::vector<std::wstring>{L"BeforeNavigate2 http://game.test/plain"});
    EXPECT_EQ(handler.lastDispatch, nullptr);
    // The cancel came by value, so there is no caller's variable to write to. The handler was told
    // to cancel and writes through this pointer, so it must never be null.
    ASSERT_NE(handler.lastCancel, nullptr);

    // Emptied before each further event, so that every check sees only the event just fired.
    handler.events.clear();
    EXPECT_EQ(Fire(kNavigateError, {Long(0), url, Long(0), Long(0), Long(7)}), S_OK);
    EXPECT_EQ(handler.events.size(), 1u);

    handler.events.clear();
    EXPECT_EQ(Fire(kNewWindow3, {Long(0), Long(0), url, Long(1), Long(2)}), S_OK);
    // A string where the flags belong reads as 0, and numbers where strings belong arrive as null
    // pointers, recorded as "(null)".
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"NewWindow3 0 (null) (null)"});
    ASSERT_NE(handler.lastWindowSlot, nullptr);

    handler.events.clear();
    EXPECT_EQ(Fire(kCommandStateChange, {url, url}), S_OK);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"CommandStateChange 0 0"});
    // The variants in the lists above are plain copies that share this one string, so it is freed
    // once, here at the end.
    VariantClear(&url);
}

} // namespace
