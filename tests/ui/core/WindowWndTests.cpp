// CWindowWnd on real windows: class registration, routing of every message
// from WM_NCCREATE to the final call, superclasses, subclassing, the modal
// loop and the placement utilities.
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Veneer;
using namespace windowtest;

namespace {

// Drives real windows through RecordingWindow objects and compares what the objects recorded with
// what Win32 reports about the handle. A test creates a window or attaches an object to a native
// one, sends or posts messages, then reads the recorded list and the values captured at the final
// call. Tables of cases feed the superclass, modal, placement, resizing and icon tests, each case
// naming its input and the result expected. The subclass tests share one native procedure and a
// global counter, which their fixture resets before each test.
bool Contains(const std::vector<UINT>& messages, UINT uMsg)
{
    for (UINT m : messages) {
        if (m == uMsg) return true;
    }
    return false;
}

// WS_POPUP without WS_VISIBLE keeps the window off the screen. The result is null when creation
// fails, so callers check it before they use the handle.
HWND CreateHidden(RecordingWindow& window, HWND hwndOwner = nullptr)
{
    return window.Create(hwndOwner, L"test", WS_POPUP, 0, 0, 0, 100, 80, nullptr);
}

// Needs a class name of its own: Windows fixes the class style at the first registration, so
// sharing RecordingWindow's name could leave a different style in place.
class StyledWindow : public RecordingWindow
{
public:
    StyledWindow()
        : RecordingWindow(L"VeneerTestStyled")
    {}
    UINT GetClassStyle() const override { return CS_DBLCLKS | CS_HREDRAW; }
};

TEST(WindowClassTest, PlainClassIsRegisteredOnceWithArrowCursorAndNoBrush)
{
    StyledWindow window;
    ASSERT_TRUE(window.RegisterWindowClass());
    // The second call meets an existing class and must still report success. The leftover error
    // code proves that it did, so no other Win32 call may come between this line and the next.
    EXPECT_TRUE(window.RegisterWindowClass());
    EXPECT_EQ(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS), ::GetLastError());

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(::GetClassInfoExW(CPaintManagerUI::GetInstance(), L"VeneerTestStyled", &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW), wc.style);
    // Loading a system cursor returns a shared handle, which is why comparing handles is enough
    // here.
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_ARROW), wc.hCursor);
    EXPECT_EQ(nullptr, wc.hbrBackground);
    EXPECT_EQ(nullptr, wc.hIcon);
    EXPECT_EQ(0, wc.cbWndExtra);
}

// The second Create finds the class already registered by the first and must carry on rather than
// treat that as a failure.
TEST(WindowClassTest, ManyWindowsOfOneClassAllCreate)
{
    RecordingWindow first;
    RecordingWindow second;
    const HWND hFirst = CreateHidden(first);
    const HWND hSecond = CreateHidden(second);
    ASSERT_NE(nullptr, hFirst);
    ASSERT_NE(nullptr, hSecond);
    EXPECT_NE(hFirst, hSecond);
    EXPECT_EQ(hSecond, second.GetHWND());
    EXPECT_EQ(hSecond, static_cast<HWND>(second));
}

