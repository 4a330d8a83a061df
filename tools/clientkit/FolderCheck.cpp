#include "tools/clientkit/FolderCheck.h"

#include "app/TailBlockWriter.h"
#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/MarkupFile.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/clientkit/SkinVocabulary.h"
#include "tools/clientkit/ValueForms.h"
#include "ui/render/ImageDescriptor.h"
#include "ui/render/StbImage.h"
#include "ui/skin/ZipArchiveWriter.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>

namespace clientkit {

namespace {

// The settings the client reads; the others it ignores.
struct SettingInfo {
    const wchar_t* name;
    ValueKind kind;
    bool required;
};
const SettingInfo kSettings[] = {
    {L"loginFrameSize", ValueKind::Size, true}, {L"loginWebRect", ValueKind::Rect, true},
    {L"miniRect", ValueKind::Rect, true},       {L"closeRect", ValueKind::Rect, true},
    {L"loginURL", ValueKind::Text, false},      {L"playGamekeyWord", ValueKind::Text, true},
    {L"clientName", ValueKind::Text, true},     {L"loginTitle", ValueKind::Text, false},
    {L"gameTitle", ValueKind::Text, false},
};

// The controls the client finds by name: without a required one a window
// loses what it is for; without another one it loses a button or a label.
struct NamedControl {
    const wchar_t* document;
    const wchar_t* name;
    bool required;
    const wchar_t* role;
};
const NamedControl kNamedControls[] = {
    {L"login.xml", L"closebtn", true, L"the login window's close button"},
    {L"login.xml", L"minbtn", false, L"the login window's minimise button"},
    {L"loginWebWnd.xml", L"WebBrowser", true, L"the browser that shows the login page"},
    {L"playGameWindow.xml", L"WebBrowser", true, L"the browser that plays the game"},
    {L"playGameWindow.xml", L"closebtn", false, L"the game window's close button"},
    {L"playGameWindow.xml", L"minbtn", false, L"the game window's minimise button"},
    {L"playGameWindow.xml", L"maxbtn", false, L"the game window's maximise button"},
    {L"playGameWindow.xml", L"restorebtn", false, L"the game window's restore button"},
    {L"playGameWindow.xml", L"refreshbtn", false, L"the game window's refresh button"},
    {L"playGameWindow.xml", L"kefubtn", false, L"the game window's customer-service button"},
    {L"playGameWindow.xml", L"titelLabel", false, L"the game window's title"},
    {L"playGameWindow.xml", L"logo", false, L"the game window's logo"},
};

// Files of these kinds belong in the archive when a document names them.
const wchar_t* const kSkinFileExtensions[] = {L".png", L".jpg", L".jpeg", L".bmp", L".gif", L".tga", L".xml"};

constexpr int kIconSizes[] = {16, 32, 48};
constexpr unsigned long kMaxDocumentBytes = Veneer::CMarkup::MAX_FILE_SIZE;
// A pixel this close to the mask colour in every channel, beside a masked
// pixel, is an anti-aliased edge: it stays and shows as a coloured fringe.
constexpr int kFringeDistance = 128;

struct PictureUse {
    std::wstring document;
    Place place;
    std::wstring name;
    RECT source{};
    RECT corner{};
    DWORD mask = 0;
};

struct Picture {
    std::wstring file;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

bool IsEmpty(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

std::wstring Numbers(const RECT& rect)
{
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," + std::to_wstring(rect.right) + L"," +
           std::to_wstring(rect.bottom);
}

std::wstring Dimensions(long width, long height)
{
    return std::to_wstring(width) + L" \u00D7 " + std::to_wstring(height);
}

std::wstring Hex(DWORD value)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%08X", static_cast<unsigned>(value));
    return text;
}

// The place of character index of a value that starts at start.
Place Within(Place start, const std::wstring& value, size_t index)
{
    if (start.line == 0) return start;
    index = std::min(index, value.size());
    const size_t newline = index == 0 ? std::wstring::npos : value.rfind(L'\n', index - 1);
    if (newline == std::wstring::npos) return Place{start.line, start.column + static_cast<int>(index)};
    const auto end = value.begin() + static_cast<std::ptrdiff_t>(index);
    return Place{start.line + static_cast<int>(std::count(value.begin(), end, L'\n')),
                 static_cast<int>(index - newline)};
}

bool IsFlatName(const std::wstring& name)
{
    return name.find_first_of(L"\\/:") == std::wstring::npos && name != L"." && name != L"..";
}

bool IsContainer(const ControlClass* control)
{
    for (; control; control = control->base) {
        if (std::wstring(control->name) == L"Container") return true;
    }
    return false;
}

class FolderChecker
{
public:
    FolderChecker(const std::wstring& folder, Problems& problems, FolderContents& contents)
        : m_folder(folder), m_problems(problems), m_contents(contents), m_files(ListFiles(folder))
    {
    }

    void Run();

private:
    void CheckSettings();
    void CheckSettingGeometry();
    void CheckClientText();
    void CheckPage(const ClientText& text, const wchar_t* key, std::string& page);
    void CheckIcon();
    void CheckSkins();
    void CheckDocument(const std::wstring& file, bool included);
    void CheckWindowAttributes(const std::wstring& file, const MarkupElement& root);
    void CheckElement(const std::wstring& file, const MarkupFile& document, size_t index,
                      std::vector<const ControlClass*>& classes, std::vector<bool>& skipped, bool& rootControlSeen,
                      std::map<std::wstring, const ControlClass*>& named);
    void CheckResourceElement(const std::wstring& file, const MarkupElement& element,
                              const std::vector<AttributeInfo>& vocabulary);
    void CheckControlAttributes(const std::wstring& file, const MarkupElement& element, const ControlClass& control);
    void CheckValue(const std::wstring& file, const std::wstring& owner, const AttributeInfo& info,
                    const std::wstring& value, Place place);
    void CheckAttributeList(const std::wstring& file, const ControlClass& control, const std::wstring& list,
                            Place place);
    void CheckDescriptor(const std::wstring& file, const std::wstring& value, Place place);
    void AddPictureUse(PictureUse use);
    void CheckPictures();
    void CheckPictureUse(const PictureUse& use, const Picture& picture);
    void CheckMaskFringe(const PictureUse& use, const Picture& picture);
    void CheckLoginPicture();
    void CheckUnusedFiles();

