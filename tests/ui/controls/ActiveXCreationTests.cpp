// Creating the hosted object: class ids and ProgIDs, the module's class
// factory and its fall-back, delayed creation at the first positioning, the
// order of the container's calls, and the "showactivex" notification.
#include "tests/ui/controls/ActiveXTestSupport.h"

#include <cstdio>

using namespace Veneer;
using namespace activextest;

namespace {

// The WebBrowser control every Windows (and Wine) registers.
constexpr CLSID kClsidWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// Neither registered nor known to the test module's factory, so creating it has to fail.
constexpr CLSID kClsidNowhere = {0x0badc0de, 0x1234, 0x4321, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07}};

struct ClassTextCase
{
    // Becomes part of the test's name, so gtest accepts only letters, digits and underscores, and
    // each row needs a different one.
    const char* what;
    std::wstring text;
    bool accepted;
    CLSID expected;
};

class ActiveXClassTextTest : public ::testing::TestWithParam<ClassTextCase>
{};

TEST_P(ActiveXClassTextTest, TextBecomesTheStoredClassId)
{
    CActiveXUI control;
    // True means that the text gave a class id, not that an object exists: without a window this
    // control only stores the id. A refused text leaves CLSID_NULL stored.
    EXPECT_EQ(control.CreateControl(GetParam().text.c_str()), GetParam().accepted);
    EXPECT_EQ(control.GetClisd(), GetParam().expected);
}

// A class id in braces takes 38 characters, so cutting the long text at 99 still leaves 61 of the
// x's behind it, and the text is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ActiveXClassTextTest,
    ::testing::Values(ClassTextCase{"BracedClassId", ClsidText(kClsidWindowless), true, kClsidWindowless},
                      ClassTextCase{"ProgIdWithoutBraces", L"Shell.Explorer.2", true, kClsidWebBrowser},
                      ClassTextCase{"UnknownProgId", L"No.Such.Control", false, CLSID_NULL},
                      ClassTextCase{"DamagedBraces", L"{8856F961-340A-11D0-A96B}", false, CLSID_NULL},
                      ClassTextCase{"Empty", L"", false, CLSID_NULL},
                      ClassTextCase{"AllZero", ClsidText(CLSID_NULL), false, CLSID_NULL},
                      // Only the first 99 characters are read.
                      ClassTextCase{"LongText", ClsidText(kClsidWindowless) + std::wstring(200, L'x'), false,
                                    CLSID_NULL}),
    [](const ::testing::TestParamInfo<ClassTextCase>& info) { return std::string(info.param.what); });

TEST(ActiveXControlTest, NullTextIsRefused)
{
    CActiveXUI control;
    EXPECT_FALSE(control.CreateControl(static_cast<const wchar_t*>(nullptr)));
}

TEST(ActiveXControlTest, IdentityAndDefaults)
{
    CActiveXUI control;
    EXPECT_STREQ(control.GetClass(), L"ActiveXUI");
    EXPECT_EQ(control.GetInterface(L"ActiveX"), static_cast<void*>(&control));
    EXPECT_EQ(control.GetInterface(L"Button"), nullptr);
    EXPECT_TRUE(control.IsDelayCreate());
    EXPECT_EQ(control.GetClisd(), CLSID_NULL);
    EXPECT_TRUE(control.GetModuleName().IsEmpty());
    EXPECT_EQ(control.GetHostWindow(), nullptr);
    // Starts as something other than null, so that the check below proves that GetControl clears
    // the output when it fails.
    void* pOut = &control;
    EXPECT_EQ(control.GetControl(IID_IUnknown, &pOut), E_PENDING);
    EXPECT_EQ(pOut, nullptr);
    EXPECT_EQ(control.GetControl(IID_IUnknown, nullptr), E_POINTER);
}

struct AttributeCase
{
    const char* what;
    const wchar_t* name;
    const wchar_t* value;
    bool delayCreate;
    const wchar_t* moduleName;
};

class ActiveXAttributeTest : public ::testing::TestWithParam<AttributeCase>
{};