TEST(WindowRoutingTest, ObjectSeesMessagesFromNcCreateWithItsHandleSet)
{
    RecordingWindow window;
    const HWND hWnd = CreateHidden(window);
    ASSERT_NE(nullptr, hWnd);
    ASSERT_FALSE(window.messages.empty());
    EXPECT_EQ(static_cast<UINT>(WM_NCCREATE), window.messages.front());
    EXPECT_EQ(hWnd, window.handleAtFirstMessage);
    EXPECT_TRUE(Contains(window.messages, WM_CREATE));
    // For a class without a superclass the object's address sits in the window's user data.
    // Superclass windows are checked for a property instead.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&window), ::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

TEST(WindowRoutingTest, FinalMessageComesLastWithTheObjectDetached)
{
    RecordingWindow window;
    const HWND hWnd = CreateHidden(window);
    ASSERT_NE(nullptr, hWnd);
    ASSERT_TRUE(::DestroyWindow(hWnd));

    // WM_NCDESTROY itself goes to the previous procedure only.
    EXPECT_EQ(1, window.finalCalls);
    EXPECT_EQ(static_cast<UINT>(WM_DESTROY), window.messages.back());
    // Equal counts mean that nothing was recorded after the final call.
    EXPECT_EQ(window.messages.size(), window.messagesBeforeFinal);
    // The handle arrives as an argument because the object's own handle is already null by then,
    // as the next check shows.
    EXPECT_EQ(hWnd, window.finalArgument);
    EXPECT_EQ(nullptr, window.handleAtFinal);
    EXPECT_EQ(0, window.userDataAtFinal);
    EXPECT_EQ(nullptr, window.GetHWND());
}

TEST(WindowRoutingTest, ObjectCanBeUsedForANewWindowAfterTheFinalMessage)
{
    RecordingWindow window;
    ASSERT_TRUE(::DestroyWindow(CreateHidden(window)));
    const HWND hAgain = CreateHidden(window);
    ASSERT_NE(nullptr, hAgain);
    EXPECT_EQ(hAgain, window.GetHWND());
    ::DestroyWindow(hAgain);
    // One final call for each of the two windows, so the count also shows that the first
    // detachment left nothing behind to fire twice.
    EXPECT_EQ(2, window.finalCalls);
}

// A window of the class created by other code, without an object, gets
// default processing throughout.
TEST(WindowRoutingTest, WindowOfTheClassWithoutAnObjectGetsDefaultProcessing)
{
    // Only registers the class and never owns a window. Its empty message list at the end shows
    // that nothing sent to the bare window was routed to it.
    RecordingWindow registrar;
    ASSERT_TRUE(registrar.RegisterWindowClass());
    // The last argument, the creation parameter, is null, so WM_NCCREATE carries no object to
    // attach.
    const HWND hWnd = ::CreateWindowExW(0, L"VeneerTestRecording", L"bare", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                        CPaintManagerUI::GetInstance(), nullptr);
    ASSERT_NE(nullptr, hWnd);
    ::SetWindowTextW(hWnd, L"plain");
    wchar_t text[16] = {};
    ::GetWindowTextW(hWnd, text, 16);
    EXPECT_STREQ(L"plain", text);
    EXPECT_TRUE(::DestroyWindow(hWnd));
    EXPECT_TRUE(registrar.messages.empty());
}

// ---- Superclasses ----------------------------------------------------------

class SuperclassWindow : public RecordingWindow
{
public:
    SuperclassWindow(const wchar_t* pstrClassName, const wchar_t* pstrBase)
        : RecordingWindow(pstrClassName),
          m_pstrBase(pstrBase)
    {}
    const wchar_t* GetSuperClassName() const override { return m_pstrBase; }

private:
    // The pointer is kept without copying the text, so the name must outlive the window object.
    // The cases here pass string literals.
    const wchar_t* m_pstrBase;
};

// Each base class answers a message of its own that only its procedure
// understands.
struct SuperclassCase
{
    const wchar_t* className;
    const wchar_t* baseName;
    DWORD style;
    // The test sends setMsg with setValue, then getMsg, whose answer must equal expected. For the
    // edit control a limit of 17 is set and 17 must come back.
    UINT setMsg;
    WPARAM setValue;
    UINT getMsg;
    LRESULT expected;
};

class SuperclassTest : public ::testing::TestWithParam<SuperclassCase>
{};

TEST_P(SuperclassTest, BaseProcedureAnswersAndObjectSeesEveryMessage)
{
    const SuperclassCase& c = GetParam();
    // A null instance looks up the system's own classes. The procedure found here is the one the
    // object must later report as its previous procedure.
    WNDCLASSEXW base = {};
    base.cbSize = sizeof(base);
    ASSERT_TRUE(::GetClassInfoExW(nullptr, c.baseName, &base));

    SuperclassWindow window(c.className, c.baseName);
    const HWND hWnd = window.Create(nullptr, L"", WS_POPUP | c.style, 0, 0, 0, 120, 30, nullptr);
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(base.lpfnWndProc, window.PreviousProc());
    EXPECT_EQ(static_cast<UINT>(WM_NCCREATE), window.messages.front());
    // The object hangs on the window as a property named WndX, not in the user data as for a plain
    // class.
    EXPECT_EQ(static_cast<HANDLE>(&window), ::GetPropW(hWnd, L"WndX"));

    window.SendMessageW(c.setMsg, c.setValue, 0);
    EXPECT_EQ(c.expected, window.SendMessageW(c.getMsg, 0, 0));
    // The right answer alone could come from the base procedure without the object being asked, so
    // the recorded list is checked as well.
    EXPECT_TRUE(Contains(window.messages, c.getMsg));

    // A second object finds the class registered and still learns the base.
    SuperclassWindow second(c.className, c.baseName);
    ASSERT_NE(nullptr, second.Create(nullptr, L"", WS_POPUP | c.style, 0, 0, 0, 120, 30, nullptr));
    EXPECT_EQ(base.lpfnWndProc, second.PreviousProc());

    ASSERT_TRUE(::DestroyWindow(hWnd));
    EXPECT_EQ(1, window.finalCalls);
    EXPECT_EQ(nullptr, window.handleAtFinal);
    // The property must already be gone when the final call runs, just as the user data is cleared
    // for plain classes.
    EXPECT_EQ(nullptr, window.propAtFinal);
    EXPECT_EQ(nullptr, window.GetHWND());
}

// Neither value is the control's starting state: a new edit control allows far more than 17
// characters and a new check box is unchecked. A message that never reached the base procedure
// would therefore show.
const SuperclassCase kSuperclassCases[] = {
    {L"VeneerTestEdit", L"EDIT", 0, EM_SETLIMITTEXT, 17, EM_GETLIMITTEXT, 17},
    {L"VeneerTestButton", L"BUTTON", BS_AUTOCHECKBOX, BM_SETCHECK, BST_CHECKED, BM_GETCHECK, BST_CHECKED},
};

INSTANTIATE_TEST_SUITE_P(SystemClasses, SuperclassTest, ::testing::ValuesIn(kSuperclassCases));

// Without a base class there is no procedure to build on, so registration fails and Create must
// return null. The empty list shows that no window existed even for a moment.
TEST(SuperclassFailureTest, UnknownBaseClassCreatesNothing)
{
    SuperclassWindow window(L"VeneerTestOrphan", L"VeneerNoSuchBaseClass");
    EXPECT_FALSE(window.RegisterSuperclass());
    EXPECT_EQ(nullptr, window.Create(nullptr, L"", WS_POPUP, 0, 0, 0, 10, 10, nullptr));
    EXPECT_EQ(nullptr, window.GetHWND());
    EXPECT_TRUE(window.messages.empty());
}

// ---- Subclassing -----------------------------------------------------------

// A native window procedure of our own, so that the test knows which
// messages reached it.
int g_nativeMessages = 0;

// Default processing would answer the private message with 0, so a result of 55 can only have come
// from here.
LRESULT CALLBACK NativeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_APP + 5) {
        ++g_nativeMessages;
        return 55;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

class SubclassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered again for each test. From the second time on the call fails because the class
        // exists, so its result is not checked; the window creation below is what must succeed.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = NativeProc;
        wc.hInstance = CPaintManagerUI::GetInstance();
        wc.lpszClassName = L"VeneerTestNative";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, L"VeneerTestNative", L"native", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                                   CPaintManagerUI::GetInstance(), nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        g_nativeMessages = 0;
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so it is destroyed here only if it still
        // exists.
        if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    }

    // Read as a pointer-sized value, so a procedure address cut to 32 bits would differ from
    // m_native in a 64-bit build.
    LONG_PTR CurrentProc() const { return ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC); }

    HWND m_hWnd = nullptr;
    const LONG_PTR m_native = reinterpret_cast<LONG_PTR>(NativeProc);
};