    bool ReadFolderFile(const std::wstring& name, std::vector<unsigned char>& bytes) const;
    std::vector<std::wstring> FilesWithExtensions() const;

    std::wstring m_folder;
    Problems& m_problems;
    FolderContents& m_contents;
    std::vector<std::wstring> m_files;

    std::map<std::wstring, Place> m_settingPlaces;  // the value of each setting's last element
    std::vector<std::wstring> m_documents;          // in the order they are checked and packed
    std::vector<PictureUse> m_uses;
    std::vector<std::wstring> m_pictureNames;       // in the order the documents first name them
    std::map<std::wstring, Picture> m_pictures;     // by lower-case name
    int m_loginPictureUse = -1;
};

void FolderChecker::Run()
{
    if (!IsFolder(m_folder)) {
        m_problems.Error(L"", Place(), L"there is no folder " + Quoted(m_folder),
                         L"make one with `clientkit init " + m_folder + L"`");
        return;
    }
    CheckSettings();
    CheckClientText();
    CheckIcon();
    CheckSkins();
    CheckPictures();
    CheckLoginPicture();
    CheckUnusedFiles();
}

bool FolderChecker::ReadFolderFile(const std::wstring& name, std::vector<unsigned char>& bytes) const
{
    const std::wstring file = FindIgnoringCase(m_files, name);
    return !file.empty() && ReadBytes(JoinPath(m_folder, file), bytes);
}

// ---------------------------------------------------------------- settings

void FolderChecker::CheckSettings()
{
    std::vector<unsigned char> bytes;
    if (!ReadFolderFile(kSettingsFile, bytes)) {
        m_problems.Error(kSettingsFile, Place(), L"the settings document is missing",
                         L"start from the client's own with `clientkit init`");
        return;
    }
    MarkupFile document;
    if (!document.Load(bytes)) {
        m_problems.Error(kSettingsFile, document.ErrorPlace(),
                         L"the settings document does not parse (" + document.ErrorMessage() +
                             L"), so the client would run with no settings at all",
                         L"correct the markup here");
        return;
    }
    m_contents.settingsDocument = bytes;
    const std::vector<MarkupElement>& elements = document.Elements();
    if (elements.empty()) {
        m_problems.Error(kSettingsFile, Place(), L"the settings document holds no element",
                         L"start from the client's own with `clientkit init`");
        return;
    }
    std::vector<std::wstring> names;
    for (const SettingInfo& setting : kSettings) names.push_back(setting.name);

    std::map<std::wstring, Place> seen;
    std::set<std::wstring> present;
    for (int index : elements[0].children) {
        const MarkupElement& element = elements[static_cast<size_t>(index)];
        present.insert(element.name);
        const SettingInfo* setting = nullptr;
        for (const SettingInfo& candidate : kSettings) {
            if (element.name == candidate.name) setting = &candidate;
        }
        if (!setting) {
            const std::wstring guess = DidYouMean(element.name, names);
            m_problems.Error(kSettingsFile, element.place,
                             L"unknown setting " + Quoted(element.name) + L": the client ignores it",
                             guess.empty() ? L"the settings are loginFrameSize, loginWebRect, miniRect, closeRect, "
                                             L"playGamekeyWord, clientName, loginTitle, gameTitle and loginURL"
                                           : guess);
            continue;
        }
        if (!element.children.empty()) {
            m_problems.Warning(kSettingsFile, element.place,
                               L"the elements inside " + Quoted(element.name) + L" are ignored",
                               L"write each setting as its own element under the root");
        }
        if (element.attributes.empty()) {
            m_problems.Error(kSettingsFile, element.place,
                             Quoted(element.name) + L" has no value, so the client ignores it",
                             L"write <" + element.name + L" value=\"...\"/>");
            continue;
        }
        const MarkupAttribute& first = element.attributes[0];
        if (first.name != L"value") {
            m_problems.Error(kSettingsFile, first.namePlace,
                             L"the first attribute of " + Quoted(element.name) + L" is " + Quoted(first.name) +
                                 L", so the client ignores the element",
                             L"name it `value` (in lower case) and put it first");
            continue;
        }
        const auto earlier = seen.find(element.name);
        if (earlier != seen.end()) {
            m_problems.Warning(kSettingsFile, earlier->second,
                               Quoted(element.name) + L" is set again on line " +
                                   std::to_wstring(element.place.line) + L"; the client takes the last",
                               L"keep one of them");
        }
        seen[element.name] = element.place;
        m_settingPlaces[element.name] = first.valuePlace;
        const ValueVerdict verdict = JudgeValue(setting->kind, first.value);
        if (verdict.error) {
            m_problems.Error(kSettingsFile, first.valuePlace, Quoted(element.name) + L": " + verdict.what,
                             verdict.fix);
        }
    }

    Veneer::CMarkup markup;
    markup.LoadFromMem(bytes.data(), static_cast<unsigned long>(bytes.size()));
    Velmora::ReadSettings(markup, m_contents.settings);

    for (const SettingInfo& setting : kSettings) {
        if (setting.required && !present.count(setting.name)) {
            m_problems.Error(kSettingsFile, Place(), L"there is no " + Quoted(setting.name) + L" setting",
                             L"add <" + std::wstring(setting.name) + L" value=\"...\"/> under the root");
        }
    }
    const Velmora::ClientSettings& values = m_contents.settings;
    if (seen.count(L"playGamekeyWord") && values.playGamekeyWord.IsEmpty()) {
        m_problems.Error(kSettingsFile, m_settingPlaces[L"playGamekeyWord"],
                         L"the game keyword is empty: every page the login page opens would count as the game",
                         L"set it to text that only the game's own address holds");
    }
    if (seen.count(L"clientName")) {
        const std::wstring name = values.clientName.GetData();
        if (name.empty()) {
            m_problems.Error(kSettingsFile, m_settingPlaces[L"clientName"],
                             L"the client name is empty: the tray tip stays blank and every other client "
                             L"without a name counts as a running copy",
                             L"give the game's short name");
        } else if (name.find(L'\\') != std::wstring::npos) {
            m_problems.Error(kSettingsFile, m_settingPlaces[L"clientName"],
                             L"the client name holds a backslash, which Windows refuses in the name that keeps "
                             L"a second copy from starting",
                             L"leave the backslash out");
        } else if (name.size() > 127) {
            m_problems.Warning(kSettingsFile, m_settingPlaces[L"clientName"],
                               L"the client name is longer than the 127 characters the tray tip shows",
                               L"shorten it");
        }
    }
    const std::pair<const wchar_t*, const Veneer::CUiString*> titles[] = {{L"loginTitle", &values.loginTitle},
                                                                          {L"gameTitle", &values.gameTitle}};
    for (const auto& title : titles) {
        if (seen.count(title.first) && title.second->IsEmpty()) {
            m_problems.Warning(kSettingsFile, m_settingPlaces[title.first],
                               Quoted(title.first) + L" is empty, so the client keeps its own title",
                               L"give the title or remove the element");
        }
    }
    CheckSettingGeometry();
}

void FolderChecker::CheckSettingGeometry()
{
    const Velmora::ClientSettings& values = m_contents.settings;
    const SIZE frame = values.loginFrameSize;
    if (m_settingPlaces.count(L"loginFrameSize") && (frame.cx <= 0 || frame.cy <= 0)) {
        m_problems.Error(kSettingsFile, m_settingPlaces[L"loginFrameSize"],
                         L"the login window would be " + Dimensions(frame.cx, frame.cy) + L" pixels",
                         L"give the login picture's width and height");
        return;
    }
    const std::pair<const wchar_t*, RECT> rects[] = {
        {L"loginWebRect", values.loginWebRect}, {L"miniRect", values.miniRect}, {L"closeRect", values.closeRect}};
    for (const auto& rect : rects) {
        if (!m_settingPlaces.count(rect.first)) continue;
        const Place place = m_settingPlaces[rect.first];
        const RECT& r = rect.second;
        if (r.right <= r.left || r.bottom <= r.top) {
            m_problems.Error(kSettingsFile, place, Quoted(rect.first) + L" " + Numbers(r) + L" is empty",
                             L"give left,top,right,bottom with right above left and bottom above top");
        } else if (r.left < 0 || r.top < 0 || r.right > frame.cx || r.bottom > frame.cy) {
            m_problems.Error(kSettingsFile, place,
                             Quoted(rect.first) + L" " + Numbers(r) + L" reaches outside the " +
                                 Dimensions(frame.cx, frame.cy) + L" login window",
                             L"move it inside 0,0," + std::to_wstring(frame.cx) + L"," + std::to_wstring(frame.cy));
        }
    }
    const RECT& web = values.loginWebRect;
    for (const auto& button : {rects[1], rects[2]}) {
        const RECT& r = button.second;
        if (!m_settingPlaces.count(button.first) || !m_settingPlaces.count(L"loginWebRect")) continue;
        if (r.left < web.right && web.left < r.right && r.top < web.bottom && web.top < r.bottom) {
            m_problems.Warning(kSettingsFile, m_settingPlaces[button.first],
                               Quoted(button.first) + L" lies under the login page (loginWebRect " + Numbers(web) +
                                   L"), which covers the button",
                               L"move the button off the page");
        }
    }
}

// ---------------------------------------------------------------- client.txt

void FolderChecker::CheckClientText()
{
    std::vector<unsigned char> bytes;
    if (!ReadFolderFile(kClientFile, bytes)) {
        m_problems.Error(kClientFile, Place(), L"the file with the login and customer-service pages is missing",
                         L"write loginPage = ... and servicePage = ... into " + std::wstring(kClientFile));
        return;
    }
    const ClientText text = ParseClientText(bytes);
    for (const Place& place : text.unreadable) {
        m_problems.Error(kClientFile, place, L"this line is not `key = value`",
                         L"write a key, `=` and its value, or start the line with # to keep it as a note");
    }
    const std::vector<std::wstring> keys = {kLoginPageKey, kServicePageKey, kProductNameKey, kDescriptionKey,
                                            kVersionKey};
    std::set<std::wstring> seen;
    for (const ClientTextEntry& entry : text.entries) {
        if (std::find(keys.begin(), keys.end(), entry.key) == keys.end()) {
            const std::wstring guess = DidYouMean(entry.key, keys);
            m_problems.Error(kClientFile, entry.keyPlace, L"unknown key " + Quoted(entry.key),
                             guess.empty() ? L"the keys are loginPage, servicePage, productName, description and "
                                             L"version"
                                           : guess);
        } else if (!seen.insert(entry.key).second) {
            m_problems.Warning(kClientFile, entry.keyPlace, Quoted(entry.key) + L" is given again; the last counts",
                               L"keep one of them");
        }
    }
    CheckPage(text, kLoginPageKey, m_contents.loginPage);
    CheckPage(text, kServicePageKey, m_contents.servicePage);

    if (!m_contents.loginPage.empty() && !m_contents.servicePage.empty()) {
        std::string block;
        std::wstring reason;
        if (!Velmora::MakeTailBlock(m_contents.loginPage, m_contents.servicePage, block, reason)) {
            m_problems.Error(kClientFile, text.Find(kLoginPageKey)->keyPlace, reason,
                             L"use shorter addresses");
            m_contents.loginPage.clear();
            m_contents.servicePage.clear();
        }
    }
    const std::wstring keyword = m_contents.settings.playGamekeyWord.GetData();
    if (!keyword.empty() && FromUtf8(m_contents.loginPage).find(keyword) != std::wstring::npos) {
        m_problems.Warning(kClientFile, text.Find(kLoginPageKey)->valuePlace,
                           L"the login page holds the game keyword " + Quoted(keyword) +
                               L", so the client opens the game window at once instead of the login page",
                           L"give the portal's login page");
    }
    const std::wstring loginURL = m_contents.settings.loginURL.GetData();
    if (m_settingPlaces.count(L"loginURL") && !m_contents.loginPage.empty() &&
        loginURL != FromUtf8(m_contents.loginPage)) {
        m_problems.Warning(kSettingsFile, m_settingPlaces[L"loginURL"],
                           L"loginURL differs from loginPage in client.txt, and the client shows loginPage",
                           L"give both the same page, or remove loginURL");
    }

    m_contents.productName = text.Value(kProductNameKey);
    m_contents.description = text.Value(kDescriptionKey);
    m_contents.version = text.Value(kVersionKey);
    if (const ClientTextEntry* version = text.Find(kVersionKey)) {
        std::vector<long> parts;
        std::wstring why;
        bool valid = false;
        for (int count = 4; count >= 1 && !valid; --count) {
            valid = ReadNumberList(version->value, count, parts, why) &&
                    std::all_of(parts.begin(), parts.end(), [](long n) { return n >= 0 && n <= 65535; }) &&
                    version->value.find_first_not_of(L"0123456789.") == std::wstring::npos;
        }
        if (!valid) {
            m_problems.Error(kClientFile, version->valuePlace, Quoted(version->value) + L" is not a version",
                             L"write up to four numbers from 0 to 65535 joined by dots, such as 1.2.0.0");
        }
    }
}

void FolderChecker::CheckPage(const ClientText& text, const wchar_t* key, std::string& page)
{
    const ClientTextEntry* entry = text.Find(key);
    if (!entry) {
        m_problems.Error(kClientFile, Place(), L"there is no " + Quoted(key),
                         L"add " + std::wstring(key) + L" = https://...");
        return;
    }
    const std::string bytes = ToUtf8(entry->value);
    std::size_t at = 0;
    const Velmora::TailItemFault fault = Velmora::CheckTailBlockItem(bytes, at);
    const Place place = Within(entry->valuePlace, entry->value, FromUtf8(bytes.substr(0, at)).size());
    switch (fault) {
    case Velmora::TailItemFault::Empty:
        m_problems.Error(kClientFile, entry->valuePlace, Quoted(key) + L" is empty",
                         L"give the page's address, https://...");
        return;
    case Velmora::TailItemFault::Separator:
        m_problems.Error(kClientFile, place, Quoted(key) + L" holds `|`, which separates the two pages",
                         L"percent-encode it as %7C");
        return;
    case Velmora::TailItemFault::Unprintable:
        m_problems.Error(kClientFile, place,
                         Quoted(key) + L" holds a blank or a character that is not printable ASCII",
                         L"percent-encode it (a blank is %20)");
        return;
    case Velmora::TailItemFault::None:
        break;
    }
    const std::wstring lower = Lower(entry->value);
    if (lower.compare(0, 7, L"http://") != 0 && lower.compare(0, 8, L"https://") != 0) {
        m_problems.Error(kClientFile, entry->valuePlace, Quoted(key) + L" " + Quoted(entry->value) +
                                                              L" is not an http:// or https:// address",
                         L"give a web page: the client opens nothing else");
        return;
    }
    page = bytes;
}

// ---------------------------------------------------------------- icon

void FolderChecker::CheckIcon()
{
    std::vector<unsigned char> bytes;
    if (!ReadFolderFile(kIconFile, bytes)) {
        m_problems.Error(kIconFile, Place(), L"the icon is missing",
                         L"add an icon with 16, 32 and 48 pixel images with alpha");
        return;
    }
    std::vector<IconImage> images;
    std::wstring reason;
    if (!ReadIconFile(bytes, images, reason)) {
        m_problems.Error(kIconFile, Place(), L"the icon cannot be read: " + reason, L"save it again as an .ico file");
        return;
    }
    bool usable = true;
    for (size_t i = 0; i < images.size(); ++i) {
        int width = 0;
        int height = 0;
        if (!images[i].DataSize(width, height) || width != images[i].width || height != images[i].height) {
            m_problems.Error(kIconFile, Place(),
                             L"image " + std::to_wstring(i + 1) + L" (" + Dimensions(images[i].width, images[i].height) +
                                 L") is damaged: its data does not hold a picture of that size",
                             L"save the icon again");
            usable = false;
        }
    }
    for (int size : kIconSizes) {
        const auto image = std::find_if(images.begin(), images.end(), [size](const IconImage& candidate) {
            return candidate.width == size && candidate.height == size;
        });
        if (image == images.end()) {
            m_problems.Error(kIconFile, Place(), L"the icon has no " + Dimensions(size, size) + L" image",
                             L"add one, with 32-bit colour (alpha) or as PNG");
            usable = false;
        } else if (!image->HasAlpha()) {
            m_problems.Error(kIconFile, Place(),
                             L"the " + Dimensions(size, size) + L" image has no alpha channel (" +
                                 std::to_wstring(image->bitCount) + L"-bit colour), so its edges show a box",
                             L"save it with 32-bit colour (alpha) or as PNG");
            usable = false;
        }
    }
    if (usable) m_contents.icon = std::move(images);
}

// ---------------------------------------------------------------- skins

void FolderChecker::CheckSkins()
{
    for (const wchar_t* document : kSkinDocuments) m_documents.push_back(document);
    // Documents named by Include join the list as they are found.
    for (size_t i = 0; i < m_documents.size(); ++i) {
        const std::wstring file = m_documents[i];
        CheckDocument(file, i >= 3);
    }
}

// An included document that is missing has been reported where it is named.
void FolderChecker::CheckDocument(const std::wstring& file, bool included)
{
    std::vector<unsigned char> bytes;
    if (!ReadFolderFile(file, bytes)) {
        if (!included) {
            m_problems.Error(file, Place(), L"the skin document is missing",
                             L"start from the client's own with `clientkit init`");
        }
        return;
    }
    m_contents.archiveMembers.push_back(FindIgnoringCase(m_files, file));
    if (bytes.size() > kMaxDocumentBytes) {
        m_problems.Error(file, Place(), L"the document is larger than the 4 MiB the client reads",
                         L"make it smaller");
        return;
    }
    MarkupFile document;
    if (!document.Load(bytes)) {
        m_problems.Error(file, document.ErrorPlace(),
                         L"the skin document does not parse (" + document.ErrorMessage() +
                             L"), so the client stops with \"\u52A0\u8F7D\u8D44\u6E90\u6587\u4EF6\u5931\u8D25\"",
                         L"correct the markup here");
        return;
    }
    const std::vector<MarkupElement>& elements = document.Elements();
    if (elements.empty()) {
        m_problems.Error(file, Place(), L"the skin document holds no element", L"give it a <Window> root");
        return;
    }
    const MarkupElement& root = elements[0];
    if (root.name == L"Window") {
        CheckWindowAttributes(file, root);
    } else if (!included) {
        m_problems.Warning(file, root.place,
                           L"the root element is " + Quoted(root.name) +
                               L", not `Window`, so its attributes do not reach the window",
                           L"name it Window");
    }
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].parent < 0) {
            m_problems.Warning(file, elements[i].place, L"elements after the root element are ignored",
                               L"move them inside the root element");
            break;
        }
    }

