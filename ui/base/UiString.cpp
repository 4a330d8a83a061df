/*
 * Holds zero-terminated wide text. Assign and Append place a text shorter than
 * MAX_LOCAL_STRING_LEN in the object's own buffer and a longer one in a malloc block, and m_pstr
 * points at whichever is in use. Copying, joining and formatting go through these two. No length
 * or capacity is stored: the length is measured up to the first zero each time. Upper and lower
 * case are told apart for ASCII letters only.
 */
#include "ui/base/UiString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace Veneer {

namespace {

// wvsprintfW never produces more than 1024 characters; SmallFormat formats
// into this much scratch space so that it can cut the text safely.
const int kWsprintfLimit = 1024;

int TextLength(const wchar_t* text)
{
    return text ? static_cast<int>(wcslen(text)) : 0;
}

wchar_t FoldAscii(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

// Compares by the numeric value of the code units, not by the rules of a language; a null b counts
// as empty. Where one text ends first, its zero decides: "ab" sorts before "abc". Folding goes to
// lower case, which matters for the signs between the two alphabets: "A" sorts before "_" when
// case counts (65 < 95) but after it when folded (97 > 95).
int CompareUnits(const wchar_t* a, const wchar_t* b, bool foldCase)
{
    if (!b) b = L"";
    for (;; ++a, ++b) {
        const unsigned ua = foldCase ? FoldAscii(*a) : *a;
        const unsigned ub = foldCase ? FoldAscii(*b) : *b;
        if (ua != ub) return ua < ub ? -1 : 1;
        if (ua == 0) return 0;
    }
}

CUiString WidenAnsi(const char* text)
{
    CUiString result;
    // The length -1 makes the count include the terminator: "abc" needs 4 units, of which 3 are
    // assigned. A failed conversion gives an empty string.
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (needed <= 0) return result;
    wchar_t* wide = static_cast<wchar_t*>(malloc(needed * sizeof(wchar_t)));
    if (!wide) return result;
    if (::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, needed) > 0) result.Assign(wide, needed - 1);
    free(wide);
    return result;
}

} // namespace

CUiString::CUiString()
    : m_pstr(m_szBuffer)
{
    m_szBuffer[0] = L'\0';
}

CUiString::CUiString(wchar_t ch)
    : m_pstr(m_szBuffer)
{
    m_szBuffer[0] = ch;
    m_szBuffer[1] = L'\0';
}

CUiString::CUiString(const wchar_t* text, int length)
    : m_pstr(m_szBuffer)
{
    m_szBuffer[0] = L'\0';
    Assign(text, length);
}

// Copies the text, not the pointer: m_pstr may point into src's own buffer, which a
// member-by-member copy would go on sharing.
CUiString::CUiString(const CUiString& src)
    : m_pstr(m_szBuffer)
{
    m_szBuffer[0] = L'\0';
    Assign(src.m_pstr);
}

CUiString::~CUiString()
{
    if (!IsLocal()) free(m_pstr);
}

bool CUiString::IsLocal() const
{
    return m_pstr == m_szBuffer;
}

// A negative length means measuring the text. Otherwise exactly length units are read, so the text
// must hold that many. The text may be part of this string, which is why the copies are made with
// wmemmove.
void CUiString::Assign(const wchar_t* text, int length)
{
    if (!text) text = L"";
    if (length < 0) length = TextLength(text);
    if (length < MAX_LOCAL_STRING_LEN) {
        // The source may lie inside the heap block: copy before freeing.
        wmemmove(m_szBuffer, text, length);
        if (!IsLocal()) {
            free(m_pstr);
            m_pstr = m_szBuffer;
        }
    } else {
        if (IsLocal()) {
            m_pstr = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
        } else if (GetLength() < length) {
            // Only a text longer than the present one needs a bigger block, as the block holds at
            // least the present text. A tail of this very string is never longer, so the block it
            // lies in does not move here.
            m_pstr = static_cast<wchar_t*>(realloc(m_pstr, (length + 1) * sizeof(wchar_t)));
        }
        wmemmove(m_pstr, text, length);
    }
    m_pstr[length] = L'\0';
}

