/*
 * Reads a publisher folder the way the client will and gathers two things side by side: the
 * problems found and the data that build and preview go on to use. CheckFolder clears the caller's
 * contents and runs one FolderChecker, which lists the files once and then takes settings, client
 * text, icon and skins in turn. The order matters, because the later steps compare their own
 * findings with the settings and their places, and the unused-file check needs the member list the
 * skin check produces. A step that fails usually reports and returns, leaving its part of the
 * contents empty, and the next step still runs. PackSkinArchive later reads the listed members
 * from the same folder and packs them.
 */
#include "tools/clientkit/FolderCheck.h"

#include "app/BrowserFeatures.h"
#include "app/TailBlockWriter.h"
#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/MarkupFile.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/clientkit/SkinCheck.h"
#include "tools/clientkit/SkinVocabulary.h"
#include "tools/clientkit/ValueForms.h"
#include "ui/resource/ZipArchiveWriter.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace clientkit {

namespace {

// The settings the client reads; the others it ignores.
struct SettingInfo
{
    const wchar_t* name;
    ValueKind kind;
    // When true, CheckSettings reports an error if no element of that name stands under the root.
    // An element without a usable value still counts as there, so it is not reported a second time
    // as missing.
    bool required;
};
// Names are compared exactly, so `LoginURL` is an unknown setting. The kind decides how JudgeValue
// tests the value; `browserMode` is plain text here because CheckBrowserMode judges its form
// later. A setting added here also belongs in the list inside the unknown-setting message.
const SettingInfo kSettings[] = {
    {L"loginFrameSize", ValueKind::Size, true}, {L"loginWebRect", ValueKind::Rect, true},
    {L"miniRect", ValueKind::Rect, true},       {L"closeRect", ValueKind::Rect, true},
    {L"loginURL", ValueKind::Text, false},      {L"playGamekeyWord", ValueKind::Text, true},
    {L"clientName", ValueKind::Text, true},     {L"loginTitle", ValueKind::Text, false},
    {L"gameTitle", ValueKind::Text, false},     {L"browserMode", ValueKind::Text, false},
};

// The document modes Internet Explorer's browser control knows.
const DWORD kDocumentModes[] = {11001, 11000, 10001, 10000, 9999, 9000, 8888, 8000, 7000};

// Each size must be present as a square image with alpha, or CheckIcon withholds the whole icon.
constexpr int kIconSizes[] = {16, 32, 48};

// One pass over one folder. It keeps references to the caller's problem list and contents, so both
// must outlive it, and it relies on the contents being freshly reset: a failed step leaves its
// fields as they were rather than clearing them.
class FolderChecker
{
public:
    // The files are listed here, before Run tests that the folder exists, so m_files means nothing
    // until that test has passed.
    FolderChecker(const std::wstring& folder, Problems& problems, FolderContents& contents)
        : m_folder(folder),
          m_problems(problems),
          m_contents(contents),
          m_files(ListFiles(folder))
    {}

    void Run();

private:
    void CheckSettings();
    void CheckSettingGeometry();
    void CheckBrowserMode();
    void CheckClientText();
    void CheckPage(const ClientText& text, const wchar_t* key, std::string& page);
    void CheckIcon();
    void CheckLoginPicture(const SkinCheck& skins);
    void CheckUnusedFiles();

    std::wstring m_folder;
    Problems& m_problems;
    FolderContents& m_contents;
    // One listing serves the file reads, the skin check and the unused-file check, so they agree
    // on which files there are.
    std::vector<std::wstring> m_files;