    std::vector<const ControlClass*> classes(elements.size(), nullptr);
    std::vector<bool> skipped(elements.size(), false);
    std::map<std::wstring, const ControlClass*> named;
    bool rootControlSeen = false;
    for (size_t i = 1; i < elements.size(); ++i) {
        if (elements[i].parent < 0) break;
        CheckElement(file, document, i, classes, skipped, rootControlSeen, named);
    }

    if (included) return;
    for (const NamedControl& wanted : kNamedControls) {
        if (file != wanted.document) continue;
        const auto found = named.find(wanted.name);
        if (found == named.end()) {
            const std::wstring what = L"no control is named " + Quoted(wanted.name) + L", " + wanted.role;
            const std::wstring fix = L"give the control name=\"" + std::wstring(wanted.name) + L"\"";
            if (wanted.required) m_problems.Error(file, Place(), what, fix);
            else m_problems.Warning(file, Place(), what, fix);
        } else if (std::wstring(wanted.name) == L"WebBrowser" && found->second != FindControlClass(L"WebBrowser")) {
            m_problems.Error(file, Place(),
                             L"the control named `WebBrowser` is a " + std::wstring(found->second->name) +
                                 L", but the client takes it for the browser",
                             L"make it a <WebBrowser> element");
        }
    }
}