TEST_F(SubclassTest, ObjectSeesMessagesFirstAndPassesThemToTheReplacedProcedure)
{
    RecordingWindow window;
    ASSERT_EQ(m_hWnd, window.Subclass(m_hWnd));
    EXPECT_TRUE(window.IsSubclassed());
    EXPECT_EQ(m_hWnd, window.GetHWND());
    EXPECT_NE(m_native, CurrentProc());
    EXPECT_EQ(NativeProc, window.PreviousProc());
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&window), ::GetWindowLongPtrW(m_hWnd, GWLP_USERDATA));

    // The answer 55 together with a count of one shows that the object passed the message on
    // exactly once and returned the native result unchanged.
    EXPECT_EQ(55, ::SendMessageW(m_hWnd, WM_APP + 5, 0, 0));
    EXPECT_EQ(1, g_nativeMessages);
    EXPECT_EQ(static_cast<UINT>(WM_APP + 5), window.messages.back());
}

TEST_F(SubclassTest, UnsubclassRestoresTheWholeProcedurePointer)
{
    RecordingWindow window;
    ASSERT_EQ(m_hWnd, window.Subclass(m_hWnd));
    window.Unsubclass();
    EXPECT_EQ(m_native, CurrentProc());
    EXPECT_FALSE(window.IsSubclassed());
    // With nothing left to call back into, the previous procedure falls back to the default one.
    EXPECT_EQ(::DefWindowProcW, window.PreviousProc());
    // Unsubclassing only gives back the procedure; the object keeps the handle.
    EXPECT_EQ(m_hWnd, window.GetHWND());

    // Clears what was recorded while subclassed, so the check below sees only messages sent after
    // the procedure was restored.
    window.messages.clear();
    EXPECT_EQ(55, ::SendMessageW(m_hWnd, WM_APP + 5, 0, 0));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SubclassTest, DestroyingASubclassedWindowRestoresItsProcedureBeforeTheFinalCall)
{
    RecordingWindow window;
    ASSERT_EQ(m_hWnd, window.Subclass(m_hWnd));
    ASSERT_TRUE(::DestroyWindow(m_hWnd));
    EXPECT_EQ(1, window.finalCalls);
    // Captured at the final call, so it shows that the native procedure was back before the object
    // was told, not merely afterwards.
    EXPECT_EQ(m_native, window.procAtFinal);
    EXPECT_EQ(0, window.userDataAtFinal);
    EXPECT_EQ(nullptr, window.GetHWND());
    EXPECT_FALSE(window.IsSubclassed());
}

