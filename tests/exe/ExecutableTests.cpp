/*
 * Checks the finished client executables from the outside: their resources, manifest, settings,
 * skin archive and tail block. Each test runs once per target, and the fixture maps that
 * executable as data, hands out copies of its resources and unmaps it afterwards. The tests pass
 * these bytes to the same markup, settings, archive and picture readers that the program code
 * offers, so they check that the shipped data can be read as well as that it is there. The tail
 * block is not a resource, so its test reads the file itself. A target that was not built is
 * skipped and does not fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientSettings.h"
#include "ui/render/ImageDecoder.h"

using namespace Veneer;
using namespace Velmora;

namespace {

struct Picture
{
    const wchar_t* name;
    int width, height;
};

// The size expected of each picture once decoded. These 14 pictures and the three skin documents
// make up the 17 archive members, so a change to the skin's files has to be made here and in
// kArchiveMembers together.
const Picture kPictures[] = {
    {L"loginBg.png", 1024, 545}, {L"minimize_n.png", 31, 32},   {L"minimize_h.png", 31, 32},
    {L"minimize_p.png", 31, 32}, {L"close_n.png", 41, 42},      {L"close_h.png", 41, 42},
    {L"close_p.png", 41, 42},    {L"PlayGameBg.png", 126, 101}, {L"kefubtn.png", 81, 27},
    {L"refreshbtn.png", 81, 27}, {L"minibtn.png", 81, 27},      {L"maxbtn.png", 81, 27},
    {L"restorebtn.png", 81, 27}, {L"closebtn.png", 81, 27},
};
const wchar_t* const kSkinDocuments[] = {L"login.xml", L"loginWebWnd.xml", L"playGameWindow.xml"};
constexpr int kArchiveMembers = 17;
// The archive is asked for under this language by name, so a copy stored under another language
// does not count.
constexpr WORD kChineseSimplified = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

// Windows 10 reads the newest of these it knows, older systems the 2005
// element: per-monitor awareness (v2 where there is one) everywhere, or the
// system scales the client's bitmap and blurs it.
void ExpectDpiAwareness(const std::string& manifest)
{
    CMarkup doc;
    // An ASSERT leaves this helper alone: the calling test goes on, though it is marked as failed.
    ASSERT_TRUE(doc.LoadFromMem(reinterpret_cast<const unsigned char*>(manifest.data()),
                                static_cast<unsigned long>(manifest.size())));
    const CMarkupNode settings = doc.GetRoot().GetChild(L"application").GetChild(L"windowsSettings");
    ASSERT_TRUE(settings.IsValid());
    const struct
    {
        const wchar_t* element;
        const wchar_t* xmlns;
        const wchar_t* value;
    } declarations[] = {
        {L"dpiAware", L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"true/pm"},
        {L"dpiAwareness", L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"PerMonitorV2, PerMonitor"},
    };
    for (const auto& declaration : declarations) {
        SCOPED_TRACE(testing::Message() << declaration.element);
        const CMarkupNode node = settings.GetChild(declaration.element);
        ASSERT_TRUE(node.IsValid());
        // The two elements belong to different namespaces, and Windows does not honour a setting
        // under the wrong one, so the namespace is compared along with the value.
        EXPECT_STREQ(declaration.xmlns, node.GetAttributeValue(L"xmlns"));
        EXPECT_STREQ(declaration.value, node.GetValue());
    }
}

// One built client, opened as a data file so that the 32-bit one can be
// read from this 64-bit test as well.
class BuiltClient : public testing::TestWithParam<const wchar_t*>
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, but TearDown still runs, with module_ still
        // null.
        if (::GetFileAttributesW(GetParam()) == INVALID_FILE_ATTRIBUTES) {
            GTEST_SKIP() << "this target is not built";
        }
        // Mapped as data, the file is not executed and its imports are not resolved, so its
        // processor type does not matter.
        module_ = ::LoadLibraryExW(GetParam(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, module_);
    }
    void TearDown() override
    {
        if (module_ != nullptr) ::FreeLibrary(module_);
    }

    // Returns a copy of the resource, which stays valid after the module is freed, or an empty
    // string if there is none. Language 0 leaves the choice of language to Windows; another value
    // asks for that language. The two find functions take name and type in opposite order.
    std::string Resource(const wchar_t* type, const wchar_t* name, WORD language = 0)
    {
        HRSRC info =
            language == 0 ? ::FindResourceW(module_, name, type) : ::FindResourceExW(module_, type, name, language);
        if (info == nullptr) return std::string();
        const void* bytes = ::LockResource(::LoadResource(module_, info));
        return std::string(static_cast<const char*>(bytes), ::SizeofResource(module_, info));
    }

    HMODULE module_ = nullptr;
};

TEST_P(BuiltClient, CarriesItsResourcesUnderTheirIdsAndTypes)
{
    EXPECT_FALSE(Resource(L"XML", MAKEINTRESOURCEW(kSettingsResourceId)).empty());
    EXPECT_FALSE(Resource(L"ZIPRES", MAKEINTRESOURCEW(101), kChineseSimplified).empty());
    EXPECT_FALSE(Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(103)).empty());

    // Id 1 is the one under which Windows looks for the manifest of an executable.
    const std::string manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    EXPECT_NE(std::string::npos, manifest.find("Microsoft.Windows.Common-Controls"));
    EXPECT_NE(std::string::npos, manifest.find("version=\"6.0.0.0\""));
    EXPECT_NE(std::string::npos, manifest.find("asInvoker"));
    EXPECT_NE(std::string::npos, manifest.find("dpiAware"));

    ExpectDpiAwareness(manifest);

    const std::string menuBytes = Resource(RT_MENU, MAKEINTRESOURCEW(105));
    ASSERT_FALSE(menuBytes.empty());
    // Builds a menu from the template in memory, which needs no window and no resource lookup. The
    // items are then found by command id, also when they sit in a submenu.
    HMENU menu = ::LoadMenuIndirectW(menuBytes.data());
    ASSERT_NE(nullptr, menu);
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, 40006, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"显示游戏界面", text);
    ::GetMenuStringW(menu, 40007, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(L"退出游戏", text);
    ::DestroyMenu(menu);
}

TEST_P(BuiltClient, SettingsResourceHoldsTheShippedValues)
{
    const std::string bytes = Resource(L"XML", MAKEINTRESOURCEW(kSettingsResourceId));
    CMarkup doc;
    ASSERT_TRUE(doc.LoadFromMem(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<unsigned long>(bytes.size())));
    ClientSettings settings;
    ASSERT_TRUE(ReadSettings(doc, settings));
    // The login frame has the same size as loginBg.png in the list above, 1024 x 545.
    EXPECT_EQ(1024, settings.loginFrameSize.cx);
    EXPECT_EQ(545, settings.loginFrameSize.cy);
    EXPECT_STREQ(L"client=pc", settings.playGamekeyWord);
    EXPECT_STREQ(L"Velmora", settings.clientName);
}

TEST_P(BuiltClient, SkinArchiveHoldsSeventeenReadableMembers)
{
    const std::string archive = Resource(L"ZIPRES", MAKEINTRESOURCEW(101), kChineseSimplified);
    HZIP zip = OpenZipFromMemory(archive.data(), static_cast<unsigned>(archive.size()));
    ASSERT_NE(nullptr, zip);

    // One mark per archive index, set when a name is found there. The 17 names can fill all 17
    // marks only if each of them leads to an index of its own.
    std::vector<bool> seen(kArchiveMembers, false);
    // Finds and reads one member by name. It returns a value, so it has to use EXPECT, as ASSERT
    // works in void functions only; after a failure the caller gets whatever was read.
    auto member = [&](const wchar_t* name) {
        std::vector<unsigned char> bytes;
        int index = -1;
        unsigned size = 0;
        EXPECT_TRUE(FindZipItem(zip, name, true, &index, &size)) << "missing member";
        // The range check keeps a name that was not found, or one behind the seventeenth member,
        // from writing outside the marks.
        if (index >= 0 && index < kArchiveMembers) seen[static_cast<size_t>(index)] = true;
        EXPECT_TRUE(ReadZipMember(zip, name, bytes));
        return bytes;
    };
    for (const wchar_t* name : kSkinDocuments) {
        const std::vector<unsigned char> bytes = member(name);
        CMarkup doc;
        EXPECT_TRUE(doc.LoadFromMem(bytes.data(), static_cast<unsigned long>(bytes.size())));
        EXPECT_STREQ(L"Window", doc.GetRoot().GetName());
    }
    for (const Picture& picture : kPictures) {
        const std::vector<unsigned char> bytes = member(picture.name);
        TImageInfo* image = DecodeImage(bytes.data(), bytes.size(), 0);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(picture.width, image->nX);
        EXPECT_EQ(picture.height, image->nY);
        CRenderEngine::FreeImage(image);
    }
    EXPECT_EQ(std::vector<bool>(kArchiveMembers, true), seen);
    unsigned char byte = 0;
    // Indexes start at 0, so the last member is 16 and asking for 17 must fail. With the marks
    // above this pins the count to exactly seventeen.
    EXPECT_EQ(ZR_FAILED, UnzipItem(zip, kArchiveMembers, &byte, 1)) << "more than seventeen members";
    CloseZip(zip);
}

TEST_P(BuiltClient, TailBlockYieldsTheConfiguredUrls)
{
    std::vector<unsigned char> file;
    ASSERT_TRUE(ReadWholeFile(GetParam(), file));
    const DWORD offset = TailBlockOffsetFromHeaders(file.data(), file.size());
    ASSERT_NE(0u, offset);
    // Guards the access to file[offset + 63] at the end of this test.
    ASSERT_LE(offset + 64u, file.size());

    // Read again through the path, by the function made for reading the block from a file, instead
    // of being cut out of the bytes above.
    const std::string block = ReadTailBlockAt(GetParam(), offset);
    CUiString login, service;
    ASSERT_TRUE(TailBlockItem(block, kLoginPageItem, login)) << block;
    ASSERT_TRUE(TailBlockItem(block, kCustomerServiceItem, service)) << block;
    // The empty wide literal in front turns the narrow string from the build into a wide one.
    EXPECT_STREQ(L"" VELMORA_LOGIN_PAGE_URL, login);
    EXPECT_STREQ(L"" VELMORA_SERVICE_URL, service);
    // The last of the 64 bytes is NUL only while both URLs and their separators take at most 63
    // bytes, so longer configured URLs would need another check here.
    EXPECT_EQ(0, file[offset + 63]) << "the block is NUL-padded to 64 bytes";
}

INSTANTIATE_TEST_SUITE_P(Targets, BuiltClient, testing::Values(L"" VELMORA_EXE, L"" VELMORA_I686_EXE),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             // The names go by position, so they have to be kept in the order of
                             // the values above.
                             return info.index == 0 ? std::string("x86_64") : std::string("i686");
                         });

} // namespace
