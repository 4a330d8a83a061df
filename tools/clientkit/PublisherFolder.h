#pragma once
// The publisher folder: one flat folder holding everything that differs
// from game to game, each file under a fixed name.
//
//   settings.xml        the settings document (resource 104), as the client reads it
//   login.xml, loginWebWnd.xml, playGameWindow.xml
//                       the skin documents; with every picture and document
//                       they name, they make the skin archive (resource 101)
//   icon.ico            the window, tray and title-bar icon (resource 103)
//   client.txt          the two pages of the tail block and the version
//                       information's names
//   README.txt          what each file is (written by init, not read)
#include "tools/clientkit/Problems.h"

#include <string>
#include <vector>

namespace clientkit {

extern const wchar_t kSettingsFile[];
extern const wchar_t kIconFile[];
extern const wchar_t kClientFile[];
extern const wchar_t kReadmeFile[];
// The documents the client's three windows load, in the archive's order.
extern const wchar_t* const kSkinDocuments[3];

// Keys of client.txt.
extern const wchar_t kLoginPageKey[];
extern const wchar_t kServicePageKey[];
extern const wchar_t kProductNameKey[];
extern const wchar_t kDescriptionKey[];
extern const wchar_t kVersionKey[];

// client.txt: "key = value" lines; blank lines and lines starting with "#"
// are ignored. UTF-8, with or without a byte-order mark.
struct ClientTextEntry
{
    std::wstring key;
    std::wstring value;
    Place keyPlace;
    Place valuePlace;
};

struct ClientText
{
    std::vector<ClientTextEntry> entries;
    std::vector<Place> unreadable; // lines that are neither comments nor key = value

    // The last entry with that key (as with settings, the last one wins).
    const ClientTextEntry* Find(const std::wstring& key) const;
    std::wstring Value(const std::wstring& key) const;
};

ClientText ParseClientText(const std::vector<unsigned char>& bytes);

// The file's text, for init.
std::string FormatClientText(const std::string& loginPage, const std::string& servicePage,
                             const std::wstring& productName, const std::wstring& description,
                             const std::wstring& version);

// The README that init writes into a new folder.
std::string ReadmeText();

} // namespace clientkit