void CUiString::Append(const wchar_t* text)
{
    if (!text) return;
    const int current = GetLength();
    // The recursion ends after one step, because the copy has storage of its own.
    if (!IsLocal() && text >= m_pstr && text <= m_pstr + current) {
        // A piece of this very text: the heap block may move or go below.
        const CUiString copy(text);
        Append(copy.m_pstr);
        return;
    }
    // Measured before anything is written. A piece of the local buffer therefore needs no private
    // copy: its length is known before its terminator is overwritten, and the buffer stays
    // readable even when the text moves to the heap.
    const int added = TextLength(text);
    const int total = current + added;
    if (total >= MAX_LOCAL_STRING_LEN) {
        if (IsLocal()) {
            wchar_t* block = static_cast<wchar_t*>(malloc((total + 1) * sizeof(wchar_t)));
            wmemcpy(block, m_szBuffer, current);
            m_pstr = block;
        } else {
            m_pstr = static_cast<wchar_t*>(realloc(m_pstr, (total + 1) * sizeof(wchar_t)));
        }
    } else if (!IsLocal()) {
        // A heap text cut short by SetAt goes back to the local buffer.
        wmemcpy(m_szBuffer, m_pstr, current);
        free(m_pstr);
        m_pstr = m_szBuffer;
    }
    wmemmove(m_pstr + current, text, added);
    m_pstr[total] = L'\0';
}

void CUiString::Empty()
{
    if (!IsLocal()) free(m_pstr);
    m_pstr = m_szBuffer;
    m_szBuffer[0] = L'\0';
}

// Scans the text on each call, so loops keep the result in a variable.
int CUiString::GetLength() const
{
    return TextLength(m_pstr);
}

bool CUiString::IsEmpty() const
{
    return m_pstr[0] == L'\0';
}

wchar_t CUiString::GetAt(int index) const
{
    return m_pstr[index];
}

// The index is not checked and must lie inside the text. Writing a zero cuts the text there:
// "abcdef" with a zero at 3 has length 3.
void CUiString::SetAt(int index, wchar_t ch)
{
    m_pstr[index] = ch;
}

// The pointer is good only until the string is next changed or destroyed.
const wchar_t* CUiString::GetData() const
{
    return m_pstr;
}

CUiString::operator const wchar_t*() const
{
    return m_pstr;
}

wchar_t CUiString::operator[](int index) const
{
    return m_pstr[index];
}

// Assigning a string to itself works, as Assign allows for a source inside its own storage.
CUiString& CUiString::operator=(const CUiString& src)
{
    Assign(src.m_pstr);
    return *this;
}

CUiString& CUiString::operator=(const wchar_t* text)
{
    if (text) {
        Assign(text);
    } else {
        Empty();
    }
    return *this;
}

CUiString& CUiString::operator=(wchar_t ch)
{
    // Empty switches back to the local buffer, which the next lines write to directly.
    Empty();
    m_szBuffer[0] = ch;
    m_szBuffer[1] = L'\0';
    return *this;
}

CUiString& CUiString::operator=(const char* text)
{
    if (text) {
        *this = WidenAnsi(text);
    } else {
        Empty();
    }
    return *this;
}

CUiString& CUiString::operator+=(const CUiString& src)
{
    Append(src.m_pstr);
    return *this;
}

CUiString& CUiString::operator+=(const wchar_t* text)
{
    Append(text);
    return *this;
}

CUiString& CUiString::operator+=(wchar_t ch)
{
    const wchar_t text[2] = {ch, L'\0'};
    Append(text);
    return *this;
}

CUiString& CUiString::operator+=(const char* text)
{
    // The temporary lives until the end of the full expression, so its text stays valid throughout
    // Append.
    if (text) Append(WidenAnsi(text).GetData());
    return *this;
}

CUiString CUiString::operator+(const CUiString& src) const
{
    CUiString result(*this);
    result.Append(src.m_pstr);
    return result;
}

CUiString CUiString::operator+(const wchar_t* text) const
{
    CUiString result(*this);
    result.Append(text);
    return result;
}

int CUiString::Compare(const wchar_t* text) const
{
    return CompareUnits(m_pstr, text, false);
}

int CUiString::CompareNoCase(const wchar_t* text) const
{
    return CompareUnits(m_pstr, text, true);
}

bool CUiString::operator==(const wchar_t* text) const
{
    return Compare(text) == 0;
}
bool CUiString::operator!=(const wchar_t* text) const
{
    return Compare(text) != 0;
}
bool CUiString::operator<(const wchar_t* text) const
{
    return Compare(text) < 0;
}
bool CUiString::operator<=(const wchar_t* text) const
{
    return Compare(text) <= 0;
}
bool CUiString::operator>(const wchar_t* text) const
{
    return Compare(text) > 0;
}
bool CUiString::operator>=(const wchar_t* text) const
{
    return Compare(text) >= 0;
}

void CUiString::MakeUpper()
{
    for (wchar_t* p = m_pstr; *p; ++p) {
        if (*p >= L'a' && *p <= L'z') *p = static_cast<wchar_t>(*p - L'a' + L'A');
    }
}

