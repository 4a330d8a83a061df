/*
 * Names the files and keys of a publisher folder, and reads and writes its client.txt.
 * ParseClientText turns the bytes into entries with their places, which ClientText::Find and Value
 * then look up by key. FormatClientText produces text in the same form, so what it writes can be
 * parsed again. ReadmeText gives the instructions that explain the folder to its publisher.
 */
#include "tools/clientkit/PublisherFolder.h"

#include "tools/clientkit/KitFiles.h"

namespace clientkit {

const wchar_t kSettingsFile[] = L"settings.xml";
const wchar_t kIconFile[] = L"icon.ico";
const wchar_t kClientFile[] = L"client.txt";
const wchar_t kReadmeFile[] = L"README.txt";
// The order matters: the preview picks the login window's document by index 0 and the game
// window's by index 2.
const wchar_t* const kSkinDocuments[3] = {L"login.xml", L"loginWebWnd.xml", L"playGameWindow.xml"};

// Keys are compared exactly, letter case included. FormatClientText spells loginPage and
// servicePage out in its own text, so a change to either has to be made there as well.
const wchar_t kLoginPageKey[] = L"loginPage";
const wchar_t kServicePageKey[] = L"servicePage";
const wchar_t kProductNameKey[] = L"productName";
const wchar_t kDescriptionKey[] = L"description";
const wchar_t kVersionKey[] = L"version";

namespace {

bool IsBlank(wchar_t c)
{
    // Rows are split at the line feed alone, so the carriage return of a Windows line ending is
    // still at the row's end and is trimmed as a blank.
    return c == L' ' || c == L'\t' || c == L'\r';
}

} // namespace

// Searches from the end, so the last of several entries with the same key wins. The pointer refers
// into entries and is invalid once that vector changes.
const ClientTextEntry* ClientText::Find(const std::wstring& key) const
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->key == key) return &*entry;
    }
    return nullptr;
}

// A missing key and a key with an empty value both give an empty string; use Find to tell them
// apart.
std::wstring ClientText::Value(const std::wstring& key) const
{
    const ClientTextEntry* entry = Find(key);
    return entry ? entry->value : std::wstring();
}

