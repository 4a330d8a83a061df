// The kit against the project's own build: a folder taken from the built
// client by init and built again gives the client's resources and tail
// block back, and the same input always gives the same bytes.
#include "tests/tools/clientkit/KitTestSupport.h"

#include "app/ClientSettings.h"
#include "app/TailBlockWriter.h"
#include "app/TrayIcon.h"
#include "tools/clientkit/ResourceModule.h"
#include "tools/clientkit/VersionResource.h"
#include "ui/Veneer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

using namespace kittest;

namespace {

typedef std::vector<unsigned char> Bytes;

// A resource's type and name, each an id or a text.
struct ResourceName
{
    std::wstring type;
    std::wstring name;
    WORD language;
    bool operator<(const ResourceName& other) const
    {
        // Sorts by type, then name, then language. Two maps that hold the same resources therefore
        // iterate in the same order, and the rebuild test relies on this when it compares them
        // index by index.
        return std::tie(type, name, language) < std::tie(other.type, other.name, other.language);
    }
};

// An id becomes "#" and its decimal number, so id 101 gives "#101", while a text name is copied as
// it is. The result owns its characters and stays usable after the module is freed.
std::wstring NameOf(LPCWSTR name)
{
    return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(LOWORD(name)) : std::wstring(name);
}

// Turns the text form back into what the resource functions take: "#101" gives
// MAKEINTRESOURCEW(101). For a text name the result points into the argument, so the string must
// outlive its use. After a leading "#", std::stoi needs digits and throws without them.
LPCWSTR Native(const std::wstring& name)
{
    return name[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(name.substr(1))) : name.c_str();
}

// Innermost of three nested enumerations: types, then names, then languages. The address of the
// result vector travels through all of them as the LONG_PTR, and TRUE asks for the next language.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR all)
{
    reinterpret_cast<std::vector<ResourceName>*>(all)->push_back(ResourceName{NameOf(type), NameOf(name), language});
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR all)
{
    // The inner enumeration's result is returned as the callback's own, so a failure at this level
    // also stops the enumeration outside it.
    return ::EnumResourceLanguagesW(module, type, name, AddLanguage, all);
}

BOOL CALLBACK AddType(HMODULE module, LPWSTR type, LONG_PTR all)
{
    return ::EnumResourceNamesW(module, type, AddName, all);
}

// Every resource of an executable with its bytes.
std::map<ResourceName, Bytes> Resources(const std::wstring& path)
{
    std::map<ResourceName, Bytes> resources;
    // Loaded as data, the executable is only mapped for reading its resources: no code in it runs
    // and its imports are not resolved.
    HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(module, nullptr);
    // A function that returns a value cannot use ASSERT, so the failure is recorded above and an
    // empty map goes back to the caller.
    if (!module) return resources;
    std::vector<ResourceName> names;
    ::EnumResourceTypesW(module, AddType, reinterpret_cast<LONG_PTR>(&names));
    for (const ResourceName& name : names) {
        // The language is part of the lookup because one type and name can exist in several
        // languages, each with its own bytes.
        HRSRC found = ::FindResourceExW(module, Native(name.type), Native(name.name), name.language);
        const auto* bytes = static_cast<const unsigned char*>(::LockResource(::LoadResource(module, found)));
        // LockResource gives a pointer into the mapped module, so the bytes are copied out before
        // FreeLibrary takes the mapping away.
        resources[name] = Bytes(bytes, bytes + ::SizeofResource(module, found));
    }
    ::FreeLibrary(module);
    return resources;
}

struct Member
{
    std::wstring name;
    Bytes data;
    bool operator==(const Member& other) const { return name == other.name && data == other.data; }
};

// Lists the archive's members in index order, each with its unpacked data. If the archive does not
// open, the failure is recorded and the loop condition keeps the list empty.
std::vector<Member> Members(const Bytes& archive)
{
    std::vector<Member> members;
    Veneer::HZIP zip = Veneer::OpenZipFromMemory(archive.data(), static_cast<unsigned>(archive.size()));
    EXPECT_NE(zip, nullptr);
    for (int i = 0; zip && i < Veneer::GetZipItemCount(zip); ++i) {
        wchar_t name[MAX_PATH] = L"";
        EXPECT_TRUE(Veneer::GetZipItemInfo(zip, i, name, MAX_PATH, nullptr));
        Member member{name, {}};
        EXPECT_TRUE(Veneer::ReadZipMember(zip, name, member.data)) << testing::PrintToString(std::wstring(name));
        members.push_back(std::move(member));
    }
    Veneer::CloseZip(zip);
    return members;
}

// What follows the sections: the tail block and nothing after it.
Bytes Tail(const std::wstring& path)
{
    const Bytes file = FileBytes(path);
    Velmora::ExecutableLayout layout;
    std::wstring reason;
    EXPECT_TRUE(Velmora::ReadExecutableLayout(file, layout, reason)) << reason;
    // sectionsEnd is used as a file offset: with 1000 bytes and a sectionsEnd of 900, the last 100
    // are returned. Taking everything up to the end means that a second block or stray padding
    // would show in the comparison.
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(layout.sectionsEnd), file.end());
}