TEST_P(ActiveXAttributeTest, AttributeSetsItsField)
{
    CActiveXUI control;
    control.SetAttribute(GetParam().name, GetParam().value);
    // Both fields are compared in each row, so an attribute that touched the wrong one would show.
    // Delayed creation is on by default, which is why the module name rows expect true.
    EXPECT_EQ(control.IsDelayCreate(), GetParam().delayCreate);
    EXPECT_STREQ(control.GetModuleName(), GetParam().moduleName);
}

// Only the exact text "true" turns the delay on, so "TRUE" switches it off. A name in another
// case, such as "ModuleName", leaves both fields alone.
INSTANTIATE_TEST_SUITE_P(
    Attributes, ActiveXAttributeTest,
    ::testing::Values(AttributeCase{"DelayOff", L"delaycreate", L"false", false, L""},
                      AttributeCase{"DelayOn", L"delaycreate", L"true", true, L""},
                      AttributeCase{"OnlyExactTrue", L"delaycreate", L"TRUE", false, L""},
                      AttributeCase{"ModuleName", L"modulename", L"controls\\x.dll", true, L"controls\\x.dll"},
                      AttributeCase{"NamesAreCaseSensitive", L"ModuleName", L"x.dll", true, L""}),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.what); });

TEST(ActiveXControlTest, ClsidAttributeStoresTheClassAndOtherNamesReachTheBase)
{
    CActiveXUI control;
    control.SetAttribute(L"clsid", ClsidText(kClsidWindowed).c_str());
    control.SetAttribute(L"name", L"browser");
    EXPECT_EQ(control.GetClisd(), kClsidWindowed);
    EXPECT_STREQ(control.GetName(), L"browser");
}

// Each kind of test object and the calls its creation and first
// positioning make, one letter per call (see TestActiveXProbe.h).
struct CreationCase
{
    const char* what;
    CLSID clsid;
    // The whole log after one SetPos. Creation on its own logs ICHVRW for the windowless object,
    // so the ER at the end comes from the positioning.
    const char* calls;
    // The log at the moment of "showactivex"; it stays empty when the creation fails, because the
    // notification is then not sent.
    const char* callsAtNotify;
    bool inPlaceActive;
};

// ActiveXHostTest is already a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ActiveXCreationOrderTest : public ActiveXHostTest, public ::testing::WithParamInterface<CreationCase>
{};

TEST_P(ActiveXCreationOrderTest, FirstPositioningCreatesInOrder)
{
    std::string callsAtNotify;
    notifier->action = [&](TNotifyUI& msg) {
        if (::lstrcmpW(msg.type, L"showactivex") != 0) return;
        EXPECT_EQ(msg.sender, control);
        EXPECT_EQ(msg.wParam, 0u);
        EXPECT_EQ(msg.lParam, 0);
        // Copies the log as it stands during the notification, which shows that listeners hear of
        // the object after its first three calls and before the others.
        callsAtNotify = Calls();
    };
    UseTestObject(GetParam().clsid);
    EXPECT_EQ(CurrentProbe().liveObjects, 0) << "created before the first positioning";
    control->SetPos(kItem);
    EXPECT_EQ(Calls(), GetParam().calls);
    EXPECT_EQ(callsAtNotify, GetParam().callsAtNotify);
    EXPECT_EQ(CurrentProbe().liveObjects, 1);
    EXPECT_EQ(control->GetHostWindow() != nullptr, GetParam().inPlaceActive);
}