void FolderChecker::CheckWindowAttributes(const std::wstring& file, const MarkupElement& root)
{
    CheckResourceElement(file, root, *FindResourceElement(L"Window"));
}

void FolderChecker::CheckElement(const std::wstring& file, const MarkupFile& document, size_t index,
                                 std::vector<const ControlClass*>& classes, std::vector<bool>& skipped,
                                 bool& rootControlSeen, std::map<std::wstring, const ControlClass*>& named)
{
    const std::vector<MarkupElement>& elements = document.Elements();
    const MarkupElement& element = elements[index];
    const size_t parent = static_cast<size_t>(element.parent);
    const bool underRoot = parent == 0;
    if (skipped[parent]) {
        skipped[index] = true;
        return;
    }
    skipped[index] = true;  // until it turns out to be a control
    if (element.name == L"Font" || element.name == L"Image" || element.name == L"Default") {
        if (!underRoot) {
            m_problems.Warning(file, element.place,
                               Quoted(element.name) + L" takes effect only directly inside the root element",
                               L"move it there");
            return;
        }
        CheckResourceElement(file, element, *FindResourceElement(element.name));
        return;
    }
    if (element.name == L"Include") {
        CheckResourceElement(file, element, *FindResourceElement(element.name));
        return;
    }
    const ControlClass* control = FindControlClass(element.name);
    if (!control) {
        if (IsUnbuiltClass(element.name)) {
            m_problems.Error(file, element.place,
                             Quoted(element.name) + L" is not a control this client builds: it is left out with "
                                                    L"everything inside it",
                             L"use Container, VerticalLayout, HorizontalLayout, Label, Button, Control or "
                             L"WebBrowser");
        } else {
            std::vector<std::wstring> names = ControlClassNames();
            for (const std::wstring& name : ResourceElementNames()) names.push_back(name);
            const std::wstring guess = DidYouMean(element.name, names);
            m_problems.Error(file, element.place,
                             L"unknown element " + Quoted(element.name) +
                                 L": the client leaves it out with everything inside it",
                             guess.empty() ? L"the controls are Container, VerticalLayout, HorizontalLayout, "
                                             L"Label, Button, Control and WebBrowser"
                                           : guess);
        }
        return;
    }
    if (!underRoot && !IsContainer(classes[parent])) {
        const MarkupElement& holder = elements[parent];
        if (holder.children.front() == static_cast<int>(index)) {
            m_problems.Error(file, element.place,
                             Quoted(holder.name) + L" cannot hold controls: " + Quoted(element.name) +
                                 L" and everything after it inside " + Quoted(holder.name) + L" are left out",
                             L"put them into a layout beside it");
        }
        skipped[parent] = true;
        return;
    }
    if (underRoot) {
        if (rootControlSeen) {
            m_problems.Warning(file, element.place,
                               L"only the first control inside the root element is shown; this one is built and "
                               L"never shown",
                               L"put it inside the first control");
        }
        rootControlSeen = true;
    }
    skipped[index] = false;
    classes[index] = control;
    CheckControlAttributes(file, element, *control);
    if (const MarkupAttribute* name = element.Find(L"name")) named.emplace(name->value, control);
}