TEST_F(SubclassTest, NoWindowAttachesNothing)
{
    RecordingWindow window;
    EXPECT_EQ(nullptr, window.Subclass(nullptr));
    EXPECT_EQ(nullptr, window.GetHWND());
    EXPECT_FALSE(window.IsSubclassed());
    // Unsubclassing an object that never attached must change nothing.
    window.Unsubclass();
    EXPECT_EQ(::DefWindowProcW, window.PreviousProc());
}

// ---- Modal loop --------------------------------------------------------------

const UINT kProbeOwnerState = WM_APP + 7;
// Posted to the modal window, which answers by sending itself WM_CLOSE with the code 9. A sent
// message goes straight to the window procedure and is never fetched from the queue.
const UINT kCloseBySending = WM_APP + 8;

// Reports whether its owner is enabled while the modal loop runs, and can
// close itself with a sent WM_CLOSE.
class ModalWindow : public RecordingWindow
{
public:
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (uMsg == kProbeOwnerState) ownerEnabledDuringLoop = ::IsWindowEnabled(::GetWindow(m_hWnd, GW_OWNER));
        if (uMsg == kCloseBySending) ::SendMessageW(m_hWnd, WM_CLOSE, 9, 0);
        return RecordingWindow::HandleMessage(uMsg, wParam, lParam);
    }
    // Starts as TRUE, so the test fails if the probe message is never handled.
    BOOL ownerEnabledDuringLoop = TRUE;
};

