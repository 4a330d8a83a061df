// The process-wide resource settings of CPaintManagerUI and the readers of
// executable resources; the test program carries an archive as ZIPRES 101.
#include "ui/core/PaintManagerUI.h"
#include "ui/resource/ResourceReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;

namespace {

typedef std::vector<unsigned char> Bytes;

// The empty wide literal turns the narrow one from the macro into a wide string by joining the
// two, so ZIP_FIXTURE_DIR has to be a string literal.
std::wstring FixturePath(const std::wstring& name)
{
    return std::wstring(L"" ZIP_FIXTURE_DIR) + L"/" + name;
}

bool HasMember(HZIP zip, const wchar_t* name)
{
    int index = -1;
    unsigned size = 0;
    return FindZipItem(zip, name, true, &index, &size);
}

// Every test starts from the settings of a fresh process.
class ResourceSettingsTest : public ::testing::Test
{
protected:
    // The settings belong to the process and outlive a test, so they are cleared on both sides:
    // before, against whatever ran earlier, and after, for whatever runs next.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Term closes the cached archive but keeps its name and the cached flag, so the setters after
    // it are needed to clear those, the path and the two modules.
    static void Reset()
    {
        CPaintManagerUI::Term();
        CPaintManagerUI::SetResourceZip(L"", false);
        CPaintManagerUI::SetResourcePath(L"");
        CPaintManagerUI::SetResourceDll(nullptr);
        CPaintManagerUI::SetInstance(nullptr);
    }

    // The archive linked into this program, as the skinned windows read it.
    static Bytes SkinResource()
    {
        Bytes bytes;
        // An ASSERT cannot be used in a function that returns a value. A failed read is recorded
        // and the test goes on with the bytes it has.
        EXPECT_TRUE(ReadResourceBytes(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), L"ZIPRES", bytes));
        return bytes;
    }
};

struct PathCase
{
    const wchar_t* given;
    const wchar_t* stored;
};

// The base fixture already derives from Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class ResourcePathTest : public ResourceSettingsTest, public ::testing::WithParamInterface<PathCase>
{};

// A path that ends in either kind of slash is stored unchanged, any other gets a backslash, so "."
// becomes ".\". Empty and null both stay empty: a lone backslash would name the root of the
// current drive.
TEST_P(ResourcePathTest, EndsInASeparatorUnlessEmpty)
{
    CPaintManagerUI::SetResourcePath(GetParam().given);
    EXPECT_STREQ(CPaintManagerUI::GetResourcePath().GetData(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathTest,
                         ::testing::Values(PathCase{L"C:\\skins", L"C:\\skins\\"},
                                           PathCase{L"C:\\skins\\", L"C:\\skins\\"},
                                           PathCase{L"C:/skins/", L"C:/skins/"}, PathCase{L".", L".\\"},
                                           PathCase{L"", L""}, PathCase{nullptr, L""}));

TEST_F(ResourceSettingsTest, StartEmpty)
{
    EXPECT_TRUE(CPaintManagerUI::GetResourceZip().IsEmpty());
    EXPECT_FALSE(CPaintManagerUI::IsCachedResourceZip());
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), nullptr);
    EXPECT_EQ(CPaintManagerUI::GetResourceDll(), nullptr);
    EXPECT_TRUE(CPaintManagerUI::GetInstancePath().IsEmpty());
}

// Without a resource module of its own the getter answers with the instance, and an explicit
// module takes precedence. kernel32.dll is loaded in every Win32 process, so it supplies a second
// valid handle that differs from the program's.
TEST_F(ResourceSettingsTest, ResourceModuleFallsBackToTheInstance)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
    CPaintManagerUI::SetInstance(self);
    EXPECT_EQ(CPaintManagerUI::GetInstance(), self);
    EXPECT_EQ(CPaintManagerUI::GetResourceDll(), self);
    CPaintManagerUI::SetResourceDll(other);
    EXPECT_EQ(CPaintManagerUI::GetResourceDll(), other);
}