void FolderChecker::CheckResourceElement(const std::wstring& file, const MarkupElement& element,
                                         const std::vector<AttributeInfo>& vocabulary)
{
    const ControlClass* defaultsFor = nullptr;
    for (const MarkupAttribute& attribute : element.attributes) {
        const AttributeInfo* info = FindIn(vocabulary, attribute.name);
        if (!info) {
            const std::wstring guess = DidYouMean(attribute.name, NamesOf(vocabulary));
            m_problems.Error(file, attribute.namePlace,
                             Quoted(attribute.name) + L" is not an attribute of " + element.name +
                                 L": the client ignores it",
                             guess.empty() ? L"remove it" : guess);
            continue;
        }
        if (info->kind == ValueKind::ClassName) {
            defaultsFor = FindControlClass(attribute.value);
            if (!defaultsFor) {
                const std::wstring guess = DidYouMean(attribute.value, ControlClassNames());
                m_problems.Error(file, attribute.valuePlace,
                                 Quoted(attribute.value) + L" is not a control class, so these defaults reach no "
                                                           L"control",
                                 guess.empty() ? L"name a control class such as Button" : guess);
            }
            continue;
        }
        if (info->kind == ValueKind::AttributeList) continue;
        CheckValue(file, element.name, *info, attribute.value, attribute.valuePlace);
    }
    if (element.name == L"Default" && defaultsFor) {
        const MarkupAttribute* list = element.Find(L"value");
        if (list) CheckAttributeList(file, *defaultsFor, list->value, list->valuePlace);
    }
    if (element.name == L"Image") {
        const MarkupAttribute* name = element.Find(L"name");
        const MarkupAttribute* mask = element.Find(L"mask");
        const MarkupAttribute* type = element.Find(L"restype");
        if (name && !name->value.empty() && (!type || type->value.empty())) {
            PictureUse use;
            use.document = file;
            use.place = name->valuePlace;
            use.name = name->value;
            if (mask) {
                const wchar_t* digits = mask->value.c_str();
                if (*digits == L'#') ++digits;
                use.mask = static_cast<DWORD>(std::wcstoul(digits, nullptr, 16));
            }
            AddPictureUse(use);
        }
    }
    if (element.name == L"Include") {
        const MarkupAttribute* source = element.Find(L"source");
        if (!source || source->value.empty()) {
            m_problems.Warning(file, element.place, L"the Include names no source, so it adds nothing",
                               L"give source=\"document.xml\"");
        }
    }
}