// Members are destroyed in reverse order, so the modal object goes before the object of its owner.
class ModalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A hidden owner: every visible window costs Wine seconds to take down.
        ASSERT_NE(nullptr, m_owner.Create(nullptr, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 0, 300, 200, nullptr));
        ASSERT_NE(nullptr, CreateHidden(m_modal, m_owner));
    }

    RecordingWindow m_owner;
    ModalWindow m_modal;
};

struct ModalCase
{
    const char* name;
    UINT closeMessage;
    UINT closeCode;
    UINT expected;
};

class ModalCloseTest : public ModalTest, public ::testing::WithParamInterface<ModalCase>
{};

TEST_P(ModalCloseTest, ReturnsThePostedCloseCodeAndGivesTheOwnerBack)
{
    const ModalCase& c = GetParam();
    // Posted before the loop starts and ahead of the closing message. Posted messages are fetched
    // in order, so the owner is probed while the loop still runs.
    m_modal.PostMessageW(kProbeOwnerState);
    // Close carries a code, so WM_CLOSE goes through it. Other messages are posted without one,
    // and closeCode is then unused.
    if (c.closeMessage == WM_CLOSE) {
        m_modal.Close(c.closeCode);
    } else {
        m_modal.PostMessageW(c.closeMessage);
    }
    EXPECT_EQ(c.expected, m_modal.ShowModal());
    EXPECT_FALSE(m_modal.ownerEnabledDuringLoop);
    EXPECT_TRUE(::IsWindowEnabled(m_owner));
    EXPECT_EQ(m_owner.GetHWND(), ::GetFocus());
    // finalArgument holds the old handle, since the object has dropped its own by now.
    EXPECT_FALSE(::IsWindow(m_modal.finalArgument));
    EXPECT_EQ(1, m_modal.finalCalls);
}

