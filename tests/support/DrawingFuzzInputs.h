/*
 * Supplies a seed list and a token list for each of two text formats, and turns such lists into
 * raw bytes. Seeds are longer sample inputs, while tokens are fragments to be spliced into them.
 * Each list is built on the first call and returned by const reference, so callers share one copy
 * that lasts until the program exits.
 */
#pragma once
// Seeds and splice tokens for the drawing fuzz tests: image descriptors
// and HTML-like text, as UTF-16 texts. The pictures they name ("frames",
// "dot", "tile") are what the tests register; a name that is missing only
// makes a draw fail.
#include <string>
#include <vector>

namespace fuzzinputs {

inline const std::vector<std::wstring>& ImageDescriptorSeeds()
{
    // The third seed's first and third dest numbers lie 4294967295 apart, more than a signed
    // 32-bit difference can hold. The fourth's second and fourth lie 2147483646 apart, which just
    // fits.
    static const std::vector<std::wstring> seeds = {
        L"file='frames' source='10,0,20,10' corner='2,2,2,2' mask='0xffff00ff' fade='200'",
        L"file='dot' dest='1,2,30,40' xtiled='true' ytiled='true' hole='false'",
        L"file='tile' dest='-2147483648,0,2147483647,2147483647' xtiled='true' ytiled='true'",
        L"file='frames' file='dot' dest='0,-1073741823,1000,1073741823' corner='1,1,1,1' hole='true'",
        L"res='7' restype='PNG' file='frames'",
        L"frames",
    };
    return seeds;
}

inline const std::vector<std::wstring>& ImageDescriptorTokens()
{
    // Many tokens leave a quote open, so that splices can make both whole and broken attributes:
    // file=' then dot then ' gives file='dot'.
    static const std::vector<std::wstring> tokens = {
        L"file='",        L"'",           L" ",       L"=",      L"dest='",
        L"source='",      L"corner='",    L",",       L"-",      L"2147483647",
        L"-2147483648",   L"1073741823",  L"mask='#", L"fade='", L"xtiled='true'",
        L"ytiled='true'", L"hole='true'", L"\t",      L"frames", L"dot",
        L"tile",
    };
    return tokens;
}

inline const std::vector<std::wstring>& HtmlTextSeeds()
{
    static const std::vector<std::wstring> seeds = {
        L"Hello <b>bold</b> {c #FFFF0000}red{/c} <a link>a link</a> and <u><i>more</i></u>",
        L"<p 4>para <x 10>graph</p><n><f 0>font</f> <f Tahoma 12 bold italic>face</f>",
        L"<r><b>raw</b></r> <{> {>} <s>selected</s> <i frames 3 1> <y 20>tall\r\nnext line",
        L"<a one>first link that wraps over lines</a><a two>second</a>",
        L"{f Tahoma 65535}huge{/f} {f Tahoma -65535}cell{/f} <i file='tile' 2 1>",
    };
    return seeds;
}

inline const std::vector<std::wstring>& HtmlTextTokens()
{
    // Closing tags stand apart from their openers, and 99999999999 exceeds 32 bits, so splices can
    // give unbalanced tags and oversized numbers.
    static const std::vector<std::wstring> tokens = {
        L"<b>",    L"</b>",           L"{c #FF00FF00}",          L"{/c}",       L"<a x>",
        L"</a>",   L"<n>",            L"<p 3>",                  L"</p>",       L"<r>",
        L"</r>",   L"{/r}",           L"<i frames 3 1>",         L"<i file='dot' 2 1>",
        L"<x 10>", L"<x 99999999999>", L"<y 5>",                 L"<y -7>",     L"<s>",
        L"<{>",    L"{>}",            L" ",                      L"\n",         L"<f 0>",
        L"<f 99>", L"<f Tahoma 65535>", L"<f Tahoma 2147483647 bold>", L"</f>", L"<",
        L"{",      L">",              L"}",                      L"\x4E2D",
    };
    return tokens;
}

// The texts' bytes, as the fuzzers splice them.
inline std::string Utf16Bytes(const std::wstring& text)
{
    // The length is passed because the bytes contain zeros: on Windows "<b>" becomes the six bytes
    // 3C 00 62 00 3E 00, with no terminator.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

inline std::vector<std::string> Utf16Bytes(const std::vector<std::wstring>& texts)
{
    std::vector<std::string> bytes;
    for (const std::wstring& text : texts) bytes.push_back(Utf16Bytes(text));
    return bytes;
}

} // namespace fuzzinputs
