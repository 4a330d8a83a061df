/*
 * Splits marked-up text into tokens, one for each call. It keeps no state: the caller goes on from
 * the token's next pointer and says whether the text is raw. Blanks and line ends are tested
 * first, then markup, and what remains starts a text run. An incomplete or unknown form, such as
 * "<b" or "<B>", is therefore plain text.
 */
#include "ui/render/HtmlMarkup.h"

namespace Veneer {
namespace {

bool IsOpener(wchar_t ch)
{
    return ch == L'<' || ch == L'{';
}

bool IsCloser(wchar_t ch)
{
    return ch == L'>' || ch == L'}';
}

bool IsTagLetter(wchar_t ch)
{
    return ch >= L'a' && ch <= L'z';
}

// The brackets must match here, so "{/r>" does not end raw text. Each && stops at the first
// mismatch, so nothing past the terminating null is read.
bool IsRawEnd(const wchar_t* p)
{
    return (p[0] == L'<' && p[1] == L'/' && p[2] == L'r' && p[3] == L'>') ||
           (p[0] == L'{' && p[1] == L'/' && p[2] == L'r' && p[3] == L'}');
}

// "<" brace ">" writes the brace, "{" angle bracket "}" the bracket.
bool IsEscape(const wchar_t* p)
{
    return (p[0] == L'<' && (p[1] == L'{' || p[1] == L'}') && p[2] == L'>') ||
           (p[0] == L'{' && (p[1] == L'<' || p[1] == L'>') && p[2] == L'}');
}

const wchar_t* FindCloser(const wchar_t* p)
{
    while (*p != L'\0' && !IsCloser(*p)) ++p;
    return *p == L'\0' ? nullptr : p;
}

// Either closer fits either opener, as in "<b}". Arguments need a space after the letter, so
// "<br>" is text.
bool IsOpenTag(const wchar_t* p)
{
    if (!IsOpener(p[0]) || !IsTagLetter(p[1])) return false;
    return IsCloser(p[2]) || (p[2] == L' ' && FindCloser(p + 3) != nullptr);
}

bool IsCloseTag(const wchar_t* p)
{
    return IsOpener(p[0]) && p[1] == L'/' && IsTagLetter(p[2]) && IsCloser(p[3]);
}

bool IsMarkup(const wchar_t* p, bool raw)
{
    if (raw) return IsRawEnd(p);
    return IsEscape(p) || IsOpenTag(p) || IsCloseTag(p);
}

bool EndsRun(const wchar_t* p, bool raw)
{
    return *p == L'\0' || *p == L' ' || *p == L'\n' || *p == L'\r' || IsMarkup(p, raw);
}

THtmlToken Token(HtmlTokenKind kind, const wchar_t* text, int length, const wchar_t* next)
{
    THtmlToken token;
    token.kind = kind;
    token.text = text;
    token.length = length;
    token.next = next;
    return token;
}

// The caller has checked IsOpenTag, so a closer exists. For "<x 12 >" the trimming leaves "12",
// length 2; for "<b>" first and last meet at the closer, giving length 0.
THtmlToken ReadOpenTag(const wchar_t* p)
{
    const wchar_t* closer = IsCloser(p[2]) ? p + 2 : FindCloser(p + 3);
    const wchar_t* first = p + 2;
    while (first < closer && *first == L' ') ++first;
    const wchar_t* last = closer;
    while (last > first && last[-1] == L' ') --last;
    THtmlToken token = Token(HtmlTokenKind::OpenTag, first, static_cast<int>(last - first), closer + 1);
    token.tag = p[1];
    return token;
}

THtmlToken ReadCloseTag(const wchar_t* p)
{
    THtmlToken token = Token(HtmlTokenKind::CloseTag, p, 0, p + 4);
    token.tag = p[2];
    return token;
}

} // namespace

THtmlToken ReadHtmlToken(const wchar_t* p, bool raw)
{
    switch (*p) {
    case L'\0':
        return Token(HtmlTokenKind::End, p, 0, p);
    case L' ':
        return Token(HtmlTokenKind::Space, p, 1, p + 1);
    case L'\n':
        return Token(HtmlTokenKind::LineFeed, p, 0, p + 1);
    case L'\r':
        return Token(HtmlTokenKind::Return, p, 0, p + 1);
    default:
        break;
    }
    if (raw && IsRawEnd(p)) return ReadCloseTag(p);
    if (!raw) {
        // "<{>" gives the single character "{" and moves on by three.
        if (IsEscape(p)) return Token(HtmlTokenKind::Text, p + 1, 1, p + 3);
        if (IsOpenTag(p)) return ReadOpenTag(p);
        if (IsCloseTag(p)) return ReadCloseTag(p);
    }
    // The first character is already known to be neither blank nor markup, so a run has at least
    // one character and the caller moves forward.
    const wchar_t* end = p + 1;
    while (!EndsRun(end, raw)) ++end;
    return Token(HtmlTokenKind::Text, p, static_cast<int>(end - p), end);
}

} // namespace Veneer