void FolderChecker::CheckControlAttributes(const std::wstring& file, const MarkupElement& element,
                                           const ControlClass& control)
{
    for (const MarkupAttribute& attribute : element.attributes) {
        const AttributeInfo* info = FindAttribute(control, attribute.name);
        if (!info) {
            const std::wstring guess = DidYouMean(attribute.name, AttributeNames(control));
            m_problems.Error(file, attribute.namePlace,
                             Quoted(attribute.name) + L" is not an attribute of " + control.name +
                                 L": the client ignores it",
                             guess.empty() ? L"remove it" : guess);
            continue;
        }
        const size_t uses = m_uses.size();
        CheckValue(file, control.name, *info, attribute.value, attribute.valuePlace);
        // The login window's face is the first background picture of its document.
        if (attribute.name == L"bkimage" && file == kSkinDocuments[0] && m_loginPictureUse < 0 &&
            m_uses.size() > uses) {
            m_loginPictureUse = static_cast<int>(uses);
        }
    }
}

void FolderChecker::CheckValue(const std::wstring& file, const std::wstring& owner, const AttributeInfo& info,
                               const std::wstring& value, Place place)
{
    switch (info.kind) {
    case ValueKind::Image:
        CheckDescriptor(file, value, place);
        return;
    case ValueKind::Picture:
        if (!IsFlatName(value)) {
            m_problems.Error(file, place, Quoted(value) + L" lies in a subfolder; the folder is flat",
                             L"keep the picture beside the documents and name it by its file name");
        }
        return;
    case ValueKind::Document: {
        if (value.empty()) return;
        if (!IsFlatName(value)) {
            m_problems.Error(file, place, Quoted(value) + L" lies in a subfolder; the folder is flat",
                             L"keep the document beside the others and name it by its file name");
            return;
        }
        const std::wstring found = FindIgnoringCase(m_files, value);
        if (found.empty()) {
            const std::wstring guess = DidYouMean(value, m_files);
            m_problems.Error(file, place, Quoted(value) + L" is not in the folder",
                             guess.empty() ? L"add the document" : guess);
            return;
        }
        if (std::find_if(m_documents.begin(), m_documents.end(), [&](const std::wstring& known) {
                return Lower(known) == Lower(found);
            }) == m_documents.end()) {
            m_documents.push_back(found);
        }
        return;
    }
    default:
        break;
    }
    const ValueVerdict verdict = JudgeValue(info.kind, value);
    const std::wstring what = owner + L" " + Quoted(info.name) + L": " + verdict.what;
    if (verdict.error) m_problems.Error(file, place, what, verdict.fix);
    if (verdict.warning) m_problems.Warning(file, place, what, verdict.fix);
}

void FolderChecker::CheckAttributeList(const std::wstring& file, const ControlClass& control,
                                       const std::wstring& list, Place place)
{
    std::vector<ListedAttribute> pairs;
    std::wstring why;
    if (!SplitAttributeList(list, pairs, why)) {
        m_problems.Error(file, place, L"the attribute list " + why + L"; the rest is ignored",
                         L"write name=\"value\" pairs separated by one blank");
    }
    for (const ListedAttribute& pair : pairs) {
        const AttributeInfo* info = FindAttribute(control, pair.name);
        if (!info) {
            const std::wstring guess = DidYouMean(pair.name, AttributeNames(control));
            m_problems.Error(file, place,
                             Quoted(pair.name) + L" is not an attribute of " + control.name +
                                 L": the client ignores it",
                             guess.empty() ? L"remove it" : guess);
            continue;
        }
        CheckValue(file, control.name, *info, pair.value, place);
    }
}