// Reads rows of `key = value` without ever failing: rows it cannot split are listed in unreadable
// and the rest are still read. Repeated and unknown keys are kept as entries.
ClientText ParseClientText(const std::vector<unsigned char>& bytes)
{
    ClientText parsed;
    std::string utf8(bytes.begin(), bytes.end());
    // Left in place, the byte-order mark would become part of the first row, and a key there would
    // not be found.
    if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
    const std::wstring text = FromUtf8(utf8);
    size_t start = 0;
    // The last row sets start to one past the size, which ends the loop. A text ending in a line
    // break yields one more, empty row, which is skipped but keeps the count right.
    for (int line = 1; start <= text.size(); ++line) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring row = text.substr(start, end - start);
        start = end + 1;

        size_t first = 0;
        while (first < row.size() && IsBlank(row[first])) ++first;
        // Only a # at the start of a row makes it a comment; one further on belongs to the value,
        // as an address may contain it.
        if (first == row.size() || row[first] == L'#') continue;
        // The first equals sign splits the row, so a value may contain more of them: `a = b=c`
        // gives the key `a` and the value `b=c`.
        const size_t equals = row.find(L'=');
        if (equals == std::wstring::npos) {
            // The place is that of the row's first character that is not blank; columns count from
            // 1.
            parsed.unreadable.push_back(Place{line, static_cast<int>(first) + 1});
            continue;
        }
        // In the row `  version =  1.0 ` first is 2 and equals is 10; keyEnd moves back to 9 and
        // valueStart on to 13, so the key is at column 3 and the value at column 14.
        size_t keyEnd = equals;
        while (keyEnd > first && IsBlank(row[keyEnd - 1])) --keyEnd;
        size_t valueStart = equals + 1;
        while (valueStart < row.size() && IsBlank(row[valueStart])) ++valueStart;
        // The bound is valueStart, so a row with nothing after the equals sign gives an empty
        // value, placed just past the row's end.
        size_t valueEnd = row.size();
        while (valueEnd > valueStart && IsBlank(row[valueEnd - 1])) --valueEnd;
        ClientTextEntry entry;
        entry.key = row.substr(first, keyEnd - first);
        entry.value = row.substr(valueStart, valueEnd - valueStart);
        entry.keyPlace = Place{line, static_cast<int>(first) + 1};
        entry.valuePlace = Place{line, static_cast<int>(valueStart) + 1};
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

// Returns UTF-8 without a byte-order mark, with Windows line endings. The values are written as
// given, so a line break inside one would start a new row when the text is read back.
std::string FormatClientText(const std::string& loginPage, const std::string& servicePage,
                             const std::wstring& productName, const std::wstring& description,
                             const std::wstring& version)
{
    std::string text = "# The pages the client opens, written after the executable's sections.\r\n"
                       "# http:// or https://, printable ASCII without blanks or '|' (percent-encode\r\n"
                       "# anything else), at most 254 bytes for the two together.\r\n"
                       "loginPage = " +
                       loginPage +
                       "\r\n"
                       "servicePage = " +
                       servicePage +
                       "\r\n"
                       "\r\n"
                       "# The executable's version information, shown in its properties. Without\r\n"
                       "# productName the executable keeps the version information it is made from.\r\n";
    const auto line = [&](const wchar_t* key, const std::wstring& value, const char* example) {
        text += value.empty() ? "# " + ToUtf8(key) + " = " + example : ToUtf8(key) + " = " + ToUtf8(value);
        text += "\r\n";
    };
    line(kProductNameKey, productName, "My Game");
    line(kDescriptionKey, description, "My Game client");
    line(kVersionKey, version, "1.0.0.0");
    return text;
}

// The text repeats file names, setting names and defaults by hand, so it has to be changed along
// with them. It is plain ASCII and each line carries its own Windows line ending.
std::string ReadmeText()
{
    return "A client for one browser game, as data. Change these files, then run\r\n"
           "\r\n"
           "    clientkit check <this folder>\r\n"
           "    clientkit preview <this folder> <picture folder>\r\n"
           "    clientkit build velmora.exe <this folder> <game>.exe\r\n"
           "\r\n"
           "check names every problem with its file, line and column; build refuses\r\n"
           "a folder with errors. Sign the executable after build, not before.\r\n"
           "\r\n"
           "settings.xml\r\n"
           "    One element per setting, its value in the attribute value=\"...\":\r\n"
           "    loginFrameSize   the login window's size, width,height: the login\r\n"
           "                     picture's size\r\n"
           "    loginWebRect     where the login page lies over the login picture,\r\n"
           "                     left,top,right,bottom (right and bottom exclusive)\r\n"
           "    miniRect         the login window's minimise button, left,top,right,bottom\r\n"
           "    closeRect        the login window's close button, left,top,right,bottom\r\n"
           "    playGamekeyWord  text in an address that marks the game itself: the\r\n"
           "                     login page hands over to the game window there\r\n"
           "    clientName       the game's short name: the tray icon's tip, and what\r\n"
           "                     tells two clients apart (one copy of each runs)\r\n"
           "    loginTitle       optional: the login window's title (default Velmora)\r\n"
           "    gameTitle        optional: the game window's title and the name in its\r\n"
           "                     title bar (default: the title korvane and the name\r\n"
           "                     Velmora)\r\n"
           "    browserMode      optional: the embedded browser's document mode,\r\n"
           "                     which the client sets for its own file name under\r\n"
           "                     the player's HKEY_CURRENT_USER before its first\r\n"
           "                     page: 11001 (Internet Explorer 11) without it,\r\n"
           "                     another mode in digits (10001, 9999, ...), or\r\n"
           "                     system to write nothing (pages then show in the\r\n"
           "                     mode Windows gives programs: Internet Explorer 7's\r\n"
           "                     unless the player chose another). A mode the\r\n"
           "                     player has set for the client is kept.\r\n"
           "    loginURL         kept for reference; the login page is in client.txt\r\n"
           "    For example: <gameTitle value=\"My Game\"/>\r\n"
           "\r\n"
           "login.xml, loginWebWnd.xml, playGameWindow.xml\r\n"
           "    The skin documents of the login window, the login page's window and\r\n"
           "    the game window. They name their pictures, which lie in this folder\r\n"
           "    too; build packs the documents and every picture and document they\r\n"
           "    name into the executable. Pictures drawn with mask='0xffff00ff' lose\r\n"
           "    their pixels of exactly that colour: paint edges against it without\r\n"
           "    anti-aliasing.\r\n"
           "\r\n"
           "icon.ico\r\n"
           "    The window, tray and title-bar icon: 16, 32 and 48 pixel images with\r\n"
           "    alpha (32-bit colour or PNG).\r\n"
           "\r\n"
           "client.txt\r\n"
           "    loginPage and servicePage, the pages the client opens, and the names\r\n"
           "    of the executable's version information.\r\n";
}

} // namespace clientkit