    // An entry exists only for a known setting whose first attribute is `value`, even if that
    // value was judged wrong. Later checks use count() on this map to ask whether a setting was
    // given; indexing without that test would insert an empty place and make the setting look
    // present.
    std::map<std::wstring, Place> m_settingPlaces; // the value of each setting's last element
};

// Runs the checks in the order their results depend on each other: CheckClientText needs the
// keyword and loginURL from CheckSettings, and CheckLoginPicture needs both the settings and the
// finished skin check.
void FolderChecker::Run()
{
    // Stopping here gives one error for a mistyped folder instead of a missing-file error from
    // every step.
    if (!IsFolder(m_folder)) {
        m_problems.Error(L"", Place(), L"there is no folder " + Quoted(m_folder),
                         L"make one with `clientkit init " + m_folder + L"`");
        return;
    }
    CheckSettings();
    CheckClientText();
    CheckIcon();
    SkinCheck skins(m_folder, m_files, m_problems);
    skins.Run();
    // The members are taken after skins.Run() and before CheckUnusedFiles, which compares the
    // listed files with them.
    m_contents.archiveMembers = skins.Members();
    CheckLoginPicture(skins);
    CheckUnusedFiles();
}

// ---------------------------------------------------------------- settings

void FolderChecker::CheckSettings()
{
    // Each early return below leaves m_settingPlaces empty. The loginURL and login picture
    // comparisons then skip themselves, so one broken settings document does not set off a string
    // of follow-on errors.
    std::vector<unsigned char> bytes;
    if (!ReadFileNamed(m_folder, m_files, kSettingsFile, bytes)) {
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
    // Kept as soon as the markup parses, even if single settings turn out wrong below. Whether the
    // document is fit for use is told by CheckFolder's result, not by these bytes being there.
    m_contents.settingsDocument = bytes;
    const std::vector<MarkupElement>& elements = document.Elements();
    // The loop below starts from elements[0], the root, so an empty list has to end the check
    // here.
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
        // Recorded before the value is looked at, so that an element without a usable value gets
        // its own error and not also the one for a missing setting.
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
                                             L"playGamekeyWord, clientName, loginTitle, gameTitle, browserMode and "
                                             L"loginURL"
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
        // Only the first attribute counts. In <clientName id="a" value="b"/> the error points at
        // `id`, although a `value` follows it.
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
                               Quoted(element.name) + L" is set again on line " + std::to_wstring(element.place.line) +
                                   L"; the client takes the last",
                               L"keep one of them");
        }
        seen[element.name] = element.place;
        // Overwritten by each repeat, so the place belongs to the last element, the one whose
        // value the client takes. Messages about values in m_contents.settings therefore point at
        // the right line.
        m_settingPlaces[element.name] = first.valuePlace;
        const ValueVerdict verdict = JudgeValue(setting->kind, first.value);
        if (verdict.error) {
            m_problems.Error(kSettingsFile, first.valuePlace, Quoted(element.name) + L": " + verdict.what, verdict.fix);
        }
    }

    // The same bytes are read a second time, now with the client's own reader. MarkupFile supplies
    // the places for messages, while ReadSettings supplies the values the client will work with;
    // the checks from here on judge those values.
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
    // Asks `seen` rather than `present`: an element that had no usable value was already reported
    // and has no entry in m_settingPlaces.
    if (seen.count(L"playGamekeyWord") && values.playGamekeyWord.IsEmpty()) {
        m_problems.Error(kSettingsFile, m_settingPlaces[L"playGamekeyWord"],
                         L"the game keyword is empty: every page the login page opens would count as the game",
                         L"set it to text that only the game's own address holds");
    }
    // At most one finding for the name, the gravest first. The empty name and the backslash are
    // errors; a long name is only a warning, so 127 characters pass and 128 are warned about.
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
                               L"the client name is longer than the 127 characters the tray tip shows", L"shorten it");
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
    // CheckBrowserMode places its messages at the setting's value, so it runs only when there is
    // one.
    if (seen.count(L"browserMode")) CheckBrowserMode();
    CheckSettingGeometry();
}

