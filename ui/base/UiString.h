#pragma once
// The toolkit's text type: UTF-16, NUL-terminated, with a local buffer so
// that the short texts that make up almost all of a skin (names, attribute
// values, colours) never reach the heap.
#include "ui/base/UiBase.h"

namespace Veneer {

class UILIB_API CUiString
{
public:
    // Texts of this many characters or more live on the heap.
    enum { MAX_LOCAL_STRING_LEN = 63 };

    CUiString();
    CUiString(wchar_t ch);
    CUiString(const wchar_t* text, int length = -1);
    CUiString(const CUiString& src);
    ~CUiString();

    void Assign(const wchar_t* text, int length = -1);
    void Append(const wchar_t* text);
    void Empty();

    int GetLength() const;
    bool IsEmpty() const;
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    const wchar_t* GetData() const;
    operator const wchar_t*() const;
    wchar_t operator[](int index) const;

    CUiString& operator=(const CUiString& src);
    CUiString& operator=(const wchar_t* text);
    CUiString& operator=(wchar_t ch);
    CUiString& operator=(const char* text);

    CUiString& operator+=(const CUiString& src);
    CUiString& operator+=(const wchar_t* text);
    CUiString& operator+=(wchar_t ch);
    CUiString& operator+=(const char* text);

    CUiString operator+(const CUiString& src) const;
    CUiString operator+(const wchar_t* text) const;

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;
    bool operator==(const wchar_t* text) const;
    bool operator!=(const wchar_t* text) const;
    bool operator<(const wchar_t* text) const;
    bool operator<=(const wchar_t* text) const;
    bool operator>(const wchar_t* text) const;
    bool operator>=(const wchar_t* text) const;

    void MakeUpper();
    void MakeLower();

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    CUiString Left(int n) const;
    CUiString Mid(int start, int n = -1) const;
    CUiString Right(int n) const;
    int Replace(const wchar_t* from, const wchar_t* to);

    int __cdecl Format(const wchar_t* format, ...);
    int __cdecl SmallFormat(const wchar_t* format, ...);

private:
    bool IsLocal() const;

    wchar_t* m_pstr;
    wchar_t m_szBuffer[MAX_LOCAL_STRING_LEN + 1];
};

} // namespace Veneer