// Close7 posts the code 7 and ShowModal returns 7. In the last case the window is closed by a sent
// WM_CLOSE with 9, which the loop does not see, so the result is 0 and not 9.
const ModalCase kModalCases[] = {
    {"Close7", WM_CLOSE, 7, 7},
    {"Close0", WM_CLOSE, 0, 0},
    {"SentCloseCodeIsNotSeen", kCloseBySending, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Codes, ModalCloseTest, ::testing::ValuesIn(kModalCases),
                         [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

// The quit message is queued before the loop starts, so the loop ends without closing the window.
// It returns 0 and enables the owner again.
TEST_F(ModalTest, QuitEndsTheLoopAndIsPostedAgain)
{
    ::PostQuitMessage(5);
    EXPECT_EQ(0u, m_modal.ShowModal());
    EXPECT_TRUE(::IsWindow(m_modal));
    EXPECT_TRUE(::IsWindowEnabled(m_owner));
    MSG msg = {};
    // Fetching WM_QUIT shows that an outer loop would still learn of it, with its exit code 5.
    // Removing it also keeps it from ending the loops of later tests.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(5u, msg.wParam);
}

TEST(WindowStateTest, ShowAndCloseWithoutAWindowDoNothing)
{
    RecordingWindow window;
    window.ShowWindow(true, true);
    // Posting to a null handle would succeed and leave WM_CLOSE in the thread's own queue, hence
    // the look into the queue.
    window.Close(3);
    EXPECT_FALSE(HasQueuedMessage(WM_CLOSE));
    EXPECT_TRUE(window.messages.empty());
}

TEST(WindowStateTest, ShowWindowShowsAndHides)
{
    RecordingWindow window;
    ASSERT_NE(nullptr, CreateHidden(window));
    window.ShowWindow(true, false);
    EXPECT_TRUE(::IsWindowVisible(window));
    window.ShowWindow(false, true);
    EXPECT_FALSE(::IsWindowVisible(window));
}

// ---- Placement ----------------------------------------------------------------

RECT WorkArea()
{
    // GetMonitorInfoW requires the size to be set first. The point (0, 0) lies on the primary
    // monitor, and its work area leaves out the task bar.
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

enum OwnerPlace { NoOwner, OwnerInside, OwnerOutRightBottom, OwnerOutLeftTop };
enum Expected { CentredOnWorkArea, CentredOnOwner, AtRightBottom, AtLeftTop };

// An owner of 400 x 300 pixels, placed relative to the work area.
RECT OwnerRect(OwnerPlace place, const RECT& work)
{
    // With a work area of 1000 x 700 at (0, 0), the right-bottom owner starts at (900, 600) and
    // its centre (1100, 750) lies outside. The left-top owner starts at (-300, -250), with its
    // centre at (-100, -100).
    POINT pt = {work.left + 100, work.top + 100};
    if (place == OwnerOutRightBottom) pt = POINT{work.right - 100, work.bottom - 100};
    if (place == OwnerOutLeftTop) pt = POINT{work.left - 300, work.top - 250};
    return RECT{pt.x, pt.y, pt.x + 400, pt.y + 300};
}

struct CenterCase
{
    const char* name;
    OwnerPlace owner;
    // A size of -1 stands for the work area's size plus 200 pixels.
    int width, height;
    Expected expected;
};

class CenterWindowTest : public ::testing::TestWithParam<CenterCase>
{};

TEST_P(CenterWindowTest, PlacesTheWindowInsideTheWorkArea)
{
    const CenterCase& c = GetParam();
    const RECT work = WorkArea();
    const int width = c.width < 0 ? work.right - work.left + 200 : c.width;
    const int height = c.height < 0 ? work.bottom - work.top + 200 : c.height;

    RecordingWindow owner;
    const RECT rcOwner = OwnerRect(c.owner, work);
    if (c.owner != NoOwner) {
        ASSERT_NE(nullptr, owner.Create(nullptr, L"owner", WS_POPUP, 0, rcOwner, nullptr));
    }
    RecordingWindow window;
    ASSERT_NE(nullptr, window.Create(owner, L"centred", WS_POPUP, 0, 0, 0, width, height, nullptr));
    window.CenterWindow();

    RECT rc = {};
    ::GetWindowRect(window, &rc);
    // The expected positions are computed from the requested size, so they mean something only if
    // the window really got that width.
    ASSERT_EQ(width, rc.right - rc.left);
    POINT expected = {};
    switch (c.expected) {
    case CentredOnWorkArea:
        // For a 300 x 200 window on a 1000 x 700 work area at (0, 0) this gives 500 - 150 = 350
        // and 350 - 100 = 250. Both halves are rounded separately, which matters for odd sizes.
        expected = POINT{(work.left + work.right) / 2 - width / 2, (work.top + work.bottom) / 2 - height / 2};
        break;
    case CentredOnOwner:
        // 200 and 150 are half of the owner's 400 x 300 pixels. An owner at (100, 100) with a 200
        // x 100 window gives (200, 200).
        expected = POINT{rcOwner.left + 200 - width / 2, rcOwner.top + 150 - height / 2};
        break;
    case AtRightBottom:
        expected = POINT{work.right - width, work.bottom - height};
        break;
    case AtLeftTop:
        expected = POINT{work.left, work.top};
        break;
    }
    EXPECT_EQ(expected.x, rc.left);
    EXPECT_EQ(expected.y, rc.top);
}

// The last case would start 100 pixels left of and above the work area if centred. It must start
// at the corner instead, which keeps its top left visible.
const CenterCase kCenterCases[] = {
    {"NoOwner", NoOwner, 300, 200, CentredOnWorkArea},
    {"OnOwner", OwnerInside, 200, 100, CentredOnOwner},
    {"OwnerOutRightBottom", OwnerOutRightBottom, 300, 200, AtRightBottom},
    {"OwnerOutLeftTop", OwnerOutLeftTop, 300, 200, AtLeftTop},
    {"LargerThanWorkArea", NoOwner, -1, -1, AtLeftTop},
};

INSTANTIATE_TEST_SUITE_P(Cases, CenterWindowTest, ::testing::ValuesIn(kCenterCases),
                         [](const ::testing::TestParamInfo<CenterCase>& info) { return std::string(info.param.name); });

struct ResizeCase
{
    const char* name;
    DWORD style;
    bool menu;
    int cx, cy;
};

class ResizeClientTest : public ::testing::TestWithParam<ResizeCase>
{};

TEST_P(ResizeClientTest, ClientAreaTakesTheRequestedSize)
{
    const ResizeCase& c = GetParam();
    RecordingWindow parent;
    // A child window cannot be created without a parent. In the other cases the parent object has
    // no window and converts to a null handle.
    const bool child = (c.style & WS_CHILD) != 0;
    if (child) {
        ASSERT_NE(nullptr, parent.Create(nullptr, L"parent", WS_POPUP, 0, 0, 0, 500, 400, nullptr));
    }

    HMENU hMenu = nullptr;
    if (c.menu) {
        hMenu = ::CreateMenu();
        ::AppendMenuW(hMenu, MF_STRING, 1, L"File");
    }
    // A child's "menu" is its control id, which must not count as a menu bar.
    if (child) hMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(5));
    RecordingWindow window;
    ASSERT_NE(nullptr, window.Create(parent, L"resized", c.style, 0, 0, 0, 320, 240, hMenu));
    RECT before = {};
    ::GetClientRect(window, &before);

    window.ResizeClient(c.cx, c.cy);
    RECT after = {};
    ::GetClientRect(window, &after);
    // A client rectangle starts at (0, 0), so right and bottom are its width and height. A request
    // of -1 must leave that side as it was before the call.
    EXPECT_EQ(c.cx == -1 ? before.right : c.cx, after.right);
    EXPECT_EQ(c.cy == -1 ? before.bottom : c.cy, after.bottom);
}

// The styles differ in what surrounds the client area: a caption with a sizing frame, a thin
// border, a menu bar, and a child whose id could be mistaken for a menu.
const ResizeCase kResizeCases[] = {
    {"KeepWidth", WS_OVERLAPPEDWINDOW, false, -1, 300},
    {"KeepHeight", WS_POPUP | WS_BORDER, false, 150, -1},
    {"WithMenuBar", WS_OVERLAPPEDWINDOW, true, 250, 180},
    {"ChildWithId", WS_CHILD | WS_BORDER, false, 80, 60},
};

INSTANTIATE_TEST_SUITE_P(Cases, ResizeClientTest, ::testing::ValuesIn(kResizeCases),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

struct IconCase
{
    UINT resource;
    bool exists;
};

class SetIconTest : public ::testing::TestWithParam<IconCase>
{};

TEST_P(SetIconTest, SetsBothIconsFromTheResourceOrNone)
{
    RecordingWindow window;
    ASSERT_NE(nullptr, CreateHidden(window));
    window.SetIcon(GetParam().resource);
    // WM_GETICON returns 0 while no icon has been set, so a missing resource must leave both
    // answers at 0.
    const LRESULT big = window.SendMessageW(WM_GETICON, ICON_BIG, 0);
    const LRESULT small = window.SendMessageW(WM_GETICON, ICON_SMALL, 0);
    EXPECT_EQ(GetParam().exists, big != 0);
    EXPECT_EQ(GetParam().exists, small != 0);
}

// Relies on icon resource 1 being present in the module searched and on 99 being absent.
INSTANTIATE_TEST_SUITE_P(Resources, SetIconTest, ::testing::Values(IconCase{1, true}, IconCase{99, false}));

} // namespace
