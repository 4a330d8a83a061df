/*
 * Holds the process-wide settings record and fills it from an XML resource. LoadXmlResource parses
 * the resource, ReadSettings walks the root's children, and SetSetting stores each value by
 * element name, with rectangles and sizes going through the number readers. Start-up has to finish
 * this before it uses the record, since the login window's size, the mutex name and the browser
 * mode come from there. The title functions supply a fallback when a title is empty.
 */
#include "app/ClientSettings.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace Velmora {

using Veneer::CMarkup;
using Veneer::CMarkupNode;

namespace {

// Namespace scope rather than a function-local static: the record exists
// before the entry point runs.
ClientSettings g_settings;

// Reads one decimal number at `p`: optional white space, optional sign,
// digits. Without digits it reads 0 and consumes nothing. Out-of-range
// values saturate.
const wchar_t* ReadNumber(const wchar_t* p, LONG& value)
{
    const wchar_t* q = p;
    while (*q != L'\0' && std::iswspace(*q)) ++q;
    bool negative = false;
    if (*q == L'+' || *q == L'-') negative = (*q++ == L'-');
    if (*q < L'0' || *q > L'9') {
        value = 0;
        // Returns `p`, not `q`, so skipped white space or a lone sign is left unread for the
        // caller.
        return p;
    }
    long long magnitude = 0;
    for (; *q >= L'0' && *q <= L'9'; ++q) {
        if (magnitude <= LLONG_MAX / 10) magnitude = magnitude * 10 + (*q - L'0');
    }
    long long signedValue = negative ? -magnitude : magnitude;
    // Clamped while still 64 bits wide, since the cast would drop the high bits: 3000000000
    // becomes 2147483647 and -3000000000 becomes -2147483648.
    if (signedValue > LONG_MAX) signedValue = LONG_MAX;
    if (signedValue < LONG_MIN) signedValue = LONG_MIN;
    value = static_cast<LONG>(signedValue);
    return q;
}

// Reads `count` numbers, each after exactly one separator character. The
// separator is never skipped past the end of the value: numbers that are
// missing there read as 0.
void ReadNumbers(const wchar_t* value, LONG* const* fields, int count)
{
    const wchar_t* p = value != nullptr ? value : L"";
    for (int i = 0; i < count; ++i) {
        // An empty place keeps its position: "10,,30" gives 10, 0, 30, because the second read
        // consumes nothing and the next step passes the second comma. With "10,20" the pointer
        // stops at the terminator, and the remaining fields are set to 0.
        if (i > 0 && *p != L'\0') ++p;
        p = ReadNumber(p, *fields[i]);
    }
}

} // namespace

ClientSettings& GetClientSettings()
{
    return g_settings;
}

const wchar_t* LoginWindowTitle(const ClientSettings& settings)
{
    // The pointer is a literal or the setting's own text, so it is good only while `settings`
    // lives and its title is unchanged.
    return settings.loginTitle.IsEmpty() ? L"Velmora" : settings.loginTitle.GetData();
}

const wchar_t* GameWindowTitle(const ClientSettings& settings)
{
    return settings.gameTitle.IsEmpty() ? L"korvane" : settings.gameTitle.GetData();
}

const wchar_t* GameLabelTitle(const ClientSettings& settings)
{
    return settings.gameTitle.IsEmpty() ? L"Velmora" : settings.gameTitle.GetData();
}

void LoadXmlResource(CMarkup& doc, int id)
{
    // Emptied first, so that a failed lookup cannot leave an earlier document in `doc` to be read
    // as this one.
    doc.Release();
    const void* bytes = nullptr;
    unsigned size = 0;
    if (!Veneer::LockResourceBytes(Veneer::CPaintManagerUI::GetResourceDll(), MAKEINTRESOURCEW(id), L"XML", &bytes,
                                   &size)) {
        return;
    }
    doc.LoadFromMem(static_cast<const unsigned char*>(bytes), size, Veneer::MARKUP_ENCODING_UTF8);
}

bool ReadSettings(CMarkup& doc, ClientSettings& settings)
{
    if (!doc.IsValid()) return false;
    for (CMarkupNode node = doc.GetRoot().GetChild(); node.IsValid(); node = node.GetSibling()) {
        // Just the first attribute is looked at: an element with another attribute before `value`
        // is skipped. When a name occurs twice, the later element overwrites the earlier one.
        if (node.GetAttributeCount() > 0 && std::wcscmp(node.GetAttributeName(0), L"value") == 0) {
            SetSetting(settings, node.GetName(), node.GetAttributeValue(0));
        }
    }
    return true;
}

void SetSetting(ClientSettings& settings, const wchar_t* name, const wchar_t* value)
{
    const Veneer::CUiString key(name);
    if (key == L"loginWebRect") ParseRect(value, settings.loginWebRect);
    else if (key == L"closeRect") ParseRect(value, settings.closeRect);
    else if (key == L"miniRect") ParseRect(value, settings.miniRect);
    else if (key == L"loginFrameSize") ParseSize(value, settings.loginFrameSize);
    else if (key == L"loginURL") settings.loginURL = value;
    else if (key == L"playGamekeyWord") settings.playGamekeyWord = value;
    else if (key == L"clientName") settings.clientName = value;
    else if (key == L"loginTitle") settings.loginTitle = value;
    else if (key == L"gameTitle") settings.gameTitle = value;
    else if (key == L"browserMode") settings.browserMode = value;
}

void ParseRect(const wchar_t* value, RECT& rect)
{
    // The order of this table is the order of the numbers in the text, so "1,2,3,4" sets left 1,
    // top 2, right 3 and bottom 4.
    LONG* const fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    ReadNumbers(value, fields, 4);
}

void ParseSize(const wchar_t* value, SIZE& size)
{
    LONG* const fields[] = {&size.cx, &size.cy};
    ReadNumbers(value, fields, 2);
}

} // namespace Velmora
