#pragma once
// What differs from game to game: the settings document compiled into the
// executable's resources, and the tail block of URLs appended after the
// executable's last section.
#include "ui/Veneer.h"
#include "app/TailBlock.h"

namespace Velmora {

// Resource id of the settings document (resource type "XML").
constexpr int kSettingsResourceId = 104;

struct ClientSettings
{
    // Stored for completeness; the login page itself comes from the tail block.
    Veneer::CUiString loginURL;
    Veneer::CUiString playGamekeyWord;
    Veneer::CUiString clientName;
    // Optional: empty means the shipped titles (see the functions below).
    Veneer::CUiString loginTitle;
    Veneer::CUiString gameTitle;
    // Optional: the embedded browser's document mode as written (a number,
    // "system", or empty for Internet Explorer 11's); see BrowserFeatures.h.
    Veneer::CUiString browserMode;
    RECT closeRect{};
    RECT miniRect{};
    RECT loginWebRect{};
    SIZE loginFrameSize{};
};

// The one process-wide record; filled once at start-up, read afterwards.
ClientSettings& GetClientSettings();

// The login window's native title: loginTitle, or "Velmora" without one.
const wchar_t* LoginWindowTitle(const ClientSettings& settings);
// The game window's native title: gameTitle, or "korvane" without one.
const wchar_t* GameWindowTitle(const ClientSettings& settings);
// What the game window's title label shows once the game has loaded:
// gameTitle, or "Velmora" without one.
const wchar_t* GameLabelTitle(const ClientSettings& settings);

// Loads the "XML" resource `id` of the toolkit's resource module into `doc`;
// a missing or malformed resource leaves `doc` empty.
void LoadXmlResource(Veneer::CMarkup& doc, int id);

// Fills `settings` from the root's children (`<name value="..."/>`). False
// when `doc` holds no document; nothing changes then.
bool ReadSettings(Veneer::CMarkup& doc, ClientSettings& settings);

// Stores one value by setting name; unknown names are ignored.
void SetSetting(ClientSettings& settings, const wchar_t* name, const wchar_t* value);

// "left,top,right,bottom" and "cx,cy": one separator character of any kind
// between numbers; numbers missing at the end of the value read as 0.
void ParseRect(const wchar_t* value, RECT& rect);
void ParseSize(const wchar_t* value, SIZE& size);

} // namespace Velmora
