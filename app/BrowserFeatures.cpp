/*
 * Writes per-program values to the current user's registry so that the embedded browser renders
 * this executable in the wanted document mode and on the GPU. The setting's text is parsed into a
 * BrowserMode, and unless that leaves the registry alone, each feature key gets a value named
 * after the running file. Start-up must do this before it makes the first browser, which reads the
 * mode once.
 */
#include "app/BrowserFeatures.h"

#include "app/ClientSettings.h"
#include "app/RegistryKey.h"

#include <cwchar>

namespace Velmora {

const wchar_t kFeatureControlKey[] = L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl";
const wchar_t kBrowserEmulationFeature[] = L"FEATURE_BROWSER_EMULATION";
const wchar_t kGpuRenderingFeature[] = L"FEATURE_GPU_RENDERING";

namespace {

// Longest path the system hands out, in characters.
constexpr DWORD kLongestPath = 32768;

void SetFeatureUnlessSet(const wchar_t* feature, const wchar_t* exeName, DWORD value)
{
    const std::wstring path = std::wstring(kFeatureControlKey) + L"\\" + feature;
    const RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, path.c_str(), KEY_QUERY_VALUE | KEY_SET_VALUE);
    // An existing value wins, including one from an earlier run: a changed browserMode has no
    // effect under a file name that already has its entry.
    if (key.LacksValue(exeName)) key.WriteDword(exeName, value);
}

} // namespace

bool ParseBrowserMode(const wchar_t* text, BrowserMode& mode)
{
    mode = BrowserMode();
    if (text == nullptr || *text == L'\0') return true;
    if (std::wcscmp(text, L"system") == 0) {
        mode.setFeatures = false;
        return true;
    }
    unsigned long long number = 0;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (*p < L'0' || *p > L'9') return false;
        number = number * 10 + static_cast<unsigned>(*p - L'0');
        // Checked after each digit, so the 64-bit number cannot wrap: 4294967296 is refused at its
        // last digit, with `mode` still the default.
        if (number > MAXDWORD) return false;
    }
    mode.documentMode = static_cast<DWORD>(number);
    return true;
}

void SetBrowserFeatures(const ClientSettings& settings, const wchar_t* exeName)
{
    BrowserMode mode;
    // The result can be ignored: unreadable text leaves the defaults in `mode`.
    ParseBrowserMode(settings.browserMode, mode);
    if (!mode.setFeatures || exeName == nullptr || *exeName == L'\0') return;
    SetFeatureUnlessSet(kBrowserEmulationFeature, exeName, mode.documentMode);
    SetFeatureUnlessSet(kGpuRenderingFeature, exeName, 1);
}

std::wstring ExecutableFileName()
{
    // A path longer than the buffer comes back cut short, which would name
    // some other file: grow the buffer until it holds the whole path.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        // A path cut short returns the full buffer size, so only a smaller length means a whole
        // path. The buffer doubles from 260 to 33280 at most, where the loop gives up.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= kLongestPath) return std::wstring();
        path.resize(path.size() * 2);
    }
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace Velmora