// SiteBeforeInit swaps only the first two calls. InvisibleAtRunTime goes without V and R and does
// not become in-place active, so it has no host window.
INSTANTIATE_TEST_SUITE_P(Objects, ActiveXCreationOrderTest,
                         ::testing::Values(CreationCase{"Windowless", kClsidWindowless, "ICHVRWER", "ICH", true},
                                           CreationCase{"Windowed", kClsidWindowed, "ICHVRWER", "ICH", true},
                                           CreationCase{"SiteBeforeInit", kClsidSiteFirst, "CIHVRWER", "CIH", true},
                                           CreationCase{"InvisibleAtRunTime", kClsidInvisible, "ICHWE", "ICH", false},
                                           // A failed InitNew ends the creation; the object stays until released.
                                           CreationCase{"FailingInit", kClsidFailingInit, "IE", "", false}),
                         [](const ::testing::TestParamInfo<CreationCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(ActiveXHostTest, ExtentIsTheItemSizeInHimetric)
{
    UseTestObject(kClsidWindowless);
    control->SetPos(kItem);
    HDC hDC = ::GetDC(nullptr);
    const int dpiX = ::GetDeviceCaps(hDC, LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(nullptr, hDC);
    // An inch has 2540 HIMETRIC units: at 96 dpi a width of 100 pixels gives 100 * 2540 / 96,
    // rounded to 2646. Reading the screen's dpi keeps the test independent of its scaling.
    EXPECT_EQ(CurrentProbe().extent.cx, ::MulDiv(100, 2540, dpiX));
    EXPECT_EQ(CurrentProbe().extent.cy, ::MulDiv(60, 2540, dpiY));
}

TEST_F(ActiveXHostTest, CreationIsTriedOncePerClassId)
{
    UseTestObject(kClsidFailingInit);
    control->SetPos(kItem);
    control->SetPos(kItem);
    EXPECT_EQ(Calls(), "IEE") << "a failed creation must not be retried on every layout";
    // Storing a class id allows one new attempt, which the next positioning makes.
    ASSERT_TRUE(control->CreateControl(kClsidWindowless));
    control->SetPos(kItem);
    EXPECT_EQ(CurrentProbe().liveObjects, 1) << "the failed object is released before the next one";
    EXPECT_NE(control->GetHostWindow(), nullptr);
}

TEST_F(ActiveXHostTest, DelayOffAfterClsidCreatesAtOnce)
{
    control->ApplyAttributeList((L"modulename=\"activex_test_objects.dll\" clsid=\"" + ClsidText(kClsidWindowless) +
                                 L"\" delaycreate=\"false\"")
                                    .c_str());
    EXPECT_EQ(CurrentProbe().liveObjects, 1);
    // No SetPos has run, so the log ends without the E and R of the positioning.
    EXPECT_EQ(Calls(), "ICHVRW");
}

TEST_F(ActiveXHostTest, ClsidAfterDelayOffCreatesAtOnce)
{
    control->SetAttribute(L"delaycreate", L"false");
    // The module name has to be set before the clsid attribute, since that one creates the object
    // at once and the unregistered test class can only come from the module.
    control->SetAttribute(L"modulename", kObjectModule);
    control->SetAttribute(L"clsid", ClsidText(kClsidWindowless).c_str());
    EXPECT_EQ(CurrentProbe().liveObjects, 1);
    control->SetAttribute(L"delaycreate", L"true");
    control->SetPos(kItem);
    EXPECT_EQ(CurrentProbe().liveObjects, 1) << "a created control is not created again";
}

TEST_F(ActiveXHostTest, DelayOffWithoutClassIdCreatesNothing)
{
    control->SetDelayCreate(false);
    control->SetPos(kItem);
    EXPECT_FALSE(control->IsDelayCreate());
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(control->Object(), nullptr);
}

TEST_F(ActiveXHostTest, GetControlAnswersForTheObject)
{
    UseTestObject(kClsidWindowless);
    IOleObject* pObject = nullptr;
    EXPECT_EQ(control->GetControl(IID_IOleObject, reinterpret_cast<void**>(&pObject)), E_PENDING);
    control->SetPos(kItem);
    ASSERT_EQ(control->GetControl(IID_IOleObject, reinterpret_cast<void**>(&pObject)), S_OK);
    EXPECT_EQ(pObject, control->Object());
    // GetControl hands out a counted reference, which the caller has to give back.
    pObject->Release();
    IDispatch* pDispatch = nullptr;
    EXPECT_EQ(control->GetControl(IID_IDispatch, reinterpret_cast<void**>(&pDispatch)), E_NOINTERFACE);
}

// A control that is not yet in a window leaves the creation to the first
// positioning inside one.
TEST(ActiveXControlTest, WithoutManagerCreationWaitsForAWindow)
{
    // This test does not use the fixture, so it resets the shared probe itself.
    ResetProbe();
    ProbedActiveX control;
    control.SetModuleName(kObjectModule);
    control.SetDelayCreate(false);
    // True although nothing can be created yet: the id is accepted and kept. IsCreated stays false
    // after SetPos, so a later positioning inside a window can still make the attempt.
    EXPECT_TRUE(control.CreateControl(kClsidWindowless));
    control.SetPos(RECT{0, 0, 10, 10});
    EXPECT_FALSE(control.IsCreated());
    EXPECT_EQ(CurrentProbe().liveObjects, 0);
}

// Modules that cannot deliver the object: creation falls back to the
// registered class, which the test class ids are not.
struct ModuleCase
{
    const char* what;
    std::wstring module;
    CLSID clsid;
    bool created;
};

class ActiveXModuleTest : public ActiveXHostTest, public ::testing::WithParamInterface<ModuleCase>
{
protected:
    // Gives the path of a file that exists but holds plain text, so that loading fails for another
    // reason than a missing file.
    static std::wstring TextFile()
    {
        wchar_t path[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, path);
        std::wstring file = std::wstring(path) + L"activex_not_a_module.dll";
        FILE* f = _wfopen(file.c_str(), L"wb");
        if (f != nullptr) {
            std::fputs("not a module", f);
            std::fclose(f);
        }
        return file;
    }
};

TEST_P(ActiveXModuleTest, FallsBackToTheRegisteredClass)
{
    // The "<text>" marker stands for that file, whose path depends on the machine's temporary
    // folder and cannot be written in the table.
    const std::wstring module = GetParam().module == L"<text>" ? TextFile() : GetParam().module;
    control->SetModuleName(module.c_str());
    ASSERT_TRUE(control->CreateControl(GetParam().clsid));
    control->SetPos(kItem);
    // IsCreated tells that the creation has been tried, not that it worked: it is true in the rows
    // that expect no object as well.
    EXPECT_TRUE(control->IsCreated());
    EXPECT_EQ(control->Object() != nullptr, GetParam().created);
    EXPECT_EQ(control->Site() != nullptr, GetParam().created);
    // The probe counts test objects, so the WebBrowser created in the last two rows leaves it at
    // 0.
    EXPECT_EQ(CurrentProbe().liveObjects, 0);
    control->Release();
}

// The rows fail at different steps: loading the file, finding its factory export, or asking the
// factory for the class. Creation then goes on to the registered class, which exists only for the
// WebBrowser.
INSTANTIATE_TEST_SUITE_P(Modules, ActiveXModuleTest,
                         ::testing::Values(ModuleCase{"MissingFile", L"no_such_module.dll", kClsidWindowless, false},
                                           ModuleCase{"TextFile", L"<text>", kClsidWindowless, false},
                                           ModuleCase{"NoExport", kNoFactoryModule, kClsidWindowless, false},
                                           ModuleCase{"UnknownToTheFactory", kObjectModule, kClsidNowhere, false},
                                           ModuleCase{"NoModuleUnregisteredClass", L"", kClsidNowhere, false},
                                           ModuleCase{"NoExportRegisteredClass", kNoFactoryModule, kClsidWebBrowser,
                                                      true},
                                           ModuleCase{"TextFileRegisteredClass", L"<text>", kClsidWebBrowser, true}),
                         [](const ::testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.what); });

TEST_F(ActiveXHostTest, NotificationListenerMayReleaseTheControl)
{
    notifier->action = [&](TNotifyUI& msg) {
        if (::lstrcmpW(msg.type, L"showactivex") == 0) control->Release();
    };
    UseTestObject(kClsidWindowless);
    control->SetPos(kItem);
    EXPECT_EQ(control->Object(), nullptr);
    EXPECT_EQ(control->GetHostWindow(), nullptr);
    // ICH comes before the notification and the rest from the release inside it. No V follows, so
    // after notifying, the creation has to notice that its object is gone and stop.
    EXPECT_EQ(Calls(), "ICHwXc");
}

} // namespace
