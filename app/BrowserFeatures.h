#pragma once
// The embedded browser's document mode. A program that embeds Internet
// Explorer's WebBrowser control gets Internet Explorer 7's document mode
// unless the current user's feature controls name the program's file, and
// the login pages and games of today break in that mode. The client names
// itself there before it creates its first browser.
#include <string>
#include <windows.h>

namespace Velmora {

struct ClientSettings;

// Internet Explorer 11's edge mode, the newest the control renders in.
constexpr DWORD kEdgeDocumentMode = 11001;

// Under HKEY_CURRENT_USER: one key per feature, one value per program,
// named after the program's file name. No administrator rights needed.
extern const wchar_t kFeatureControlKey[];
extern const wchar_t kBrowserEmulationFeature[];
extern const wchar_t kGpuRenderingFeature[];

// What the browserMode setting asks for.
struct BrowserMode
{
    // False for "system": the registry is left as it is.
    bool setFeatures = true;
    DWORD documentMode = kEdgeDocumentMode;
};

// Reads the setting's text: empty for the default, "system", or a document
// mode in decimal digits alone that fits 32 bits (such as 10001). False for
// anything else, with `mode` the default: a client given a value it cannot
// read behaves as one given none.
bool ParseBrowserMode(const wchar_t* text, BrowserMode& mode);

// Sets, under the file name `exeName`, what the settings' browserMode asks
// for: the document mode and GPU rendering. A value that already exists for
// that name is the user's and stays as it is; other programs' values are
// never touched. Failures (no access) are silent: the browser then keeps
// the mode it would have had. Start-up gives its own file name, so that a
// renamed copy gets entries of its own.
void SetBrowserFeatures(const ClientSettings& settings, const wchar_t* exeName);

// The running executable's file name without its folder; empty when the
// system cannot say.
std::wstring ExecutableFileName();

} // namespace Velmora
