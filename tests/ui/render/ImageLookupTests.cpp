// Where LoadImage takes a picture's bytes from, under each resource setting.
// The layout (written by make_image_data.py into lookup/):
//   dir/   the resource directory: only_in_dir.png 3x1, both.png 3x1,
//          broken.png (cut short), images.zip
//   images.zip: both.png 9x1, Img/Member.png 4x2, empty.png (0 bytes),
//          corrupt.png (not a picture)
//   cwd/   the current directory: both.png 2x1, only_in_cwd.png 2x1,
//          empty.png 4x1, corrupt.png 4x1, broken.png 4x1
// A picture's size tells which copy was loaded.
#include "tests/ui/render/ImageTestSupport.h"
#include "ui/core/PaintManagerUI.h"

#include <gtest/gtest.h>

using namespace Veneer;
using namespace imagetest;

namespace {

enum class Mode { Plain, ArchiveFile, CachedArchiveFile, MemoryArchive, UnopenableCachedArchive };

const char* ModeName(Mode mode)
{
    switch (mode) {
    case Mode::Plain:
        return "plain files";
    case Mode::ArchiveFile:
        return "archive file";
    case Mode::CachedArchiveFile:
        return "cached archive file";
    case Mode::MemoryArchive:
        return "archive in memory";
    default:
        return "cached archive that cannot be opened";
    }
}

// The block must outlive every memory archive opened over it.
const std::string& ArchiveBlock()
{
    static const std::string block = ReadFileBytes(DataPath(L"lookup/dir/images.zip"));
    return block;
}

// Runs in lookup/cwd with the resource directory lookup/dir.
class LookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetResourceSettings();
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        CPaintManagerUI::SetResourcePath(DataPath(L"lookup/dir").c_str());
        wchar_t directory[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, directory);
        m_previousDirectory = directory;
        ASSERT_TRUE(SetCurrentDirectoryW(DataPath(L"lookup/cwd").c_str()));
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(m_previousDirectory.c_str());
        ResetResourceSettings();
    }

    static void Use(Mode mode)
    {
        switch (mode) {
        case Mode::Plain:
            break;
        case Mode::ArchiveFile:
            CPaintManagerUI::SetResourceZip(L"images.zip", false);
            break;
        case Mode::CachedArchiveFile:
            CPaintManagerUI::SetResourceZip(L"images.zip", true);
            break;
        case Mode::MemoryArchive:
            CPaintManagerUI::SetResourceZip(const_cast<char*>(ArchiveBlock().data()),
                                            static_cast<unsigned>(ArchiveBlock().size()));
            break;
        case Mode::UnopenableCachedArchive:
            CPaintManagerUI::SetResourceZip(L"missing.zip", true);
            break;
        }
    }

private:
    std::wstring m_previousDirectory;
};

struct LookupCase
{
    Mode mode;
    const wchar_t* name;
    int width; // 0: no picture
    int height;
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << ModeName(c.mode) << ": " << std::string(c.name, c.name + wcslen(c.name));
}

std::vector<LookupCase> LookupCases()
{
    std::vector<LookupCase> cases = {
        {Mode::Plain, L"only_in_dir.png", 3, 1},
        {Mode::Plain, L"both.png", 3, 1},
        // Found nowhere else: the current directory.
        {Mode::Plain, L"only_in_cwd.png", 2, 1},
        {Mode::Plain, L"empty.png", 4, 1},
        // Bytes were found, so a failed decode is final.
        {Mode::Plain, L"broken.png", 0, 0},
        {Mode::Plain, L"img\\member.png", 0, 0},
        {Mode::Plain, L"absent.png", 0, 0},
        {Mode::UnopenableCachedArchive, L"only_in_dir.png", 0, 0},
        {Mode::UnopenableCachedArchive, L"both.png", 2, 1},
        {Mode::UnopenableCachedArchive, L"img\\member.png", 0, 0},
        {Mode::UnopenableCachedArchive, L"corrupt.png", 4, 1},
    };
    for (Mode mode : {Mode::ArchiveFile, Mode::CachedArchiveFile, Mode::MemoryArchive}) {
        const LookupCase archiveCases[] = {
            // The archive replaces the directory's files.
            {mode, L"only_in_dir.png", 0, 0},
            {mode, L"both.png", 9, 1},
            {mode, L"img\\member.png", 4, 2},
            {mode, L"IMG/MEMBER.PNG", 4, 2},
            {mode, L"only_in_cwd.png", 2, 1},
            // An empty member gives no bytes: the current directory is tried.
            {mode, L"empty.png", 4, 1},
            {mode, L"corrupt.png", 0, 0},
            {mode, L"broken.png", 4, 1},
            {mode, L"absent.png", 0, 0},
        };
        cases.insert(cases.end(), std::begin(archiveCases), std::end(archiveCases));
    }
    return cases;
}

