/*
 * Turns the fixed-buffer error getters of CMarkup into functions that return strings, and builds
 * the input for its memory loader. A test typically encodes a wide string with Utf8 or Utf16,
 * passes the bytes to LoadBytes and then reads the error text or location.
 */
#pragma once
// Small helpers shared by the markup tests: error texts as strings and the
// byte forms of a document in each encoding.
#include "ui/resource/Markup.h"

#include <string>
#include <vector>

namespace markuptest {

inline std::wstring LastError(const Veneer::CMarkup& markup)
{
    wchar_t buffer[100];
    markup.GetLastErrorMessage(buffer, 100);
    return buffer;
}

inline std::wstring LastLocation(const Veneer::CMarkup& markup)
{
    wchar_t buffer[50];
    markup.GetLastErrorLocation(buffer, 50);
    return buffer;
}

inline std::string Utf8(const std::wstring& text)
{
    // The first call only measures. With an explicit length no terminator is counted, and empty
    // text gives size 0.
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

// With its byte-order mark.
inline std::string Utf16(const std::wstring& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // U+20AC becomes AC 20 in little-endian order and 20 AC in big-endian order.
    for (wchar_t unit : text) {
        char low = static_cast<char>(unit & 0xFF);
        char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

inline bool LoadBytes(Veneer::CMarkup& markup, const std::string& bytes, int encoding)
{
    // LoadFromMem gets a writable copy that lives until this function returns.
    std::vector<unsigned char> copy(bytes.begin(), bytes.end());
    return markup.LoadFromMem(copy.data(), static_cast<unsigned long>(copy.size()), encoding);
}

} // namespace markuptest