// Text that ParseBrowserMode refuses is an error. Empty text that it accepts, or a mode outside
// kDocumentModes, is only a warning, because the client still starts with some mode. The list is
// consulted only when the parsed mode asks for browser features to be set.
void FolderChecker::CheckBrowserMode()
{
    const std::wstring text = m_contents.settings.browserMode.GetData();
    const Place place = m_settingPlaces[L"browserMode"];
    const std::wstring modes = L"11001 (Internet Explorer 11), 11000, 10001, 10000, 9999, 9000, 8888, 8000 or 7000";
    Velmora::BrowserMode mode;
    if (!Velmora::ParseBrowserMode(text.c_str(), mode)) {
        // `system` is the only word allowed, so it is the only candidate for a spelling hint.
        // Without a hint, the message lists the modes instead.
        const std::wstring guess = DidYouMean(text, {L"system"});
        m_problems.Error(kSettingsFile, place,
                         L"`browserMode` " + Quoted(text) +
                             L" is neither a document mode nor `system`, so the client would use 11001, "
                             L"Internet Explorer 11's mode",
                         guess.empty() ? L"give a mode in digits alone, " + modes +
                                             L", or `system` to leave the browser as the player's Windows has it"
                                       : guess);
    } else if (text.empty()) {
        m_problems.Warning(kSettingsFile, place,
                           L"`browserMode` is empty, so the client uses 11001, Internet Explorer 11's mode",
                           L"give a mode or `system`, or remove the element");
    } else if (mode.setFeatures && std::find(std::begin(kDocumentModes), std::end(kDocumentModes), mode.documentMode) ==
                                       std::end(kDocumentModes)) {
        m_problems.Warning(kSettingsFile, place,
                           L"`browserMode` " + std::to_wstring(mode.documentMode) +
                               L" is none of the document modes the browser knows",
                           L"give " + modes);
    }
}