class ImageLookupTest : public LookupTest, public ::testing::WithParamInterface<LookupCase>
{};

TEST_P(ImageLookupTest, LoadsFromTheExpectedPlace)
{
    const LookupCase& c = GetParam();
    Use(c.mode);
    const leakprobe::Snapshot before = CountLive();
    TImageInfo* image = CRenderEngine::LoadImage(c.name);
    EXPECT_EQ(image ? image->nX : 0, c.width);
    EXPECT_EQ(image ? image->nY : 0, c.height);
    CRenderEngine::FreeImage(image);
    EXPECT_TRUE(CountLive() == before);
}

INSTANTIATE_TEST_SUITE_P(Settings, ImageLookupTest, ::testing::ValuesIn(LookupCases()));

TEST_F(LookupTest, AFullPathLoadsAsIs)
{
    const std::wstring path = DataPath(L"generated/rgba8.png");
    const ImagePtr image(CRenderEngine::LoadImage(path.c_str()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->nX, 4);
}

// image_tests.rc: IMAGE_BY_NAME and 301 of type PNGFILE (rgba8.png 4x2 and
// rgb8.png 3x1).
struct ResourceCase
{
    const char* what;
    STRINGorID name;
    const wchar_t* type;
    int width; // 0: no picture
};

void PrintTo(const ResourceCase& c, std::ostream* out)
{
    *out << c.what;
}

const ResourceCase kResourceCases[] = {
    {"resource by name", L"IMAGE_BY_NAME", L"PNGFILE", 4},
    {"resource by id", 301u, L"PNGFILE", 3},
    {"absent id", 302u, L"PNGFILE", 0},
    {"id of another type", 301u, L"PNG", 0},
    // An id names nothing outside the resources.
    {"id without type", 301u, nullptr, 0},
    // With a type the resource directory is not consulted...
    {"typed name only in the resource directory", L"only_in_dir.png", L"PNGFILE", 0},
    // ...but the name as a path still is.
    {"typed name in the current directory", L"both.png", L"PNGFILE", 2},
};

class ResourceImageTest : public LookupTest, public ::testing::WithParamInterface<ResourceCase>
{};

TEST_P(ResourceImageTest, ReadsTheResourceModule)
{
    const ResourceCase& c = GetParam();
    const ImagePtr image(CRenderEngine::LoadImage(c.name, c.type));
    EXPECT_EQ(image ? image->nX : 0, c.width);
}

INSTANTIATE_TEST_SUITE_P(Resources, ResourceImageTest, ::testing::ValuesIn(kResourceCases));

TEST_F(LookupTest, TheResourceModuleSettingWins)
{
    CPaintManagerUI::SetResourceDll(GetModuleHandleW(L"kernel32.dll"));
    EXPECT_EQ(ImagePtr(CRenderEngine::LoadImage(301u, L"PNGFILE")), nullptr);
    CPaintManagerUI::SetResourceDll(GetModuleHandleW(nullptr));
    EXPECT_NE(ImagePtr(CRenderEngine::LoadImage(301u, L"PNGFILE")), nullptr);
}

} // namespace
