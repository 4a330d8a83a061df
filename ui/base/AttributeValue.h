#pragma once
// The value forms of skin attributes, read the same way by the skin builder
// and every control: decimal numbers, lists of numbers with any single
// separator, 0xAARRGGBB colours in hexadecimal with an optional "#", and
// booleans that are true only for the exact text "true". A missing value
// reads like an empty one.
#include "ui/base/UiBase.h"

#include <cwchar>

namespace Veneer {
namespace AttributeValue {

inline const wchar_t* Text(const wchar_t* pstrValue)
{
    return pstrValue ? pstrValue : L"";
}

// Names compare exactly: skin names are case-sensitive.
inline bool Is(const wchar_t* pstrName, const wchar_t* pstrExpected)
{
    return std::wcscmp(Text(pstrName), pstrExpected) == 0;
}

inline bool ReadBool(const wchar_t* pstrValue)
{
    return Is(pstrValue, L"true");
}

inline int ReadInt(const wchar_t* pstrValue)
{
    return static_cast<int>(std::wcstol(Text(pstrValue), nullptr, 10));
}

// Up to count numbers, each read from one character after where the one
// before stopped; numbers missing at the end of the text are 0.
inline void ReadNumbers(const wchar_t* pstrValue, long* pNumbers, int count)
{
    for (int i = 0; i < count; ++i) pNumbers[i] = 0;
    const wchar_t* p = Text(pstrValue);
    for (int i = 0; i < count; ++i) {
        wchar_t* pEnd = nullptr;
        pNumbers[i] = std::wcstol(p, &pEnd, 10);
        if (*pEnd == L'\0') return;
        p = pEnd + 1;
    }
}

inline RECT ReadRect(const wchar_t* pstrValue)
{
    long n[4];
    ReadNumbers(pstrValue, n, 4);
    return RECT{n[0], n[1], n[2], n[3]};
}

inline SIZE ReadSize(const wchar_t* pstrValue)
{
    long n[2];
    ReadNumbers(pstrValue, n, 2);
    return SIZE{n[0], n[1]};
}

// No blanks are skipped.
inline DWORD ReadColor(const wchar_t* pstrValue)
{
    const wchar_t* p = Text(pstrValue);
    if (*p == L'#') ++p;
    return static_cast<DWORD>(std::wcstoul(p, nullptr, 16));
}

// Background colours tolerate blanks and control characters before the
// value, as hand-edited skins carry them.
inline DWORD ReadBackColor(const wchar_t* pstrValue)
{
    const wchar_t* p = Text(pstrValue);
    while (*p > L'\0' && *p <= L' ') ++p;
    return ReadColor(p);
}

} // namespace AttributeValue
} // namespace Veneer
