/*
 * Builds the bytes of a Windows version resource from a few names, and reads the same names back
 * from a file on disk. Building nests blocks through Writer: each Begin is matched by an End once
 * the block's content is written, innermost first. Reading goes through the system's version
 * functions and finds the strings by the language and code page the file declares.
 */
#include "tools/clientkit/VersionResource.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>

namespace clientkit {

namespace {

constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructureVersion = 0x00010000;
constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kWindows32 = 0x4;   // VOS__WINDOWS32
constexpr std::uint32_t kApplication = 0x1; // VFT_APP
const wchar_t kStringTable[] = L"040904b0"; // US English, Unicode
// These two numbers must spell kStringTable in hexadecimal, 0409 then 04b0, because readers build
// the table's key from the translation pair.
constexpr std::uint16_t kLanguage = 0x0409;
constexpr std::uint16_t kCodePage = 0x04B0;

// Alignment is counted from the start of bytes, so the root block has to be the first thing
// written.
class Writer
{
public:
    std::vector<unsigned char> bytes;

    void Put16(std::uint16_t value)
    {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    void Put32(std::uint32_t value)
    {
        Put16(static_cast<std::uint16_t>(value));
        Put16(static_cast<std::uint16_t>(value >> 16));
    }
    void PutText(const std::wstring& text)
    {
        for (wchar_t c : text) Put16(static_cast<std::uint16_t>(c));
        Put16(0);
    }
    void Align()
    {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
    }
    // Every block starts on a 32-bit boundary with its length, the length
    // of its value, its type and its key; the value starts on the next.
    size_t Begin(const std::wstring& key, std::uint16_t valueLength, std::uint16_t type)
    {
        Align();
        const size_t start = bytes.size();
        // Holds the place of the length, which is unknown until End fills it in.
        Put16(0);
        Put16(valueLength);
        Put16(type);
        PutText(key);
        // For `ProductName`, 6 bytes of header and 24 of key with its terminator make 30, so two
        // zero bytes follow and the value starts at 32.
        Align();
        return start;
    }
    // Counts from the block's first byte, including padding between its children but not the
    // padding the next Begin adds after it. The field has 16 bits, so a block must stay below
    // 65536 bytes.
    void End(size_t start)
    {
        const size_t length = bytes.size() - start;
        bytes[start] = static_cast<unsigned char>(length);
        bytes[start + 1] = static_cast<unsigned char>(length >> 8);
    }
};

void ParseVersion(const std::wstring& text, std::uint32_t& high, std::uint32_t& low)
{
    std::uint32_t parts[4] = {1, 0, 0, 0};
    if (!text.empty()) {
        size_t at = 0;
        for (std::uint32_t& part : parts) {
            part = at < text.size() ? static_cast<std::uint32_t>(std::wcstoul(text.c_str() + at, nullptr, 10)) : 0;
            const size_t dot = text.find(L'.', at);
            at = dot == std::wstring::npos ? text.size() : dot + 1;
        }
    }
    high = (parts[0] & 0xFFFF) << 16 | (parts[1] & 0xFFFF);
    low = (parts[2] & 0xFFFF) << 16 | (parts[3] & 0xFFFF);
}

} // namespace

std::vector<unsigned char> MakeVersionResource(const VersionNames& names)
{
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    ParseVersion(names.version, high, low);
    // Rebuilt from the parsed numbers rather than copied, so the strings agree with the fixed
    // block: `2.5` is written as 2.5.0.0.
    const std::wstring version = std::to_wstring(high >> 16) + L"." + std::to_wstring(high & 0xFFFF) + L"." +
                                 std::to_wstring(low >> 16) + L"." + std::to_wstring(low & 0xFFFF);
    const std::pair<const wchar_t*, std::wstring> strings[] = {
        {L"FileDescription", names.description.empty() ? names.productName : names.description},
        {L"FileVersion", version},
        {L"ProductName", names.productName},
        {L"ProductVersion", version},
    };

    Writer out;
    // The 52 bytes are the thirteen 32-bit values written next; the two must change together.
    const size_t root = out.Begin(L"VS_VERSION_INFO", 52, kBinary);
    for (std::uint32_t value : {kFixedSignature, kFixedStructureVersion, high, low, high, low, kFlagsMask, 0u,
                                kWindows32, kApplication, 0u, 0u, 0u}) {
        out.Put32(value);
    }
    const size_t stringInfo = out.Begin(L"StringFileInfo", 0, kText);
    const size_t table = out.Begin(kStringTable, 0, kText);
    for (const auto& string : strings) {
        // A text value's length is counted in characters with the terminator, whereas the binary
        // Translation value below is counted in bytes.
        const size_t entry = out.Begin(string.first, static_cast<std::uint16_t>(string.second.size() + 1), kText);
        out.PutText(string.second);
        out.End(entry);
    }
    out.End(table);
    out.End(stringInfo);
    const size_t varInfo = out.Begin(L"VarFileInfo", 0, kText);
    const size_t translation = out.Begin(L"Translation", 4, kBinary);
    out.Put16(kLanguage);
    out.Put16(kCodePage);
    out.End(translation);
    out.End(varInfo);
    out.End(root);
    return out.bytes;
}

// The names are cleared first, so a false return leaves them empty. True means a version resource
// was read, even if some of its strings are missing and stay empty.
bool ReadVersionNames(const std::wstring& path, VersionNames& names)
{
    names = VersionNames();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return false;
    std::vector<unsigned char> info(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return false;

    void* value = nullptr;
    UINT length = 0;
    std::wstring table = kStringTable;
    // Only the first language and code page pair is used; without one, the table name this toolkit
    // writes is tried.
    if (::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        const auto* pair = static_cast<const std::uint16_t*>(value);
        wchar_t text[16];
        swprintf(text, 16, L"%04x%04x", pair[0], pair[1]);
        table = text;
    }
    const auto read = [&](const wchar_t* name) {
        const std::wstring query = L"\\StringFileInfo\\" + table + L"\\" + name;
        void* text = nullptr;
        UINT chars = 0;
        if (!::VerQueryValueW(info.data(), query.c_str(), &text, &chars) || chars == 0) return std::wstring();
        // The pointer leads into info, so the text is copied before that buffer goes away.
        return std::wstring(static_cast<const wchar_t*>(text));
    };
    names.productName = read(L"ProductName");
    names.description = read(L"FileDescription");
    names.version = read(L"FileVersion");
    return true;
}

} // namespace clientkit
