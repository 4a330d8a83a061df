// A windowed object lives in the site's child window, which follows the
// control's rectangle and visibility; the site, frame and enumerator
// answer the containment protocol, also after the control has let go.
#include "tests/support/DrawingTestSupport.h"
#include "tests/ui/controls/ActiveXTestSupport.h"
#include "ui/controls/ActiveXFrameWnd.h"

#include <functional>

using namespace Veneer;
using namespace activextest;

namespace {

// The window's own switch; the test windows stay hidden, and so would
// every child window's visibility.
bool HasVisibleStyle(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points into the
// parent's client area makes it comparable with the rectangle given to SetPos.
RECT WindowRectInParent(HWND hwnd)
{
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

class WindowedTest : public ActiveXHostTest
{
protected:
    // The class id has to be set before SetPos, because SetPos creates the object and with it the
    // child window that host keeps. The tests use host even after a release, when the control no
    // longer returns it.
    void SetUp() override
    {
        ActiveXHostTest::SetUp();
        UseTestObject(kClsidWindowed);
        control->SetPos(kItem);
        host = control->GetHostWindow();
        ASSERT_NE(host, nullptr);
    }

    HWND host = nullptr;
};

TEST_F(WindowedTest, ChildWindowSitsAtTheItemRectangle)
{
    wchar_t text[32] = {};
    ::GetClassNameW(host, text, 32);
    EXPECT_STREQ(text, L"ActiveXWnd");
    ::GetWindowTextW(host, text, 32);
    EXPECT_STREQ(text, L"UIActiveX");
    EXPECT_EQ(::GetParent(host), PaintWindow());
    const LONG_PTR style = ::GetWindowLongPtrW(host, GWL_STYLE);
    // The mask picks out four bits, so other style bits may be set without failing the test.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    const RECT rc = WindowRectInParent(host);
    EXPECT_TRUE(::EqualRect(&rc, &kItem));
    EXPECT_EQ(CurrentProbe().siteWindow, host);
    // Three windows are nested here: the paint window holds the host, and the host holds the
    // object's own window.
    EXPECT_EQ(::GetParent(CurrentProbe().ownWindow), host);
}

TEST_F(WindowedTest, ObjectRectanglesStartAtTheOrigin)
{
    // The object is placed relative to the host window, not the paint window. kItem therefore
    // becomes 120 - 20 = 100 wide and 90 - 30 = 60 high, with its corner at 0,0.
    const RECT rcOrigin = {0, 0, 100, 60};
    EXPECT_TRUE(::EqualRect(&CurrentProbe().posRect, &rcOrigin));
    EXPECT_TRUE(::EqualRect(&CurrentProbe().clipRect, &rcOrigin));
}

TEST_F(WindowedTest, ChildWindowFollowsTheControl)
{
    const RECT rcMoved = {50, 20, 190, 140};
    control->SetPos(rcMoved);
    const RECT rc = WindowRectInParent(host);
    EXPECT_TRUE(::EqualRect(&rc, &rcMoved));
    // The new size is 190 - 50 = 140 by 140 - 20 = 120. The host window takes up the offset of
    // 50,20, so the object sees a change of size but not of origin.
    const RECT rcOrigin = {0, 0, 140, 120};
    EXPECT_TRUE(::EqualRect(&CurrentProbe().posRect, &rcOrigin));
}

struct VisibilityCase
{
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* what;
    std::function<void(CControlUI&, bool)> setVisible;
};

// Two separate switches can hide a control, and the child window has to follow both. Each case
// turns its switch off and on again, so a window that hides but does not come back fails as well.
class WindowedVisibilityTest : public WindowedTest, public ::testing::WithParamInterface<VisibilityCase>
{};

TEST_P(WindowedVisibilityTest, HidingTheControlHidesTheWindow)
{
    GetParam().setVisible(*control, false);
    EXPECT_FALSE(HasVisibleStyle(host));
    GetParam().setVisible(*control, true);
    EXPECT_TRUE(HasVisibleStyle(host));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, WindowedVisibilityTest,
    ::testing::Values(VisibilityCase{"Own", [](CControlUI& c, bool b) { c.SetVisible(b); }},
                      VisibilityCase{"Parent", [](CControlUI& c, bool b) { c.SetInternVisible(b); }}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.what); });

TEST_F(ActiveXHostTest, ControlHiddenBeforeCreationKeepsItsWindowHidden)
{
    UseTestObject(kClsidWindowed);
    // Hidden before SetPos, the control still creates its object and window, as the check for a
    // host window shows. The window just lacks WS_VISIBLE until SetVisible(true) adds it to the
    // existing window.
    control->SetVisible(false);
    control->SetPos(kItem);
    ASSERT_NE(control->GetHostWindow(), nullptr);
    EXPECT_FALSE(HasVisibleStyle(control->GetHostWindow()));
    control->SetVisible(true);
    EXPECT_TRUE(HasVisibleStyle(control->GetHostWindow()));
}

TEST_F(WindowedTest, PaintDrawsNothing)
{
    // The object paints in its own child window, so the control must leave the toolkit's device
    // context alone. The canvas starts out filled with 0xFFFFFFFF, and a single pixel of another
    // value would show that something was drawn.
    drawingtest::Canvas canvas(200, 150, 0xFFFFFFFF);
    control->DoPaint(canvas.Dc(), RECT{0, 0, 200, 150});
    EXPECT_EQ(CurrentProbe().draws, 0);
    EXPECT_EQ(canvas.CountNot(RECT{0, 0, 200, 150}, 0xFFFFFFFF), 0);
}

TEST_F(WindowedTest, ChildWindowMessages)
{
    EXPECT_EQ(::SendMessageW(host, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), 0);
    // A nonzero answer to WM_ERASEBKGND means that the background needs no further erasing, so the
    // host does not paint over what the object draws itself.
    EXPECT_EQ(::SendMessageW(host, WM_ERASEBKGND, 0, 0), 1) << "the object has a view";
    ::SendMessageW(host, WM_SETFOCUS, 0, 0);
    // The focus messages are sent directly, so the test does not depend on where the real keyboard
    // focus is. The site answers S_OK while it counts as focused and S_FALSE afterwards.
    EXPECT_EQ(control->Site()->GetFocus(), S_OK);
    EXPECT_EQ(Calls().back(), 'U') << "focus UI-activates the object";
    ::SendMessageW(host, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(control->Site()->GetFocus(), S_FALSE);
    // MA_ACTIVATE lets the click activate the window and still passes the mouse message on, so the
    // first click is not swallowed.
    EXPECT_EQ(::SendMessageW(host, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(PaintWindow()),
                             MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_ACTIVATE);
}

TEST_F(WindowedTest, WindowContextNamesThePaintWindow)
{
    // These two values were recorded while SetUp created the object. The rest of the test asks the
    // site for the same context directly.
    EXPECT_EQ(CurrentProbe().frameInfoSize, sizeof(OLEINPLACEFRAMEINFO));
    EXPECT_EQ(CurrentProbe().frameWindow, PaintWindow());
    IOleInPlaceSiteWindowless* pSite = control->Site();
    IOleInPlaceFrame* pFrame = nullptr;
    IOleInPlaceUIWindow* pDoc = nullptr;
    RECT rcPos = {};
    RECT rcClip = {};
    OLEINPLACEFRAMEINFO info = {};
    ASSERT_EQ(pSite->GetWindowContext(&pFrame, &pDoc, &rcPos, &rcClip, &info), S_OK);
    EXPECT_EQ(pDoc, nullptr);
    const RECT rcClient = {0, 0, 100, 60};
    EXPECT_TRUE(::EqualRect(&rcPos, &rcClient));
    EXPECT_TRUE(::EqualRect(&rcClip, &rcClient));
    EXPECT_FALSE(info.fMDIApp);
    EXPECT_EQ(info.cAccelEntries, 1u);
    EXPECT_NE(info.haccel, nullptr);
    // All out pointers are required. The test goes on using the frame from the first call, so this
    // refused call must not set pFrame to null.
    EXPECT_EQ(pSite->GetWindowContext(&pFrame, nullptr, &rcPos, &rcClip, &info), E_POINTER);

    HWND hwnd = nullptr;
    EXPECT_EQ(pFrame->GetWindow(&hwnd), S_OK);
    EXPECT_EQ(hwnd, PaintWindow());
    EXPECT_EQ(pFrame->RequestBorderSpace(nullptr), INPLACE_E_NOTOOLSPACE);
    EXPECT_EQ(pFrame->TranslateAccelerator(nullptr, 0), S_FALSE);
    EXPECT_EQ(pFrame->SetStatusText(L"x"), S_OK);
    IOleInPlaceUIWindow* pUIWindow = nullptr;
    ASSERT_EQ(pFrame->QueryInterface(IID_IOleInPlaceUIWindow, reinterpret_cast<void**>(&pUIWindow)), S_OK);
    // IOleInPlaceFrame derives from IOleInPlaceUIWindow, so both interfaces of the frame share one
    // address. QueryInterface added a reference, which the Release below gives back.
    EXPECT_EQ(static_cast<IUnknown*>(pUIWindow), static_cast<IUnknown*>(pFrame));
    pUIWindow->Release();
    // Starts out non-null so that the check below can tell whether the failed query cleared it, as
    // COM requires.
    IUnknown* pNone = &outerSite;
    EXPECT_EQ(pFrame->QueryInterface(IID_IOleClientSite, reinterpret_cast<void**>(&pNone)), E_NOINTERFACE);
    EXPECT_EQ(pNone, nullptr);
    // A count of 0 shows that the caller held the last reference to the frame. A reference kept by
    // the site or by the object would show up here.
    EXPECT_EQ(pFrame->Release(), 0u);
}

TEST_F(WindowedTest, ReleaseDestroysTheChildWindowAndTheSite)
{
    // From here the site holds a reference to outerSite. The count of 1 at the end therefore
    // proves that the site itself was destroyed, not just detached from the control.
    WatchSite();
    // Read before the release, so that the handle of the object's window can still be tested
    // afterwards.
    HWND own = CurrentProbe().ownWindow;
    control->Release();
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_FALSE(::IsWindow(own));
    EXPECT_EQ(control->GetHostWindow(), nullptr);
    EXPECT_EQ(CurrentProbe().liveObjects, 0);
    EXPECT_EQ(outerSite.refs, 1);
}

TEST_F(WindowedTest, ReleaseThenCreateAgain)
{
    control->Release();
    // Neither UseTestObject nor SetPos is called again, so the class id, the module name and the
    // rectangle have to survive a release. One live object, not two, shows that the first one is
    // gone.
    ASSERT_TRUE(control->Create());
    EXPECT_EQ(CurrentProbe().liveObjects, 1);
    EXPECT_TRUE(::IsWindow(control->GetHostWindow()));
}

TEST(ActiveXFrameTest, ActiveObjectIsHeldUntilReplacedOrReleased)
{
    CountingUnknown first;
    CountingUnknown second;
    // The frame is created with a count of 1, which the Release below takes to 0. It has no owner
    // window, which is why GetWindow answers E_UNEXPECTED.
    auto* pFrame = new CActiveXFrameWnd(nullptr);
    // The counting objects stand in for active objects: only counts matter.
    auto* pFirst = reinterpret_cast<IOleInPlaceActiveObject*>(static_cast<IUnknown*>(&first));
    // The casts work only as long as the frame calls nothing but the IUnknown methods, which come
    // first in every COM interface. A call to a method of IOleInPlaceActiveObject would run past
    // the end of the counting object's function table.
    auto* pSecond = reinterpret_cast<IOleInPlaceActiveObject*>(static_cast<IUnknown*>(&second));
    EXPECT_EQ(pFrame->SetActiveObject(pFirst, nullptr), S_OK);
    // Setting the same object twice must not add up: first goes from 1 to 2 and stays there.
    // Setting second takes first back to 1 and second to 2, and destroying the frame returns
    // second to 1.
    EXPECT_EQ(pFrame->SetActiveObject(pFirst, nullptr), S_OK);
    EXPECT_EQ(first.refs, 2);
    EXPECT_EQ(pFrame->SetActiveObject(pSecond, nullptr), S_OK);
    EXPECT_EQ(first.refs, 1);
    EXPECT_EQ(second.refs, 2);
    HWND hwnd = nullptr;
    EXPECT_EQ(pFrame->GetWindow(&hwnd), E_UNEXPECTED);
    pFrame->Release();
    EXPECT_EQ(second.refs, 1);
}

// The site's answers that do not depend on a window.
class SiteTest : public WindowedTest
{
protected:
    CActiveXCtrl* Site() const { return control->Site(); }
};

// The site has several COM bases, each at its own address inside the object, so a pointer to the
// wrong base would call the wrong methods. The casts in the table name the base expected for each
// id. IUnknown has to give one fixed address, because COM compares objects by it.
TEST_F(SiteTest, QueryInterfaceHandsOutTheRightPointers)
{
    CActiveXCtrl* pSite = Site();
    const struct
    {
        const IID* iid;
        void* expected;
    } kCases[] = {
        {&IID_IUnknown, static_cast<IOleInPlaceSiteWindowless*>(pSite)},
        {&IID_IOleWindow, static_cast<IOleInPlaceSiteWindowless*>(pSite)},
        {&IID_IOleInPlaceSite, static_cast<IOleInPlaceSiteWindowless*>(pSite)},
        {&IID_IOleInPlaceSiteEx, static_cast<IOleInPlaceSiteWindowless*>(pSite)},
        {&IID_IOleInPlaceSiteWindowless, static_cast<IOleInPlaceSiteWindowless*>(pSite)},
        {&IID_IOleClientSite, static_cast<IOleClientSite*>(pSite)},
        {&IID_IOleControlSite, static_cast<IOleControlSite*>(pSite)},
        {&IID_IObjectWithSite, static_cast<IObjectWithSite*>(pSite)},
        {&IID_IOleContainer, static_cast<IOleContainer*>(pSite)},
        {&IID_IDispatch, nullptr},
    };
    for (const auto& c : kCases) {
        // Starts out non-null, so the IDispatch row also checks that a refused query clears the
        // pointer.
        void* pOut = &outerSite;
        // Asked through IOleClientSite, although several rows expect another base: the answer must
        // not depend on the interface that was used for asking.
        const HRESULT hr = static_cast<IOleClientSite*>(pSite)->QueryInterface(*c.iid, &pOut);
        EXPECT_EQ(hr, c.expected != nullptr ? S_OK : E_NOINTERFACE) << ClsidText(*c.iid).c_str();
        EXPECT_EQ(pOut, c.expected);
        // Every COM interface begins with the IUnknown methods, so the untyped pointer can be
        // released through IUnknown. This undoes the reference that the query added.
        if (pOut != nullptr) static_cast<IUnknown*>(pOut)->Release();
    }
}

TEST_F(SiteTest, EnumerationYieldsTheObjectOnce)
{
    IEnumUnknown* pEnum = nullptr;
    ASSERT_EQ(Site()->EnumObjects(OLECONTF_EMBEDDINGS, &pEnum), S_OK);
    const LONG refsBefore = CurrentProbe().objectRefs;
    // Three references belong to the active object and the fourth to the enumerator. Releasing the
    // enumerator at the end has to bring the count back to 3.
    EXPECT_EQ(refsBefore, 4) << "the enumerator holds the object";
    IUnknown* pItems[3] = {};
    // Preset to a value that Next cannot return here, so a call that leaves it unwritten is
    // noticed.
    ULONG fetched = 9;
    EXPECT_EQ(pEnum->Next(3, pItems, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(pItems[0], static_cast<IUnknown*>(control->Object()));
    pItems[0]->Release();
    EXPECT_EQ(pEnum->Next(1, pItems, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(pEnum->Reset(), S_OK);
    EXPECT_EQ(pEnum->Skip(0xFFFFFFFFu), S_OK);
    // A null count is allowed when a single item is asked for.
    EXPECT_EQ(pEnum->Next(1, pItems, nullptr), S_FALSE) << "a huge skip must not wrap around";
    EXPECT_EQ(pEnum->Reset(), S_OK);
    // Reset comes first so that an item is available again. The refusal is then due to the null
    // array and not to the end of the list.
    EXPECT_EQ(pEnum->Next(1, nullptr, &fetched), E_POINTER);
    IEnumUnknown* pClone = nullptr;
    EXPECT_EQ(pEnum->Clone(&pClone), E_NOTIMPL);
    EXPECT_EQ(pEnum->Release(), 0u);
    EXPECT_EQ(CurrentProbe().objectRefs, 3);
}

TEST_F(SiteTest, ContainerAndOuterSite)
{
    IOleContainer* pContainer = nullptr;
    ASSERT_EQ(Site()->GetContainer(&pContainer), S_OK);
    EXPECT_EQ(pContainer, static_cast<IOleContainer*>(Site()));
    // GetContainer hands out a counted pointer to the site itself. Without this Release the site
    // would outlive its control.
    pContainer->Release();
    EXPECT_EQ(Site()->GetContainer(nullptr), E_POINTER);
    EXPECT_EQ(Site()->LockContainer(TRUE), S_OK);

    IUnknown* pOuter = nullptr;
    // The object set the site as its own site; the site itself has none yet.
    EXPECT_EQ(Site()->GetSite(IID_IUnknown, reinterpret_cast<void**>(&pOuter)), E_FAIL);
    EXPECT_EQ(Site()->GetSite(IID_IUnknown, nullptr), E_POINTER);
    WatchSite();
    // One reference is the counter's own and one is the site's. GetSite adds another for its
    // caller, which is released below so that TearDown finds 1 again.
    EXPECT_EQ(outerSite.refs, 2);
    ASSERT_EQ(Site()->GetSite(IID_IUnknown, reinterpret_cast<void**>(&pOuter)), S_OK);
    EXPECT_EQ(pOuter, &outerSite);
    pOuter->Release();

    IDispatch* pDispatch = nullptr;
    EXPECT_EQ(Site()->GetExtendedControl(&pDispatch), E_NOINTERFACE);
    EXPECT_EQ(Site()->GetExtendedControl(nullptr), E_POINTER);
}

struct OrphanCase
{
    // The first field names the test, the second makes one call on the site, and the third is the
    // result expected once the owner is gone.
    const char* what;
    std::function<HRESULT(CActiveXCtrl*)> call;
    HRESULT expected;
};

// After the control has let go, a site that the object still holds
// refuses what needs its owner.
class OrphanSiteTest : public ActiveXHostTest, public ::testing::WithParamInterface<OrphanCase>
{};

TEST_P(OrphanSiteTest, SiteWithoutOwnerAnswers)
{
    UseTestObject(kClsidWindowless);
    control->SetPos(kItem);
    CActiveXCtrl* pSite = control->Site();
    // Stands in for an object that keeps the site: without this reference the control's release
    // would destroy the site and the call below would use freed memory.
    pSite->AddRef();
    control->Release();
    EXPECT_EQ(GetParam().call(pSite), GetParam().expected);
    // A result of 0 shows that the control and the object have both given up their references and
    // that the refused call did not leak one.
    EXPECT_EQ(pSite->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OrphanSiteTest,
    ::testing::Values(
        OrphanCase{"GetWindow",
                   [](CActiveXCtrl* s) {
                       // Left unset, because the test looks at the result code and not at the
                       // output. The same goes for the other cases with output values.
                       HWND h;
                       return s->GetWindow(&h);
                   },
                   E_UNEXPECTED},
        OrphanCase{"ShowObject", [](CActiveXCtrl* s) { return s->ShowObject(); }, E_UNEXPECTED},
        OrphanCase{"GetCapture", [](CActiveXCtrl* s) { return s->GetCapture(); }, E_UNEXPECTED},
        OrphanCase{"SetFocus", [](CActiveXCtrl* s) { return s->SetFocus(TRUE); }, E_UNEXPECTED},
        OrphanCase{"GetDC",
                   [](CActiveXCtrl* s) {
                       HDC h;
                       return s->GetDC(nullptr, 0, &h);
                   },
                   E_UNEXPECTED},
        OrphanCase{"InvalidateRect", [](CActiveXCtrl* s) { return s->InvalidateRect(nullptr, FALSE); }, E_UNEXPECTED},
        OrphanCase{"OnInPlaceActivate", [](CActiveXCtrl* s) { return s->OnInPlaceActivate(); }, E_UNEXPECTED},
        OrphanCase{"EnumObjects",
                   [](CActiveXCtrl* s) {
                       IEnumUnknown* p;
                       return s->EnumObjects(OLECONTF_EMBEDDINGS, &p);
                   },
                   E_UNEXPECTED},
        OrphanCase{"GetExtendedControl",
                   [](CActiveXCtrl* s) {
                       IDispatch* p;
                       return s->GetExtendedControl(&p);
                   },
                   E_UNEXPECTED},
        OrphanCase{"WindowContext",
                   [](CActiveXCtrl* s) {
                       IOleInPlaceFrame* f;
                       IOleInPlaceUIWindow* d;
                       RECT r1, r2;
                       OLEINPLACEFRAMEINFO i = {};
                       return s->GetWindowContext(&f, &d, &r1, &r2, &i);
                   },
                   E_UNEXPECTED},
        OrphanCase{"OnFocus", [](CActiveXCtrl* s) { return s->OnFocus(TRUE); }, S_OK},
        OrphanCase{"LockContainer", [](CActiveXCtrl* s) { return s->LockContainer(TRUE); }, S_OK},
        OrphanCase{"SaveObject", [](CActiveXCtrl* s) { return s->SaveObject(); }, E_NOTIMPL},
        OrphanCase{"TranslateAccelerator", [](CActiveXCtrl* s) { return s->TranslateAccelerator(nullptr, 0); },
                   S_FALSE}),
    [](const ::testing::TestParamInfo<OrphanCase>& info) { return std::string(info.param.what); });

} // namespace
