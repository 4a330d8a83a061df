// The browser's document mode: what the client writes into the current
// user's feature controls before its first browser, read back from the
// registry. Each test names a program file of its own and removes what it
// wrote, so runs and other programs' entries never meet.
#include "app/BrowserFeatures.h"
#include "app/ClientSettings.h"
#include "app/RegistryKey.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace Velmora;

namespace {

// A registry value as raw type and bytes, so that a DWORD and a text showing the same number
// compare as different. The default, REG_NONE without data, stands for a value that is not there.
struct StoredValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    bool operator==(const StoredValue& other) const { return type == other.type && data == other.data; }
};
using FeatureValues = std::map<std::wstring, StoredValue>;

std::wstring FeaturePath(const wchar_t* feature)
{
    return std::wstring(kFeatureControlKey) + L"\\" + feature;
}

// Every value of a feature's key; empty when the key does not exist.
FeatureValues AllValues(const wchar_t* feature)
{
    FeatureValues values;
    const RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, FeaturePath(feature).c_str(), KEY_QUERY_VALUE);
    // A key that could not be opened is false here, so the loop does not run and the map stays
    // empty.
    for (DWORD index = 0; key; ++index) {
        wchar_t name[16384];
        // RegEnumValueW takes the buffer sizes in and gives the used lengths back through the same
        // variables. They are set anew on each pass, or a short entry would shrink the room for
        // the next.
        DWORD nameLength = static_cast<DWORD>(std::size(name));
        BYTE data[1024];
        DWORD size = sizeof(data);
        StoredValue value;
        if (::RegEnumValueW(key.Get(), index, name, &nameLength, nullptr, &value.type, data, &size) != ERROR_SUCCESS) {
            break;
        }
        // Only the bytes reported are kept; the rest of the buffer is not part of the value.
        value.data.assign(data, data + size);
        values[name] = value;
    }
    return values;
}

bool KeyExists(const wchar_t* feature)
{
    // Tells a missing key from one without values, which AllValues cannot do because it returns an
    // empty map for both.
    return static_cast<bool>(RegistryKey::Open(HKEY_CURRENT_USER, FeaturePath(feature).c_str(), KEY_QUERY_VALUE));
}

StoredValue Dword(DWORD number)
{
    StoredValue value;
    value.type = REG_DWORD;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&number);
    value.data.assign(bytes, bytes + sizeof(number));
    return value;
}

StoredValue Text(const wchar_t* text)
{
    StoredValue value;
    value.type = REG_SZ;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text);
    // The terminator is stored too, as is usual for REG_SZ: "10001" becomes 6 characters, or 12
    // bytes.
    value.data.assign(bytes, bytes + (std::wcslen(text) + 1) * sizeof(wchar_t));
    return value;
}

ClientSettings SettingsWithMode(const wchar_t* xml)
{
    Veneer::CMarkup doc(xml);
    ClientSettings settings;
    EXPECT_TRUE(ReadSettings(doc, settings));
    return settings;
}

class BrowserFeaturesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name keeps tests apart and the process ID keeps simultaneous runs apart.
        // Process 1234 running AValueAlreadySetIsKept gets
        // "browser-features-AValueAlreadySetIsKept-1234.exe", and Exe(2) puts "-2" before the
        // extension.
        m_stem = L"browser-features-" + std::wstring(test.begin(), test.end()) + L"-" +
                 std::to_wstring(::GetCurrentProcessId());
        // Process IDs are reused, so a run that was cut short may have left values under these
        // same names. Clearing them first matters because SetBrowserFeatures keeps what it finds.
        Forget(Exe());
        Forget(OtherExe());
    }

    void TearDown() override
    {
        // Names are listed once per call of Exe or OtherExe, so the same one can come up several
        // times here.
        for (const std::wstring& name : m_names) Forget(name);
    }

    // A program file name of this test alone; `n` tells several apart.
    std::wstring Exe(int n = 0)
    {
        // Asking for a name also registers it for removal in TearDown. A test must therefore take
        // its names from here or from OtherExe, not build them itself.
        return Remember(m_stem + (n ? L"-" + std::to_wstring(n) : std::wstring()) + L".exe");
    }
    std::wstring OtherExe() { return Remember(m_stem + L"-other.exe"); }

    static StoredValue Value(const wchar_t* feature, const std::wstring& name)
    {
        const FeatureValues values = AllValues(feature);
        const auto found = values.find(name);
        // A missing value compares unequal to any Dword or Text, so one EXPECT_EQ checks presence,
        // type and content together.
        return found == values.end() ? StoredValue() : found->second;
    }

    static void Store(const wchar_t* feature, const std::wstring& name, const StoredValue& value)
    {
        const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, FeaturePath(feature).c_str(), KEY_SET_VALUE);
        // A failed assertion here leaves only Store, not the test that called it; the test is
        // marked as failed but runs on.
        ASSERT_TRUE(key);
        ASSERT_EQ(::RegSetValueExW(key.Get(), name.c_str(), 0, value.type, value.data.data(),
                                   static_cast<DWORD>(value.data.size())),
                  ERROR_SUCCESS);
    }