void CUiString::MakeLower()
{
    for (wchar_t* p = m_pstr; *p; ++p) *p = FoldAscii(*p);
}

int CUiString::Find(wchar_t ch, int start) const
{
    const int length = GetLength();
    // A start of 0 is let through even for an empty text; the loop then finds nothing.
    if (start != 0 && (start < 0 || start >= length)) return -1;
    for (int i = start; i < length; ++i) {
        if (m_pstr[i] == ch) return i;
    }
    return -1;
}

int CUiString::Find(const wchar_t* sub, int start) const
{
    const int length = GetLength();
    // Here start may equal the length, unlike in the search for a single character: an empty or
    // null sub is found right at start, so in "abc" from 3 the answer is 3.
    if (start != 0 && (start < 0 || start > length)) return -1;
    if (!sub) sub = L"";
    const int subLength = TextLength(sub);
    for (int i = start; i + subLength <= length; ++i) {
        if (wmemcmp(m_pstr + i, sub, subLength) == 0) return i;
    }
    return -1;
}

int CUiString::ReverseFind(wchar_t ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_pstr[i] == ch) return i;
    }
    return -1;
}

CUiString CUiString::Left(int n) const
{
    const int length = GetLength();
    // The clamp is needed because the constructor takes a negative length as the whole text.
    if (n < 0) n = 0;
    if (n > length) n = length;
    return CUiString(m_pstr, n);
}

CUiString CUiString::Mid(int start, int n) const
{
    const int length = GetLength();
    // Out-of-range starts are clamped so that nothing outside the text is read.
    if (start < 0) start = 0;
    if (start > length) start = length;
    // A negative n means up to the end. Comparing with length - start avoids the overflow that
    // start + n could cause. In "abcdef", Mid(2, 2) is "cd" and Mid(4, 9) is "ef".
    if (n < 0 || n > length - start) n = length - start;
    if (n <= 0) return CUiString();
    return CUiString(m_pstr + start, n);
}

CUiString CUiString::Right(int n) const
{
    const int length = GetLength();
    if (n < 0) n = 0;
    if (n > length) n = length;
    return CUiString(m_pstr + length - n, n);
}

int CUiString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty search text matches everywhere and would never stop.
    if (TextLength(from) == 0) return 0;
    // Private copies: either text may point into this string, which changes.
    const CUiString search(from);
    const CUiString replacement(to);
    const int fromLength = search.GetLength();
    const int toLength = replacement.GetLength();
    int count = 0;
    // Goes on behind the inserted text, so a replacement that contains the search text is not
    // searched again: "a" to "aa" in "aba" gives "aaba", then "aabaa", and a count of 2.
    for (int pos = Find(search); pos >= 0; pos = Find(search, pos + toLength)) {
        *this = Left(pos) + replacement + Mid(pos + fromLength);
        ++count;
    }
    return count;
}

int __cdecl CUiString::Format(const wchar_t* format, ...)
{
    if (!format) {
        Empty();
        return 0;
    }
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args for the formatting
    // itself.
    va_list measureArgs;
    va_copy(measureArgs, args);
    const int length = _vscwprintf(format, measureArgs);
    va_end(measureArgs);
    int produced = 0;
    if (length > 0) {
        wchar_t* text = static_cast<wchar_t*>(calloc(length + 1, sizeof(wchar_t)));
        if (text) {
            // Formatted into a separate block first, so that an argument may point into this
            // string. For "%d%%" with 50 the length is 3, the block holds 4 units and 3 is
            // returned.
            produced = _vsnwprintf(text, length + 1, format, args);
            Assign(text);
            free(text);
        }
    } else {
        // Reached for an empty result and also when measuring fails with -1.
        Empty();
    }
    va_end(args);
    return produced;
}

int __cdecl CUiString::SmallFormat(const wchar_t* format, ...)
{
    if (!format) {
        Empty();
        return 0;
    }
    wchar_t scratch[kWsprintfLimit + 1] = {};
    va_list args;
    va_start(args, format);
    const int produced = ::wvsprintfW(scratch, format, args);
    va_end(args);
    wchar_t text[MAX_LOCAL_STRING_LEN + 1] = {};
    // wcsncpy adds no terminator when it cuts; the extra zeroed unit of the array provides it. The
    // returned count is that of the uncut text, so it can exceed the length of what is kept.
    wcsncpy(text, scratch, MAX_LOCAL_STRING_LEN);
    Assign(text);
    return produced;
}

} // namespace Veneer