TEST_F(ResourceSettingsTest, InstancePathIsTheModuleDirectoryWithItsBackslash)
{
    wchar_t module[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    std::wstring expected(module);
    // Erasing from one past the last backslash removes the file name and keeps the separator.
    expected.erase(expected.rfind(L'\\') + 1);
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    EXPECT_EQ(std::wstring(CPaintManagerUI::GetInstancePath().GetData()), expected);
}

// An archive in memory has no file name, so the name reads "membuffer", and it counts as cached.
// The members are asked for in capitals and with a backslash, so the lookup has to accept both
// spellings.
TEST_F(ResourceSettingsTest, MemoryArchiveIsOpenedAndCached)
{
    const Bytes skin = SkinResource();
    CPaintManagerUI::SetResourceZip(const_cast<unsigned char*>(skin.data()), static_cast<unsigned>(skin.size()));
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"membuffer");
    EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
    HZIP zip = CPaintManagerUI::GetResourceZipHandle();
    ASSERT_NE(zip, nullptr);
    Bytes login;
    EXPECT_TRUE(ReadZipMember(zip, L"LOGIN.XML", login));
    EXPECT_TRUE(ReadZipMember(zip, L"img\\a.png", login));
}

// While one memory archive is open, another call with a block changes nothing. Comparing the
// handles alone would not prove that, since a closed handle's value could be given out again, so
// the contents are checked too.
TEST_F(ResourceSettingsTest, ASecondMemoryArchiveIsIgnored)
{
    const Bytes first = SkinResource();
    Bytes second;
    ASSERT_TRUE(ReadWholeFile(FixturePath(L"python_deflate.zip").c_str(), second));
    CPaintManagerUI::SetResourceZip(const_cast<unsigned char*>(first.data()), static_cast<unsigned>(first.size()));
    HZIP zip = CPaintManagerUI::GetResourceZipHandle();
    CPaintManagerUI::SetResourceZip(second.data(), static_cast<unsigned>(second.size()));
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), zip);
    // Only the second archive holds this member.
    EXPECT_FALSE(HasMember(CPaintManagerUI::GetResourceZipHandle(), L"caf\u00e9.txt"));
    EXPECT_TRUE(HasMember(CPaintManagerUI::GetResourceZipHandle(), L"big.txt"));
}

// The name is set although the block could not be opened. A name therefore does not mean that an
// archive is available, only the handle tells.
TEST_F(ResourceSettingsTest, AMemoryBlockThatIsNoArchiveLeavesNoHandle)
{
    unsigned char junk[64] = {};
    CPaintManagerUI::SetResourceZip(junk, sizeof(junk));
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"membuffer");
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), nullptr);
}

// An archive file in a directory of its own, which the test can take away.
class ArchiveFileTest : public ResourceSettingsTest
{
protected:
    void SetUp() override
    {
        // The base resets the resource path, so it has to run before the path is set below.
        ResourceSettingsTest::SetUp();
        wchar_t temp[MAX_PATH] = {};
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        // GetTempPathW returns a path with a final backslash, so none is added here. The process
        // id keeps test programs that run at the same time apart.
        m_dir = std::wstring(temp) + L"veneer-resource-tests-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_dir.c_str(), nullptr);
        m_archive = m_dir + L"\\skin.zip";
        ASSERT_TRUE(CopyFileW(FixturePath(L"infozip.zip").c_str(), m_archive.c_str(), FALSE));
        CPaintManagerUI::SetResourcePath(m_dir.c_str());
    }
    void TearDown() override
    {
        ResourceSettingsTest::TearDown();
        // The file goes first, because RemoveDirectoryW removes only an empty directory. After a
        // test that has deleted the archive itself this call fails, which does no harm.
        DeleteFileW(m_archive.c_str());
        RemoveDirectoryW(m_dir.c_str());
    }

    // Held without a final separator, which SetResourcePath adds.
    std::wstring m_dir;
    std::wstring m_archive;
};

TEST_F(ArchiveFileTest, CachedArchiveIsOpenedFromTheResourcePath)
{
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"skin.zip");
    EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
    EXPECT_TRUE(HasMember(CPaintManagerUI::GetResourceZipHandle(), L"login.xml"));
}