// Image descriptors are read quietly by the toolkit: a malformed pair ends
// the reading. Here every pair is read as the toolkit reads it, and the
// first that would end it early is named.
void FolderChecker::CheckDescriptor(const std::wstring& file, const std::wstring& value, Place place)
{
    const auto blank = [](wchar_t c) { return c >= 1 && c <= 32; };
    size_t at = 0;
    bool first = true;
    while (true) {
        while (at < value.size() && blank(value[at])) ++at;
        if (at >= value.size()) break;
        const size_t keyStart = at;
        while (at < value.size() && value[at] != L'=' && !blank(value[at])) ++at;
        const std::wstring key = value.substr(keyStart, at - keyStart);
        while (at < value.size() && blank(value[at])) ++at;
        if (at >= value.size() || value[at] != L'=') {
            // A text without any key is a bare picture name.
            if (!first) {
                m_problems.Error(file, Within(place, value, keyStart),
                                 Quoted(key) + L" has no `=`: the picture is read up to here",
                                 L"write key='value'");
            }
            break;
        }
        ++at;
        while (at < value.size() && blank(value[at])) ++at;
        if (at >= value.size() || value[at] != L'\'') {
            m_problems.Error(file, Within(place, value, at),
                             L"the value of " + Quoted(key) + L" is not in apostrophes, so the picture is read "
                                                               L"up to here",
                             L"write " + key + L"='...'");
            break;
        }
        const size_t valueStart = ++at;
        const size_t close = value.find(L'\'', at);
        if (close == std::wstring::npos) {
            m_problems.Error(file, Within(place, value, valueStart - 1),
                             L"the value of " + Quoted(key) + L" has no closing apostrophe",
                             L"end it with '");
            break;
        }
        const std::wstring keyValue = value.substr(valueStart, close - valueStart);
        at = close + 1;
        first = false;
        const std::vector<std::wstring>& keys = ImageDescriptorKeys();
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            const std::wstring guess = DidYouMean(key, keys);
            m_problems.Error(file, Within(place, value, keyStart),
                             Quoted(key) + L" is not a key of a picture: the client ignores it",
                             guess.empty() ? L"the keys are file, source, corner, mask, dest, fade, hole, xtiled "
                                             L"and ytiled"
                                           : guess);
        } else if (key == L"restype" && !keyValue.empty()) {
            m_problems.Error(file, Within(place, value, keyStart),
                             L"restype names an executable resource, and the client's resources hold no pictures",
                             L"name a picture in the folder with file='...'");
        } else if (!keyValue.empty()) {
            static const std::map<std::wstring, ValueKind> kinds = {
                {L"dest", ValueKind::Rect},  {L"source", ValueKind::Rect}, {L"corner", ValueKind::Rect},
                {L"mask", ValueKind::Colour}, {L"fade", ValueKind::Number}, {L"hole", ValueKind::Bool},
                {L"xtiled", ValueKind::Bool}, {L"ytiled", ValueKind::Bool}};
            const auto kind = kinds.find(key);
            if (kind != kinds.end()) {
                const ValueVerdict verdict = JudgeValue(kind->second, keyValue);
                const std::wstring what = L"picture key " + Quoted(key) + L": " + verdict.what;
                if (verdict.error) m_problems.Error(file, Within(place, value, valueStart), what, verdict.fix);
                if (verdict.warning) m_problems.Warning(file, Within(place, value, valueStart), what, verdict.fix);
            }
        }
        if (at >= value.size()) break;
        if (value[at] != L' ') {
            m_problems.Error(file, Within(place, value, at),
                             L"only a blank may follow " + key + L"='" + keyValue + L"', so the rest is ignored",
                             L"separate the pairs with one blank");
            break;
        }
    }

    std::vector<Veneer::TImageDescriptor> pictures;
    const RECT none{};
    Veneer::TImageDescriptor descriptor = Veneer::InitialImageDescriptor(none, value.c_str());
    Veneer::ScanImageDescriptor(value.c_str(), none, descriptor,
                                [&](const Veneer::TImageDescriptor& pending) { pictures.push_back(pending); });
    pictures.push_back(descriptor);
    for (const Veneer::TImageDescriptor& picture : pictures) {
        if (picture.name.IsEmpty() || !picture.resType.IsEmpty()) continue;
        PictureUse use;
        use.document = file;
        use.place = place;
        use.name = picture.name.GetData();
        use.source = picture.source;
        use.corner = picture.corner;
        use.mask = picture.mask;
        AddPictureUse(use);
    }
}

void FolderChecker::AddPictureUse(PictureUse use)
{
    const std::wstring key = Lower(use.name);
    if (std::find_if(m_pictureNames.begin(), m_pictureNames.end(),
                     [&](const std::wstring& known) { return Lower(known) == key; }) == m_pictureNames.end()) {
        m_pictureNames.push_back(use.name);
    }
    m_uses.push_back(std::move(use));
}

// ---------------------------------------------------------------- pictures

std::vector<std::wstring> FolderChecker::FilesWithExtensions() const
{
    std::vector<std::wstring> pictures;
    for (const std::wstring& file : m_files) {
        for (const wchar_t* extension : kSkinFileExtensions) {
            if (EndsWith(file, extension)) pictures.push_back(file);
        }
    }
    return pictures;
}

void FolderChecker::CheckPictures()
{
    for (const std::wstring& name : m_pictureNames) {
        const PictureUse& use = *std::find_if(m_uses.begin(), m_uses.end(),
                                              [&](const PictureUse& u) { return Lower(u.name) == Lower(name); });
        if (!IsFlatName(name)) {
            m_problems.Error(use.document, use.place, L"the picture " + Quoted(name) + L" lies in a subfolder; the "
                                                                                         L"folder is flat",
                             L"keep the picture beside the documents and name it by its file name");
            continue;
        }
        const std::wstring file = FindIgnoringCase(m_files, name);
        if (file.empty()) {
            const std::wstring guess = DidYouMean(name, FilesWithExtensions());
            m_problems.Error(use.document, use.place,
                             L"the picture " + Quoted(name) + L" is not in the folder, so nothing is drawn there",
                             guess.empty() ? L"add the picture to the folder" : guess);
            continue;
        }
        m_contents.archiveMembers.push_back(file);
        std::vector<unsigned char> bytes;
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* pixels = nullptr;
        if (ReadBytes(JoinPath(m_folder, file), bytes) && !bytes.empty() && bytes.size() < 0x7FFFFFFF) {
            pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels,
                                           4);
        }
        if (!pixels) {
            m_problems.Error(use.document, use.place,
                             Quoted(file) + L" is not a picture the client can read",
                             L"save it as PNG (or JPEG, BMP, GIF)");
            continue;
        }
        Picture& picture = m_pictures[Lower(name)];
        picture.file = file;
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        stbi_image_free(pixels);
    }

    std::set<std::pair<std::wstring, DWORD>> fringeChecked;
    for (const PictureUse& use : m_uses) {
        const auto picture = m_pictures.find(Lower(use.name));
        if (picture == m_pictures.end()) continue;
        CheckPictureUse(use, picture->second);
        if (use.mask != 0 && fringeChecked.insert({picture->first, use.mask}).second) {
            CheckMaskFringe(use, picture->second);
        }
    }
}

