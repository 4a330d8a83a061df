#pragma once
// Hosting the module's test objects in a real window: COM for the test
// thread, the module's probe, a control that lets tests see its site and
// object, and an outer site whose reference count shows when the site dies.
#include "tests/support/CountingUnknown.h"
#include "tests/support/TestControls.h"
#include "tests/support/TestListeners.h"
#include "tests/support/WindowTestSupport.h"
#include "tests/ui/controls/activex/TestActiveXProbe.h"
#include "ui/controls/ActiveXCtrl.h"
#include "ui/controls/ActiveXUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace activextest {

// The file names of the test modules, found next to the test program.
constexpr const wchar_t* kObjectModule = L"activex_test_objects.dll";
constexpr const wchar_t* kNoFactoryModule = L"activex_no_factory.dll";

// The module's probe, reset; the module stays loaded for the program.
Probe& ResetProbe();
Probe& CurrentProbe();
std::string Calls();

// Text form of a class id in braces.
std::wstring ClsidText(const CLSID& clsid);

class ProbedActiveX : public Veneer::CActiveXUI
{
public:
    Veneer::CActiveXCtrl* Site() const { return m_pControl; }
    IOleObject* Object() const { return m_pUnk; }
    bool IsCreated() const { return m_bCreated; }
    void Release() { ReleaseControl(); }
    bool Create() { return DoCreateControl(); }
};

using testsupport::CountingUnknown;

// A visible window of 200 x 150 whose paint manager's root holds one
// ProbedActiveX; the root owns it.
class ActiveXHostTest : public ::testing::Test
{
protected:
    static constexpr RECT kItem = {20, 30, 120, 90};

    void SetUp() override;
    void TearDown() override;

    // Hands the control to the site as its outer site, so that the counter
    // drops back to 1 once the site is gone.
    void WatchSite();

    // The module's class factory for clsid; creation waits for SetPos.
    void UseTestObject(const CLSID& clsid);
    void Send(UINT uMsg, WPARAM wParam, LPARAM lParam);
    HWND PaintWindow() const { return window.GetHWND(); }

    windowtest::ManagedWindow window;
    windowtest::TestContainer* root = nullptr;
    ProbedActiveX* control = nullptr;
    CountingUnknown outerSite;
    windowtest::CallLog log;
    std::unique_ptr<windowtest::LoggingNotifier> notifier;
};

} // namespace activextest
