#pragma once
// The inner loop of the markup parser: finding the next of a few code units
// in a NUL-terminated UTF-16 text. Skins are mostly attribute values and
// indentation, long runs in which nothing happens; where the processor has
// SSE2 the runs are crossed eight units at a time.
#include "ui/base/UiBase.h"

#include <cstdint>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace Veneer {

namespace textscan {

inline bool IsStop(wchar_t ch, wchar_t a, wchar_t b, wchar_t c)
{
    return ch == L'\0' || ch == a || ch == b || ch == c;
}

inline const wchar_t* FindScalar(const wchar_t* text, wchar_t a, wchar_t b, wchar_t c)
{
    while (!IsStop(*text, a, b, c)) ++text;
    return text;
}

inline bool IsAsciiIdentifier(wchar_t ch)
{
    return (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || ch == L'_' ||
           ch == L':';
}

inline const wchar_t* SkipIdentifierScalar(const wchar_t* text)
{
    while (IsAsciiIdentifier(*text)) ++text;
    return text;
}

#if defined(__i386__) || defined(__x86_64__)
__attribute__((target("sse2"))) inline int StopMask(__m128i units, wchar_t a, wchar_t b, wchar_t c)
{
    const __m128i end = _mm_cmpeq_epi16(units, _mm_setzero_si128());
    const __m128i hitA = _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i hitB = _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(b)));
    const __m128i hitC = _mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(c)));
    const __m128i hits = _mm_or_si128(_mm_or_si128(end, hitA), _mm_or_si128(hitB, hitC));
    return _mm_movemask_epi8(hits);
}

__attribute__((target("sse2"))) inline const wchar_t* FindSse2(const wchar_t* text, wchar_t a, wchar_t b, wchar_t c)
{
    constexpr uintptr_t kPage = 4096;
    const uintptr_t at = reinterpret_cast<uintptr_t>(text);
    if ((at & (kPage - 1)) <= kPage - 16) {
        // Most runs (a name, a short value) end within the first eight
        // units: read them as they lie, since those 16 bytes stay within a
        // page the text touches, and go on from the next 16-byte boundary.
        const int mask = StopMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)), a, b, c);
        if (mask != 0) return text + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        text = reinterpret_cast<const wchar_t*>((at + 16) & ~uintptr_t(15));
    } else {
        for (; reinterpret_cast<uintptr_t>(text) & 15; ++text) {
            if (IsStop(*text, a, b, c)) return text;
        }
    }
    // From a 16-byte boundary on every load lies within one aligned block,
    // and the block that holds the terminator is the last one read.
    for (;; text += 8) {
        const int mask = StopMask(_mm_load_si128(reinterpret_cast<const __m128i*>(text)), a, b, c);
        if (mask != 0) return text + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
}

// One bit pair per unit that is an ASCII identifier character. Ranges are
// tested as unsigned differences that saturate to zero inside the range.
__attribute__((target("sse2"))) inline int IdentifierMask(__m128i units)
{
    const __m128i digit = _mm_sub_epi16(units, _mm_set1_epi16('0'));
    // Setting bit 5 folds "A"-"Z" onto "a"-"z" and nothing else onto them.
    const __m128i letter = _mm_sub_epi16(_mm_or_si128(units, _mm_set1_epi16(0x20)), _mm_set1_epi16('a'));
    const __m128i zero = _mm_setzero_si128();
    const __m128i isDigit = _mm_cmpeq_epi16(_mm_subs_epu16(digit, _mm_set1_epi16(9)), zero);
    const __m128i isLetter = _mm_cmpeq_epi16(_mm_subs_epu16(letter, _mm_set1_epi16(25)), zero);
    const __m128i isSign =
        _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('_')), _mm_cmpeq_epi16(units, _mm_set1_epi16(':')));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(isDigit, isLetter), isSign));
}

__attribute__((target("sse2"))) inline const wchar_t* SkipIdentifierSse2(const wchar_t* text)
{
    // Unaligned blocks, each within a page the text touches: the terminator
    // is not an identifier character, so a block is only read after a
    // block of eight that all were.
    for (; (reinterpret_cast<uintptr_t>(text) & 4095) <= 4096 - 16; text += 8) {
        const int other = ~IdentifierMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text))) & 0xFFFF;
        if (other != 0) return text + __builtin_ctz(static_cast<unsigned>(other)) / 2;
    }
    return SkipIdentifierScalar(text);
}
#endif

#if (defined(__i386__) || defined(__x86_64__)) && !defined(__SSE2__)
// A 32-bit build may meet a processor without SSE2.
bool HasSse2();
#endif

} // namespace textscan

// The first unit at or after text that is the terminator, a, b or c. The
// search may read past the terminator, but never into a page the text does
// not touch.
inline const wchar_t* FindFirstOf(const wchar_t* text, wchar_t a, wchar_t b, wchar_t c)
{
    // A text that is not 2-byte aligned would never reach a 16-byte boundary.
    if (reinterpret_cast<uintptr_t>(text) & 1) return textscan::FindScalar(text, a, b, c);
#if defined(__SSE2__)
    return textscan::FindSse2(text, a, b, c);
#elif defined(__i386__) || defined(__x86_64__)
    return textscan::HasSse2() ? textscan::FindSse2(text, a, b, c) : textscan::FindScalar(text, a, b, c);
#else
    return textscan::FindScalar(text, a, b, c);
#endif
}

// The first unit at or after text that is not "0"-"9", "A"-"Z", "a"-"z", "_"
// or ":". Reads like FindFirstOf.
inline const wchar_t* SkipAsciiIdentifier(const wchar_t* text)
{
    if (reinterpret_cast<uintptr_t>(text) & 1) return textscan::SkipIdentifierScalar(text);
#if defined(__SSE2__)
    return textscan::SkipIdentifierSse2(text);
#elif defined(__i386__) || defined(__x86_64__)
    return textscan::HasSse2() ? textscan::SkipIdentifierSse2(text) : textscan::SkipIdentifierScalar(text);
#else
    return textscan::SkipIdentifierScalar(text);
#endif
}

inline wchar_t* SkipAsciiIdentifier(wchar_t* text)
{
    return const_cast<wchar_t*>(SkipAsciiIdentifier(const_cast<const wchar_t*>(text)));
}

inline wchar_t* FindFirstOf(wchar_t* text, wchar_t a, wchar_t b, wchar_t c)
{
    return const_cast<wchar_t*>(FindFirstOf(const_cast<const wchar_t*>(text), a, b, c));
}

} // namespace Veneer