// With the file gone, a second opening could only fail and lose the handle. Finding the same
// handle with its member still listed shows that the repeated call left the open archive alone.
TEST_F(ArchiveFileTest, TheSameCachedArchiveTwiceIsOpenedOnce)
{
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    HZIP zip = CPaintManagerUI::GetResourceZipHandle();
    ASSERT_NE(zip, nullptr);
    // Opening again would fail now: the handle must be the first one.
    ASSERT_TRUE(DeleteFileW(m_archive.c_str()));
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), zip);
    EXPECT_TRUE(HasMember(zip, L"login.xml"));
}

// The same name with the flag off is not a repeated call: the name stays, but the open archive is
// given up and no handle remains.
TEST_F(ArchiveFileTest, UncachedArchiveIsNotOpenedAndDropsTheCachedOne)
{
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    ASSERT_NE(CPaintManagerUI::GetResourceZipHandle(), nullptr);
    CPaintManagerUI::SetResourceZip(L"skin.zip", false);
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"skin.zip");
    EXPECT_FALSE(CPaintManagerUI::IsCachedResourceZip());
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), nullptr);
}

// The name and the flag record what was asked for and not whether it worked, so the flag can be
// true while the handle is null.
TEST_F(ArchiveFileTest, ACachedArchiveThatCannotBeOpenedLeavesNoHandle)
{
    CPaintManagerUI::SetResourceZip(L"absent.zip", true);
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"absent.zip");
    EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), nullptr);
}

// Unlike an open memory archive, a cached file does give way to a memory block. Both hold the same
// bytes, so the name is what shows the change, and the member shows that the new handle works.
TEST_F(ArchiveFileTest, AMemoryArchiveReplacesACachedFile)
{
    const Bytes skin = SkinResource();
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    CPaintManagerUI::SetResourceZip(const_cast<unsigned char*>(skin.data()), static_cast<unsigned>(skin.size()));
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"membuffer");
    EXPECT_TRUE(HasMember(CPaintManagerUI::GetResourceZipHandle(), L"login.xml"));
}

TEST_F(ArchiveFileTest, TermClosesTheCachedArchiveAndKeepsTheSettings)
{
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    ASSERT_NE(CPaintManagerUI::GetResourceZipHandle(), nullptr);
    CPaintManagerUI::Term();
    EXPECT_EQ(CPaintManagerUI::GetResourceZipHandle(), nullptr);
    EXPECT_STREQ(CPaintManagerUI::GetResourceZip().GetData(), L"skin.zip");
    EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
}

// Resource 101 must be the same file as the infozip.zip fixture, byte for byte. Locking gives a
// pointer and a size for the resource itself, reading fills a vector.
TEST(ResourceReader, ExecutableResourcesAreReadInPlaceOrCopied)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    Bytes file;
    ASSERT_TRUE(ReadWholeFile(FixturePath(L"infozip.zip").c_str(), file));
    const void* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(LockResourceBytes(self, MAKEINTRESOURCEW(101), L"ZIPRES", &data, &size));
    // Must stop the test on a difference, because the comparison below reads size bytes from both
    // sides.
    ASSERT_EQ(size, file.size());
    EXPECT_EQ(memcmp(data, file.data(), size), 0);
    Bytes copy;
    EXPECT_TRUE(ReadResourceBytes(self, MAKEINTRESOURCEW(101), L"ZIPRES", copy));
    EXPECT_EQ(copy, file);
    // The vector still holds the archive from the successful read, so finding it empty afterwards
    // shows that a failed read clears its output.
    EXPECT_FALSE(ReadResourceBytes(self, MAKEINTRESOURCEW(102), L"ZIPRES", copy));
    EXPECT_TRUE(copy.empty());
    // The id exists but not under this type, so both have to match.
    EXPECT_FALSE(ReadResourceBytes(self, MAKEINTRESOURCEW(101), L"XML", copy));
    EXPECT_FALSE(LockResourceBytes(self, nullptr, L"ZIPRES", &data, &size));
}

} // namespace
