/*
 * Connects the tests to the object module: the DLL is loaded on first use, and its probe is
 * reached through exported functions looked up by name. SetUp resets the probe before it builds
 * the window, the root and the control, so a test starts with fresh records. UseTestObject must
 * come before the SetPos that creates the object. TearDown lets go of the control and pumps
 * messages first, then checks that no object or site is left.
 */
#include "tests/ui/controls/ActiveXTestSupport.h"

using namespace Veneer;

namespace activextest {

namespace {

// The thread is a single-threaded apartment with OLE, as in the client.
class OleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};

::testing::Environment* const g_oleEnvironment = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

HMODULE ObjectModule()
{
    // The static keeps the result of the first load, even a failed one, and the module is not
    // unloaded here.
    static const HMODULE hModule = ::LoadLibraryW(kObjectModule);
    return hModule;
}

template <class Proc> Proc ModuleProc(const char* name)
{
    const FARPROC pProc = ::GetProcAddress(ObjectModule(), name);
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(pProc));
}

} // namespace

Probe& CurrentProbe()
{
    const auto getProbe = ModuleProc<GetProbeProc>("TestActiveXGetProbe");
    if (getProbe == nullptr) {
        ADD_FAILURE() << "the test object module is missing";
        // A reference has to be returned even after the failure, so callers get an empty probe.
        static Probe s_empty = {};
        return s_empty;
    }
    return *getProbe();
}

Probe& ResetProbe()
{
    const auto resetProbe = ModuleProc<ResetProbeProc>("TestActiveXResetProbe");
    if (resetProbe != nullptr) resetProbe();
    return CurrentProbe();
}

std::string Calls()
{
    const Probe& probe = CurrentProbe();
    return std::string(probe.calls, probe.callCount);
}

std::wstring ClsidText(const CLSID& clsid)
{
    wchar_t text[64] = {};
    ::StringFromGUID2(clsid, text, 64);
    return text;
}

void ActiveXHostTest::SetUp()
{
    ResetProbe();
    ASSERT_NE(window.CreateAt(nullptr, WS_POPUP), nullptr);
    root = new windowtest::TestContainer(L"root");
    ASSERT_TRUE(window.pm.AttachDialog(root));
    root->Place(0, 0, 200, 150);
    control = root->Add(new ProbedActiveX);
    notifier = std::make_unique<windowtest::LoggingNotifier>("notify", log);
    window.pm.AddNotifier(notifier.get());
}

void ActiveXHostTest::TearDown()
{
    window.pm.RemoveNotifier(notifier.get());
    // Tests that released the control themselves get here too, so a second release must be
    // harmless. A test that deletes the control sets the pointer to null.
    if (control != nullptr) control->Release();
    windowtest::PumpMessages();
    EXPECT_EQ(CurrentProbe().liveObjects, 0) << "a test object outlived its control";
    EXPECT_EQ(outerSite.refs, 1) << "a site outlived its control";
}

void ActiveXHostTest::WatchSite()
{
    ASSERT_NE(control->Site(), nullptr);
    static_cast<IObjectWithSite*>(control->Site())->SetSite(&outerSite);
}

void ActiveXHostTest::UseTestObject(const CLSID& clsid)
{
    control->SetModuleName(kObjectModule);
    ASSERT_TRUE(control->CreateControl(clsid));
}

void ActiveXHostTest::Send(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ::SendMessageW(window.GetHWND(), uMsg, wParam, lParam);
}

} // namespace activextest