private:
    std::wstring Remember(const std::wstring& name)
    {
        m_names.push_back(name);
        return name;
    }

    static void Forget(const std::wstring& name)
    {
        for (const wchar_t* feature : {kBrowserEmulationFeature, kGpuRenderingFeature}) {
            RegistryKey::Open(HKEY_CURRENT_USER, FeaturePath(feature).c_str(), KEY_SET_VALUE).DeleteValue(name.c_str());
        }
    }

    std::wstring m_stem;
    std::vector<std::wstring> m_names;
};

TEST(BrowserMode, SettingTexts)
{
    // Only plain decimal digits that fit a DWORD count as a number: 4294967295 is the largest
    // accepted, and one more is refused. Leading zeros do not make it octal, so "011000" is 11000.
    // "0x2AF9" is 11001 in hexadecimal, the same as the fallback, so only the readable column
    // shows that it was refused.
    const struct
    {
        const wchar_t* text;
        bool readable;
        bool setFeatures;
        DWORD documentMode;
    } cases[] = {
        {L"", true, true, 11001},
        {L"system", true, false, 11001},
        {L"10001", true, true, 10001},
        {L"9999", true, true, 9999},
        {L"011000", true, true, 11000},
        {L"4294967295", true, true, 4294967295u},
        // Unreadable values count as none: Internet Explorer 11's mode.
        {L"System", false, true, 11001},
        {L"edge", false, true, 11001},
        {L" 10001", false, true, 11001},
        {L"10001 ", false, true, 11001},
        {L"+10001", false, true, 11001},
        {L"-1", false, true, 11001},
        {L"0x2AF9", false, true, 11001},
        {L"10,001", false, true, 11001},
        {L"4294967296", false, true, 11001},
        {L"99999999999999999999999", false, true, 11001},
        {L"\uFF11\uFF10\uFF10\uFF10\uFF11", false, true, 11001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        BrowserMode mode;
        // Both fields start with values the case does not expect, so a parser that left either one
        // unwritten would fail even where the result equals the default.
        mode.setFeatures = !c.setFeatures;
        mode.documentMode = 1;
        EXPECT_EQ(ParseBrowserMode(c.text, mode), c.readable);
        EXPECT_EQ(mode.setFeatures, c.setFeatures);
        EXPECT_EQ(mode.documentMode, c.documentMode);
    }
    BrowserMode mode;
    EXPECT_TRUE(ParseBrowserMode(nullptr, mode));
    EXPECT_TRUE(mode.setFeatures);
    EXPECT_EQ(mode.documentMode, 11001u);
}

TEST(BrowserMode, IsReadFromTheSettingsDocument)
{
    // The three documents show that the element name is case-sensitive, that the last of several
    // elements wins, and that the root's name does not matter. The text is stored as written;
    // turning it into a mode is left to ParseBrowserMode.
    EXPECT_STREQ(SettingsWithMode(L"<microClient><browserMode value=\"10001\"/></microClient>").browserMode, L"10001");
    EXPECT_STREQ(SettingsWithMode(L"<microClient><BrowserMode value=\"10001\"/></microClient>").browserMode, L"");
    EXPECT_STREQ(SettingsWithMode(L"<r><browserMode value=\"system\"/><browserMode value=\"9000\"/></r>").browserMode,
                 L"9000");
}

// The name the client writes under is its own file's, without the folder.
TEST(BrowserMode, TheExecutableIsNamedByItsFileName)
{
    // The expected name is that of the test program itself, because the running process is the one
    // asked. Renaming the test executable means changing it here.
    EXPECT_EQ(ExecutableFileName(), L"settings_tests.exe");
}

TEST_F(BrowserFeaturesTest, WithoutTheSettingTheNameGetsEdgeModeAndGpuRendering)
{
    SetBrowserFeatures(SettingsWithMode(L"<microClient/>"), Exe().c_str());
    EXPECT_EQ(Value(kBrowserEmulationFeature, Exe()), Dword(11001));
    EXPECT_EQ(Value(kGpuRenderingFeature, Exe()), Dword(1));
}

// A mode of the settings replaces Internet Explorer 11's; a value that
// cannot be read is as good as none.
TEST_F(BrowserFeaturesTest, TheSettingChoosesTheMode)
{
    const struct
    {
        const wchar_t* mode;
        DWORD expected;
    } cases[] = {{L"10001", 10001},  {L"9999", 9999},  {L"", 11001},
                 {L"System", 11001}, {L"edge", 11001}, {L"-7000", 11001}};
    // Each case needs a fresh name because an existing value is kept: under a shared name the
    // second case would still find the first one's 10001 instead of 9999. Counting starts at 1
    // since 0 gives the name without a number.
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mode)));
        const std::wstring exe = Exe(n++);
        const std::wstring xml = L"<microClient><browserMode value=\"" + std::wstring(c.mode) + L"\"/></microClient>";
        SetBrowserFeatures(SettingsWithMode(xml.c_str()), exe.c_str());
        EXPECT_EQ(Value(kBrowserEmulationFeature, exe), Dword(c.expected));
        EXPECT_EQ(Value(kGpuRenderingFeature, exe), Dword(1));
    }
}

