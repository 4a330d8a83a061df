#pragma once
// The tokens of the small markup language of "HTML" text: text runs,
// spaces, line feeds, and one-letter tags opened by "<" or "{" and closed by
// ">" or "}".
#include "ui/base/UiBase.h"

namespace Veneer {

enum class HtmlTokenKind {
    End,
    Text,  // characters to write; an escape writes its one character
    Space, // one space, a run of its own
    LineFeed,
    Return,   // a carriage return, which writes nothing
    OpenTag,  // letter and arguments
    CloseTag, // letter
};

struct THtmlToken
{
    HtmlTokenKind kind = HtmlTokenKind::End;
    // Text and Space: the characters; OpenTag: the arguments, without the
    // blanks around them (possibly empty).
    const wchar_t* text = nullptr;
    int length = 0;
    wchar_t tag = 0;
    const wchar_t* next = nullptr; // where the following token starts
};

// The token at p. In raw text (after an "r" tag) nothing is markup but the
// closing "</r>" or "{/r}", returned as CloseTag 'r'.
THtmlToken ReadHtmlToken(const wchar_t* p, bool raw);

} // namespace Veneer
