// Where a skinned window's skin comes from, the shared skin archive, and the
// end of the process when a skin cannot be built. Tests that change the
// process for good run in a child copy of this program.
#include "tests/support/WindowTestSupport.h"
#include "tests/ui/skin/WindowBaseTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Veneer;

namespace windowtest {
namespace {

class SkinSourceTest : public ::testing::Test
{
protected:
    void TearDown() override { PumpMessages(); }
};

// The skin folder "windowbase" beside the test program holds filewin.xml
// and skins.zip.
TEST_F(SkinSourceTest, FileUnderTheSkinFolder)
{
    SkinWindow window(UILIB_RES_FILE, L"filewin.xml");
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_NE(nullptr, window.Find(L"fromfile"));
    EXPECT_EQ(1, window.initCalls);
}

TEST_F(SkinSourceTest, DocumentResourceNamedByItsDecimalId)
{
    SkinWindow window(UILIB_RES_RESOURCE, L"203");
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_NE(nullptr, window.Find(L"face"));
}

// No archive, no skin: the window lives on empty and quietly.
TEST_F(SkinSourceTest, MissingArchiveResourceLeavesTheWindowWithoutSkin)
{
    SkinWindow window(UILIB_RES_ZIPRESOURCE, L"zipwin.xml");
    window.resourceId = 998;
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(0, window.initCalls);
    EXPECT_EQ(nullptr, window.Manager().GetRoot());
    EXPECT_EQ(nullptr, SkinWindow::SharedArchive());
    EXPECT_TRUE(CPaintManagerUI::GetResourceZip().IsEmpty());
}

// ---- In a child process ---------------------------------------------------

#define CHILD_ONLY()                                                                                                   \
    if (!IsChildProcess()) GTEST_SKIP() << "runs in a child process only"

// Reaching the end of one of these means that the process was not ended.
const UINT kNotEnded = 7;

TEST(WindowBaseChild, DISABLED_MissingSkinResource)
{
    CHILD_ONLY();
    SkinWindow window(UILIB_RES_RESOURCE, L"299");
    window.CreatePopup(false);
    ::ExitProcess(kNotEnded);
}

TEST(WindowBaseChild, DISABLED_MissingSkinFile)
{
    CHILD_ONLY();
    SkinWindow window(UILIB_RES_FILE, L"nothing.xml");
    window.CreatePopup(false);
    ::ExitProcess(kNotEnded);
}

// 65737 is 0x10000 + 201: cut to 16 bits it would name the frame skin.
TEST(WindowBaseChild, DISABLED_SkinIdBeyondSixteenBits)
{
    CHILD_ONLY();
    SkinWindow window(UILIB_RES_RESOURCE, L"65737");
    window.CreatePopup(false);
    ::ExitProcess(kNotEnded);
}

TEST(WindowBaseChild, DISABLED_ArchiveIsReadOnceForAllWindows)
{
    CHILD_ONLY();
    SkinWindow first(UILIB_RES_ZIPRESOURCE, L"zipwin.xml");
    ASSERT_TRUE(first.CreatePopup(false));
    EXPECT_NE(nullptr, first.Find(L"fromzip"));
    EXPECT_EQ(1, first.initCalls);
    const LPBYTE pArchive = SkinWindow::SharedArchive();
    ASSERT_NE(nullptr, pArchive);
    const HRSRC hResource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(kSkinArchiveId), L"ZIPRES");
    ASSERT_NE(nullptr, hResource);
    EXPECT_EQ(::SizeofResource(nullptr, hResource), SkinWindow::SharedArchiveSize());
    EXPECT_EQ(CUiString(L"membuffer"), CPaintManagerUI::GetResourceZip());

    // This window names a resource that does not exist: it can only build
    // from the bytes already read.
    SkinWindow second(UILIB_RES_ZIPRESOURCE, L"zipwin.xml");
    second.resourceId = 4242;
    ASSERT_TRUE(second.CreatePopup(false));
    EXPECT_NE(nullptr, second.Find(L"fromzip"));
    EXPECT_EQ(1, second.initCalls);
    EXPECT_EQ(pArchive, SkinWindow::SharedArchive());
}

TEST(WindowBaseChild, DISABLED_MemberOfAZipFile)
{
    CHILD_ONLY();
    SkinWindow window(UILIB_RES_ZIPFILE, L"zipwin.xml");
    window.zipFile = L"skins.zip";
    ASSERT_TRUE(window.CreatePopup(false));
    EXPECT_NE(nullptr, window.Find(L"fromzip"));
    EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
    EXPECT_EQ(nullptr, SkinWindow::SharedArchive());
}

TEST(WindowBaseChildRuns, ArchiveIsReadOnceForAllWindows)
{
    const ChildResult result = RunChildTest(L"WindowBaseChild.DISABLED_ArchiveIsReadOnceForAllWindows");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(0u, result.exitCode);
    EXPECT_TRUE(result.boxCaption.empty());
}

TEST(WindowBaseChildRuns, MemberOfAZipFile)
{
    const ChildResult result = RunChildTest(L"WindowBaseChild.DISABLED_MemberOfAZipFile");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(0u, result.exitCode);
}

class FatalSkinTest : public ::testing::TestWithParam<const wchar_t*>
{};

TEST_P(FatalSkinTest, SkinThatCannotBeBuiltEndsTheProcessWithCodeOne)
{
    const ChildResult result = RunChildTest(GetParam());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(1u, result.exitCode);
    EXPECT_EQ(L"Veneer", result.boxCaption);
    EXPECT_NE(result.boxTexts.end(),
              std::find(result.boxTexts.begin(), result.boxTexts.end(), std::wstring(L"加载资源文件失败")));
}

INSTANTIATE_TEST_SUITE_P(Skins, FatalSkinTest,
                         ::testing::Values(L"WindowBaseChild.DISABLED_MissingSkinResource",
                                           L"WindowBaseChild.DISABLED_MissingSkinFile",
                                           L"WindowBaseChild.DISABLED_SkinIdBeyondSixteenBits"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             return CaseName(wcsstr(info.param, L"DISABLED_") + 9);
                         });

} // namespace
} // namespace windowtest