// Judges the login window's size first, then each rectangle against that size, then the two
// buttons against the web page. Settings that were not given are passed over, since CheckSettings
// has already reported the required ones.
void FolderChecker::CheckSettingGeometry()
{
    const Velmora::ClientSettings& values = m_contents.settings;
    const SIZE frame = values.loginFrameSize;
    // Without a positive size no rectangle could lie inside the window, so the check stops after
    // this one error instead of blaming all three.
    if (m_settingPlaces.count(L"loginFrameSize") && (frame.cx <= 0 || frame.cy <= 0)) {
        m_problems.Error(kSettingsFile, m_settingPlaces[L"loginFrameSize"],
                         L"the login window would be " + Dimensions(frame.cx, frame.cy) + L" pixels",
                         L"give the login picture's width and height");
        return;
    }
    // The order is relied on below, where rects[1] and rects[2] are taken as the two buttons.
    const std::pair<const wchar_t*, RECT> rects[] = {
        {L"loginWebRect", values.loginWebRect}, {L"miniRect", values.miniRect}, {L"closeRect", values.closeRect}};
    for (const auto& rect : rects) {
        if (!m_settingPlaces.count(rect.first)) continue;
        const Place place = m_settingPlaces[rect.first];
        const RECT& r = rect.second;
        // Right and bottom lie just past the last pixel, so 10,10,10,40 has no width and counts as
        // empty. This is tested before the bounds, so a rectangle gets one error at most.
        if (r.right <= r.left || r.bottom <= r.top) {
            m_problems.Error(kSettingsFile, place, Quoted(rect.first) + L" " + Numbers(r) + L" is empty",
                             L"give left,top,right,bottom with right above left and bottom above top");
        } else if (r.left < 0 || r.top < 0 || r.right > frame.cx || r.bottom > frame.cy) {
            // Edges may touch the window's border: in a 400 by 300 window 0,0,400,300 fits, while
            // a right edge of 401 does not.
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
        // Strict comparisons let a button touch the page without overlapping it. With the page at
        // 0,40,400,300, a button at 370,10,390,40 passes because 40 < 40 is false; with its bottom
        // at 41 all four tests hold and the warning appears.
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
    // If the file is missing, both pages and the product texts stay empty in the contents, and
    // none of the comparisons further down run.
    std::vector<unsigned char> bytes;
    if (!ReadFileNamed(m_folder, m_files, kClientFile, bytes)) {
        m_problems.Error(kClientFile, Place(), L"the file with the login and customer-service pages is missing",
                         L"write loginPage = ... and servicePage = ... into " + std::wstring(kClientFile));
        return;
    }
    const ClientText text = ParseClientText(bytes);
    // A line that cannot be read is reported but does not stop the check; the entries that did
    // parse are still judged.
    for (const Place& place : text.unreadable) {
        m_problems.Error(kClientFile, place, L"this line is not `key = value`",
                         L"write a key, `=` and its value, or start the line with # to keep it as a note");
    }
    const std::vector<std::wstring> keys = {kLoginPageKey, kServicePageKey, kProductNameKey, kDescriptionKey,
                                            kVersionKey};
    std::set<std::wstring> seen;
    for (const ClientTextEntry& entry : text.entries) {
        // Unknown keys never enter `seen`, so an unknown key written twice gives two errors rather
        // than an error and a repeat warning.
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
    // CheckPage fills its target only when the address passes every test. From here on, an empty
    // page means its fault has already been reported.
    CheckPage(text, kLoginPageKey, m_contents.loginPage);
    CheckPage(text, kServicePageKey, m_contents.servicePage);

    if (!m_contents.loginPage.empty() && !m_contents.servicePage.empty()) {
        std::string block;
        std::wstring reason;
        // CheckPage judged each address alone; this trial run finds faults of the pair, and the
        // block itself is thrown away. On failure both pages are cleared, so the comparisons below
        // do not build on addresses that cannot be used. Find cannot come back empty here, since a
        // filled loginPage comes from an entry with that key.
        if (!Velmora::MakeTailBlock(m_contents.loginPage, m_contents.servicePage, block, reason)) {
            m_problems.Error(kClientFile, text.Find(kLoginPageKey)->keyPlace, reason, L"use shorter addresses");
            m_contents.loginPage.clear();
            m_contents.servicePage.clear();
        }
    }
    const std::wstring keyword = m_contents.settings.playGamekeyWord.GetData();
    // An empty keyword has to be left out, because find would report it at position 0 of any text.
    // The match is by substring and by exact case: the keyword `play` is also found in an address
    // ending in `/player`. A match also proves that loginPage is filled, so the entry used for the
    // place exists.
    if (!keyword.empty() && FromUtf8(m_contents.loginPage).find(keyword) != std::wstring::npos) {
        m_problems.Warning(kClientFile, text.Find(kLoginPageKey)->valuePlace,
                           L"the login page holds the game keyword " + Quoted(keyword) +
                               L", so the client opens the game window at once instead of the login page",
                           L"give the portal's login page");
    }
    const std::wstring loginURL = m_contents.settings.loginURL.GetData();
    // The comparison is exact, so even a trailing slash on one side alone brings the warning. It
    // is skipped when loginPage was refused, which has its own error.
    if (m_settingPlaces.count(L"loginURL") && !m_contents.loginPage.empty() &&
        loginURL != FromUtf8(m_contents.loginPage)) {
        m_problems.Warning(kSettingsFile, m_settingPlaces[L"loginURL"],
                           L"loginURL differs from loginPage in client.txt, and the client shows loginPage",
                           L"give both the same page, or remove loginURL");
    }

    // The three texts are copied before the version is judged, so a malformed version still
    // reaches the contents; the error below is what tells the caller not to use it.
    m_contents.productName = text.Value(kProductNameKey);
    m_contents.description = text.Value(kDescriptionKey);
    m_contents.version = text.Value(kVersionKey);
    if (const ClientTextEntry* version = text.Find(kVersionKey)) {
        std::vector<long> parts;
        std::wstring why;
        bool valid = false;
        // ReadNumberList is given a fixed count, so four numbers are tried first, then three, two
        // and one, until one count fits. The range test lets 65535 through and stops 65536. The
        // last test admits digits and dots alone, so `1,2,0,0` is refused whatever the list reader
        // makes of the commas.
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

// Judges one address and writes it to `page` only at the very end; every fault returns earlier and
// leaves `page` as it was, which is empty after CheckFolder's reset. At most one problem is
// reported for each address.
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
    // CheckTailBlockItem gives the fault's offset in UTF-8 bytes, while places count wide
    // characters. Decoding the bytes before the fault and taking their length converts one to the
    // other; a two-byte character in front of it then counts as one.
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
        m_problems.Error(kClientFile, place, Quoted(key) + L" holds a blank or a character that is not printable ASCII",
                         L"percent-encode it (a blank is %20)");
        return;
    case Velmora::TailItemFault::None:
        break;
    }
    const std::wstring lower = LowerCase(entry->value);
    if (lower.compare(0, 7, L"http://") != 0 && lower.compare(0, 8, L"https://") != 0) {
        m_problems.Error(kClientFile, entry->valuePlace,
                         Quoted(key) + L" " + Quoted(entry->value) + L" is not an http:// or https:// address",
                         L"give a web page: the client opens nothing else");
        return;
    }
    page = bytes;
}

// ---------------------------------------------------------------- icon

void FolderChecker::CheckIcon()
{
    std::vector<unsigned char> bytes;
    if (!ReadFileNamed(m_folder, m_files, kIconFile, bytes)) {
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
    // Cleared by any damaged, missing or alpha-less image. The loops carry on regardless, so one
    // run reports everything wrong with the icon.
    bool usable = true;
    for (size_t i = 0; i < images.size(); ++i) {
        int width = 0;
        int height = 0;
        // The directory's size is compared with the one in the image's own header. An entry that
        // says 48 by 48 over data for 32 by 32 is refused, as is data whose header cannot be read.
        if (!images[i].DataSize(width, height) || width != images[i].width || height != images[i].height) {
            m_problems.Error(kIconFile, Place(),
                             L"image " + std::to_wstring(i + 1) + L" (" +
                                 Dimensions(images[i].width, images[i].height) +
                                 L") is damaged: its data does not hold a picture of that size",
                             L"save the icon again");
            usable = false;
        }
    }
    for (int size : kIconSizes) {
        // The first image of exactly this size is the one judged, so it must have the alpha
        // itself. Images of other sizes are allowed and stay in the icon.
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
    // All images are handed over or none, so a filled icon in the contents has passed every test
    // above.
    if (usable) m_contents.icon = std::move(images);
}

// Runs after both the settings and the skins, since it compares one with the other. It stays
// silent when the skin check found no login picture, or when loginFrameSize is missing or has no
// width, as those cases are reported elsewhere. The match must be exact: a picture of 800 by 600
// with loginFrameSize 800,580 is an error.
void FolderChecker::CheckLoginPicture(const SkinCheck& skins)
{
    const SIZE frame = m_contents.settings.loginFrameSize;
    std::wstring file;
    long width = 0;
    long height = 0;
    if (!skins.LoginPicture(file, width, height) || !m_settingPlaces.count(L"loginFrameSize") || frame.cx <= 0) {
        return;
    }
    if (width != frame.cx || height != frame.cy) {
        m_problems.Error(kSettingsFile, m_settingPlaces[L"loginFrameSize"],
                         L"loginFrameSize " + std::to_wstring(frame.cx) + L"," + std::to_wstring(frame.cy) +
                             L" does not match the login picture " + Quoted(file) + L", which is " +
                             Dimensions(width, height) + L": the picture would be stretched",
                         L"set loginFrameSize to " + std::to_wstring(width) + L"," + std::to_wstring(height) +
                             L", or size the picture to the window");
    }
}

void FolderChecker::CheckUnusedFiles()
{
    const std::vector<std::wstring>& members = m_contents.archiveMembers;
    for (const std::wstring& file : m_files) {
        // The settings document is exempt because it travels in settingsDocument and is not
        // expected among the archive members.
        if (!IsSkinFile(file) || LowerCase(file) == LowerCase(kSettingsFile)) continue;
        if (std::find_if(members.begin(), members.end(), [&](const std::wstring& member) {
                // Windows file names ignore case, so a document may write `Login.PNG` for a file
                // listed as `login.png`.
                return LowerCase(member) == LowerCase(file);
            }) == members.end()) {
            m_problems.Warning(file, Place(), L"no skin document names this file, so build leaves it out",
                               L"name it in a document, or remove it");
        }
    }
}

} // namespace

// Reads the members from disk again rather than from the check, so a file changed in between is
// packed as it is now. All members are held in memory first; if one cannot be read, the function
// returns before `archive` is touched.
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
    // The list may already hold errors from earlier work, so success is judged by the difference:
    // with 2 errors before and 2 after, the folder passes.
    const int before = problems.Errors();
    FolderChecker(folder, problems, contents).Run();
    // The checks add problems topic by topic, and some settings problems are found only while
    // client.txt is checked, so the list is put in order once all of them have run.
    problems.SortByPlace();
    return problems.Errors() == before;
}

} // namespace clientkit