// GoogleTest creates a new fixture for each test, so each one starts with its own work folder and
// a game folder freshly written by init. Edits made by one test cannot reach another.
class RoundTripTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const KitRun init = RunKit({L"init", Folder(), L"--from", ClientPath()});
        // A fatal failure in SetUp keeps the test body from running, so no test builds from a
        // folder that init did not finish.
        ASSERT_EQ(init.code, 0) << init.All();
    }

    std::wstring Folder() const { return m_work / L"game"; }
    // Always builds on the project's own client and returns the output path even when the build
    // failed. Tests that build twice must pass different names to keep both results.
    std::wstring Build(const std::wstring& name)
    {
        const std::wstring output = m_work / name;
        const KitRun build = RunKit({L"build", ClientPath(), Folder(), output});
        EXPECT_EQ(build.code, 0) << build.All();
        return output;
    }

    TempFolder m_work;
};

TEST_F(RoundTripTest, TheRebuiltClientHasTheClientsResourcesAndTailBlock)
{
    const std::map<ResourceName, Bytes> original = Resources(ClientPath());
    const std::map<ResourceName, Bytes> rebuilt = Resources(Build(L"rebuilt.exe"));
    ASSERT_FALSE(original.empty());

    std::vector<ResourceName> originalNames;
    std::vector<ResourceName> rebuiltNames;
    for (const auto& resource : original) originalNames.push_back(resource.first);
    for (const auto& resource : rebuilt) rebuiltNames.push_back(resource.first);
    // Equal counts are required first, because the loop uses one index for both lists.
    ASSERT_EQ(originalNames.size(), rebuiltNames.size());
    for (size_t i = 0; i < originalNames.size(); ++i) {
        const ResourceName& name = originalNames[i];
        SCOPED_TRACE(testing::PrintToString(name.type + L" " + name.name + L" " + std::to_wstring(name.language)));
        // Only operator< is defined, so two names are equal when neither sorts before the other.
        // The check is fatal because rebuilt.at(name) below would throw for a name the rebuilt
        // client lacks.
        ASSERT_FALSE(name < rebuiltNames[i] || rebuiltNames[i] < name) << "the resources differ in kind or language";
        if (name.type == L"ZIPRES") {
            // The archive is packed anew: its members are compared.
            const std::vector<Member> members = Members(original.at(name));
            // Without a fixed count, two archives that both failed to open would compare as equal
            // empty lists. The number must follow when the client's archive gains or loses a
            // member.
            EXPECT_EQ(members.size(), 17u);
            // Compares the order of the members as well as their names and data.
            EXPECT_TRUE(members == Members(rebuilt.at(name)));
        } else {
            // Settings, icons and their group, menu and manifest.
            EXPECT_TRUE(original.at(name) == rebuilt.at(name));
        }
    }
    // Reads the file that Build wrote at the top of this test, so both places must use the same
    // name.
    EXPECT_EQ(Tail(ClientPath()), Tail(m_work / L"rebuilt.exe"));
}

TEST_F(RoundTripTest, TheSameInputGivesTheSameBytes)
{
    // Whole files are compared, so anything that varies between runs, such as a time stamp or the
    // output's name, would fail here.
    EXPECT_TRUE(FileBytes(Build(L"first.exe")) == FileBytes(Build(L"second.exe")));
}

// Building from a client that was itself built replaces its block and
// resources instead of adding to them.
TEST_F(RoundTripTest, BuildingFromABuiltClientGivesTheSameClient)
{
    const std::wstring first = Build(L"first.exe");
    const std::wstring again = m_work / L"again.exe";
    // Runs the kit directly because Build starts from the project's client, while here the first
    // result is the base.
    const KitRun build = RunKit({L"build", first, Folder(), again});
    ASSERT_EQ(build.code, 0) << build.All();
    EXPECT_TRUE(FileBytes(first) == FileBytes(again));
}