void FolderChecker::CheckPictureUse(const PictureUse& use, const Picture& picture)
{
    RECT source = use.source;
    if (IsEmpty(source)) {
        source = RECT{0, 0, picture.width, picture.height};
    } else if (source.right <= source.left || source.bottom <= source.top || source.left < 0 || source.top < 0) {
        m_problems.Error(use.document, use.place, L"source='" + Numbers(source) + L"' of " + Quoted(picture.file) +
                                                      L" is empty",
                         L"give left,top,right,bottom inside the picture");
        return;
    } else if (source.right > picture.width || source.bottom > picture.height) {
        m_problems.Error(use.document, use.place,
                         L"source='" + Numbers(source) + L"' reaches outside " + Quoted(picture.file) + L", which is " +
                             Dimensions(picture.width, picture.height),
                         L"cut the source inside the picture, or give the picture the missing part");
        source.right = std::min<LONG>(source.right, picture.width);
        source.bottom = std::min<LONG>(source.bottom, picture.height);
    }
    const RECT& corner = use.corner;
    const long width = source.right - source.left;
    const long height = source.bottom - source.top;
    if (corner.left + corner.right > width || corner.top + corner.bottom > height) {
        m_problems.Error(use.document, use.place,
                         L"corner='" + Numbers(corner) + L"' needs at least " +
                             Dimensions(corner.left + corner.right, corner.top + corner.bottom) + L" pixels, but " +
                             Quoted(picture.file) + L" gives " + Dimensions(width, height),
                         L"make the corners smaller or the picture larger");
    }
}

void FolderChecker::CheckMaskFringe(const PictureUse& use, const Picture& picture)
{
    const int width = picture.width;
    const int height = picture.height;
    const auto pixel = [&](int x, int y) { return &picture.rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    // Compared as the toolkit compares: premultiplied, alpha first.
    const auto masked = [&](int x, int y) {
        const unsigned char* p = pixel(x, y);
        const DWORD a = p[3];
        const DWORD value = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        return value == use.mask;
    };
    const int maskRed = (use.mask >> 16) & 0xFF;
    const int maskGreen = (use.mask >> 8) & 0xFF;
    const int maskBlue = use.mask & 0xFF;
    long count = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixel(x, y);
            if (p[3] == 0 || masked(x, y)) continue;
            if (std::abs(p[0] - maskRed) > kFringeDistance || std::abs(p[1] - maskGreen) > kFringeDistance ||
                std::abs(p[2] - maskBlue) > kFringeDistance) {
                continue;
            }
            bool besideMask = false;
            for (int dy = -1; dy <= 1 && !besideMask; ++dy) {
                for (int dx = -1; dx <= 1 && !besideMask; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    besideMask = nx >= 0 && ny >= 0 && nx < width && ny < height && masked(nx, ny);
                }
            }
            if (!besideMask) continue;
            if (count++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (count > 0) {
        m_problems.Warning(use.document, use.place,
                           std::to_wstring(count) + L" pixels of " + Quoted(picture.file) +
                               L" beside the mask colour " + Hex(use.mask) + L" are close to it (the first at " +
                               std::to_wstring(firstX) + L"," + std::to_wstring(firstY) +
                               L"): they stay and show as a fringe of that colour",
                           L"paint the edges against exactly the mask colour, without anti-aliasing");
    }
}

void FolderChecker::CheckLoginPicture()
{
    const SIZE frame = m_contents.settings.loginFrameSize;
    if (m_loginPictureUse < 0) {
        m_problems.Warning(kSkinDocuments[0], Place(), L"the login window has no picture (no bkimage)",
                           L"give its layout bkimage=\"file='loginBg.png'\"");
        return;
    }
    const PictureUse& use = m_uses[static_cast<size_t>(m_loginPictureUse)];
    const auto picture = m_pictures.find(Lower(use.name));
    if (picture == m_pictures.end() || !m_settingPlaces.count(L"loginFrameSize") || frame.cx <= 0) return;
    const Picture& login = picture->second;
    const RECT& source = use.source;
    const long width = IsEmpty(source) ? login.width : source.right - source.left;
    const long height = IsEmpty(source) ? login.height : source.bottom - source.top;
    if (width != frame.cx || height != frame.cy) {
        m_problems.Error(kSettingsFile, m_settingPlaces[L"loginFrameSize"],
                         L"loginFrameSize " + std::to_wstring(frame.cx) + L"," + std::to_wstring(frame.cy) +
                             L" does not match the login picture " + Quoted(login.file) + L", which is " +
                             Dimensions(width, height) + L": the picture would be stretched",
                         L"set loginFrameSize to " + std::to_wstring(width) + L"," + std::to_wstring(height) +
                             L", or size the picture to the window");
    }
}

void FolderChecker::CheckUnusedFiles()
{
    for (const std::wstring& file : FilesWithExtensions()) {
        if (Lower(file) == Lower(kSettingsFile)) continue;
        const bool packed = std::find_if(m_contents.archiveMembers.begin(), m_contents.archiveMembers.end(),
                                         [&](const std::wstring& member) { return Lower(member) == Lower(file); }) !=
                            m_contents.archiveMembers.end();
        if (!packed) {
            m_problems.Warning(file, Place(), L"no skin document names this file, so build leaves it out",
                               L"name it in a document, or remove it");
        }
    }
}

} // namespace

bool PackSkinArchive(const std::wstring& folder, const FolderContents& contents, std::vector<unsigned char>& archive)
{
    std::vector<Veneer::TZipMember> members;
    for (const std::wstring& name : contents.archiveMembers) {
        Veneer::TZipMember member;
        member.name = name;
        if (!ReadBytes(JoinPath(folder, name), member.data)) return false;
        members.push_back(std::move(member));
    }
    return Veneer::WriteZipArchive(members, archive);
}

bool CheckFolder(const std::wstring& folder, Problems& problems, FolderContents& contents)
{
    contents = FolderContents();
    const int before = problems.Errors();
    FolderChecker(folder, problems, contents).Run();
    problems.SortByPlace();
    return problems.Errors() == before;
}

} // namespace clientkit
