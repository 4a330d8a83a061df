#pragma once
// How the label and the button read their attribute values. Internal to the
// controls' sources.
#include "ui/core/UiBase.h"

#include <cwchar>

namespace Veneer {
namespace labelattr {

// A missing value reads like an empty one.
inline const wchar_t* Text(const wchar_t* pstrValue)
{
    return pstrValue ? pstrValue : L"";
}

inline bool ReadBool(const wchar_t* pstrValue)
{
    return std::wcscmp(Text(pstrValue), L"true") == 0;
}

inline int ReadInt(const wchar_t* pstrValue)
{
    return static_cast<int>(std::wcstol(Text(pstrValue), nullptr, 10));
}

// Up to count decimal numbers separated by any single character; those
// missing at the end of the text are 0.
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

// An optional "#", then hexadecimal; no blanks are skipped.
inline DWORD ReadColor(const wchar_t* pstrValue)
{
    const wchar_t* p = Text(pstrValue);
    if (*p == L'#') ++p;
    return static_cast<DWORD>(std::wcstoul(p, nullptr, 16));
}

} // namespace labelattr
} // namespace Veneer