// A second game: its own name, titles, pages, icon and version names, read
// back by the client's own readers from the built executable.
TEST_F(RoundTripTest, ASecondGameCarriesItsOwnNamesAndPages)
{
    // All edits come before Build, which reads the folder. The game title differs from the client
    // name and login title, so a reader that took the wrong one of them would be noticed below.
    Replace(Folder() + L"\\settings.xml", "<clientName value=\"Velmora\"/>",
            "<clientName value=\"Tidewatch\"/>\n  <loginTitle value=\"Tidewatch\"/>\n"
            "  <gameTitle value=\"Tidewatch Online\"/>");
    Replace(Folder() + L"\\settings.xml", "<loginURL value=\"http://127.0.0.1:8470/login\"/>",
            "<loginURL value=\"https://tide.example/login\"/>");
    Replace(Folder() + L"\\client.txt", "loginPage = http://127.0.0.1:8470/login",
            "loginPage = https://tide.example/login");
    Replace(Folder() + L"\\client.txt", "servicePage = http://127.0.0.1:8470/service",
            "servicePage = https://tide.example/help");
    // These three lines stand in the folder as comments; dropping the "#" along with the new value
    // puts them into effect.
    Replace(Folder() + L"\\client.txt", "# productName = My Game", "productName = Tidewatch");
    Replace(Folder() + L"\\client.txt", "# description = My Game client", "description = Tidewatch game client");
    Replace(Folder() + L"\\client.txt", "# version = 1.0.0.0", "version = 2.1");
    const std::wstring game = Build(L"tidewatch.exe");

    HMODULE module = ::LoadLibraryExW(game.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    // The client's readers look for resources in the module set here, so it has to be set before
    // LoadXmlResource.
    Veneer::CPaintManagerUI::SetResourceDll(module);
    Veneer::CMarkup document;
    Velmora::LoadXmlResource(document, Velmora::kSettingsResourceId);
    Velmora::ClientSettings settings;
    // Not fatal, so that a failed read still reaches the cleanup below.
    EXPECT_TRUE(Velmora::ReadSettings(document, settings));
    // The setting is shared beyond this test, so it is cleared before the module is freed and no
    // stale handle stays behind.
    Veneer::CPaintManagerUI::SetResourceDll(nullptr);
    document.Release();
    ::FreeLibrary(module);

    EXPECT_STREQ(Velmora::MakeTrayRecord(nullptr, nullptr, settings.clientName).szTip, L"Tidewatch");
    EXPECT_STREQ(Velmora::LoginWindowTitle(settings), L"Tidewatch");
    EXPECT_STREQ(Velmora::GameWindowTitle(settings), L"Tidewatch Online");
    EXPECT_STREQ(Velmora::GameLabelTitle(settings), L"Tidewatch Online");

    const Bytes file = FileBytes(game);
    Velmora::ExecutableLayout layout;
    std::wstring reason;
    ASSERT_TRUE(Velmora::ReadExecutableLayout(file, layout, reason)) << reason;
    // The block's text is the login page, a "|" and the service page, both taken from client.txt.
    EXPECT_EQ(Velmora::TailBlockText(file, layout), "https://tide.example/login|https://tide.example/help");

    clientkit::VersionNames names;
    ASSERT_TRUE(clientkit::ReadVersionNames(game, names));
    EXPECT_EQ(names.productName, L"Tidewatch");
    EXPECT_EQ(names.description, L"Tidewatch game client");
    // The folder says 2.1; the build fills the missing parts with zeros to make four.
    EXPECT_EQ(names.version, L"2.1.0.0");

    // init from the second game gives its folder back.
    const std::wstring again = m_work / L"again";
    const KitRun init = RunKit({L"init", again, L"--from", game});
    ASSERT_EQ(init.code, 0) << init.All();
    for (const std::wstring& name : FilesIn(Folder())) {
        SCOPED_TRACE(testing::PrintToString(name));
        if (name == L"client.txt") continue;
        EXPECT_TRUE(FileBytes(Folder() + L"\\" + name) == FileBytes(again + L"\\" + name));
    }
    const std::string text = ReadText(again + L"\\client.txt");
    for (const char* line : {"loginPage = https://tide.example/login", "servicePage = https://tide.example/help",
                             "productName = Tidewatch", "description = Tidewatch game client", "version = 2.1.0.0"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

} // namespace