// Not even the keys are made.
TEST_F(BrowserFeaturesTest, SystemLeavesTheRegistryUntouched)
{
    for (const wchar_t* feature : {kBrowserEmulationFeature, kGpuRenderingFeature}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(feature)));
        // Existence and contents are both taken before the call, since creating an empty key would
        // change only the first of them. The keys may already exist on the machine, so the test
        // compares with the earlier state and does not expect them to be absent.
        const bool existed = KeyExists(feature);
        const FeatureValues before = AllValues(feature);
        SetBrowserFeatures(SettingsWithMode(L"<microClient><browserMode value=\"system\"/></microClient>"),
                           Exe().c_str());
        EXPECT_EQ(KeyExists(feature), existed);
        EXPECT_EQ(AllValues(feature), before);
    }
}

// Whatever a value under the client's own name holds, the user or another
// tool put it there on purpose: it stays, and only what is missing is added.
TEST_F(BrowserFeaturesTest, AValueAlreadySetIsKept)
{
    const struct
    {
        const char* what;
        const wchar_t* feature;
        StoredValue before;
    } cases[] = {
        {"another mode", kBrowserEmulationFeature, Dword(9000)},
        {"the mode as text", kBrowserEmulationFeature, Text(L"10001")},
        {"the mode as zero", kBrowserEmulationFeature, Dword(0)},
        {"GPU rendering off", kGpuRenderingFeature, Dword(0)},
    };
    int n = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring exe = Exe(n++);
        Store(c.feature, exe, c.before);
        // The mode asked for, 10000, differs from every stored mode in the table, so an overwrite
        // cannot go unnoticed.
        SetBrowserFeatures(SettingsWithMode(L"<microClient><browserMode value=\"10000\"/></microClient>"), exe.c_str());
        // Compares pointers, not text, which works because the table holds the very constant it is
        // compared with.
        const bool emulationGiven = c.feature == kBrowserEmulationFeature;
        // The feature stored beforehand must be unchanged and the other one filled in. With GPU
        // rendering stored as 0, for example, emulation becomes 10000 and the 0 stays.
        EXPECT_EQ(Value(kBrowserEmulationFeature, exe), emulationGiven ? c.before : Dword(10000));
        EXPECT_EQ(Value(kGpuRenderingFeature, exe), emulationGiven ? Dword(1) : c.before);
    }
}

TEST_F(BrowserFeaturesTest, OtherProgramsValuesAreUntouched)
{
    // 7000 and 0 are not what the client writes by default (11001 and 1), so a write to the wrong
    // name would show.
    Store(kBrowserEmulationFeature, OtherExe(), Dword(7000));
    Store(kGpuRenderingFeature, OtherExe(), Dword(0));
    // The snapshots are taken after the other program's values are stored, and so include them
    // along with whatever else the user's keys hold.
    FeatureValues emulation = AllValues(kBrowserEmulationFeature);
    FeatureValues gpu = AllValues(kGpuRenderingFeature);

    SetBrowserFeatures(SettingsWithMode(L"<microClient/>"), Exe().c_str());

    // Exactly one value more in each key: the client's own.
    emulation[Exe()] = Dword(11001);
    gpu[Exe()] = Dword(1);
    EXPECT_EQ(AllValues(kBrowserEmulationFeature), emulation);
    EXPECT_EQ(AllValues(kGpuRenderingFeature), gpu);
}

// No name, nothing to write under: the keys stay as they are.
TEST_F(BrowserFeaturesTest, AnEmptyNameWritesNothing)
{
    const FeatureValues emulation = AllValues(kBrowserEmulationFeature);
    SetBrowserFeatures(SettingsWithMode(L"<microClient/>"), L"");
    // Setting a registry value without a name would write the key's default value. AllValues lists
    // that one as well, so the comparison below would catch it.
    SetBrowserFeatures(SettingsWithMode(L"<microClient/>"), nullptr);
    EXPECT_EQ(AllValues(kBrowserEmulationFeature), emulation);
}

} // namespace
