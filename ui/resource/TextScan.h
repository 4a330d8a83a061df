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

#if defined(__i386__) || defined(__x86_64__)
__attribute__((target("sse2"))) inline const wchar_t* FindSse2(const wchar_t* text, wchar_t a, wchar_t b, wchar_t c)
{
    // One unit at a time up to a 16-byte boundary: from there every load
    // lies within one aligned block, and the block that holds the
    // terminator is the last one read.
    for (; reinterpret_cast<uintptr_t>(text) & 15; ++text) {
        if (IsStop(*text, a, b, c)) return text;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    const __m128i wantC = _mm_set1_epi16(static_cast<short>(c));
    for (;; text += 8) {
        const __m128i units = _mm_load_si128(reinterpret_cast<const __m128i*>(text));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, zero), _mm_cmpeq_epi16(units, wantA)),
                                          _mm_or_si128(_mm_cmpeq_epi16(units, wantB), _mm_cmpeq_epi16(units, wantC)));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return text + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
    }
}
#endif

#if (defined(__i386__) || defined(__x86_64__)) && !defined(__SSE2__)
// A 32-bit build may meet a processor without SSE2.
bool HasSse2();
#endif

} // namespace textscan

// The first unit at or after text that is the terminator, a, b or c. The
// search never reads beyond the aligned 16 bytes that hold the terminator,
// so it never touches a page the text does not.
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

inline wchar_t* FindFirstOf(wchar_t* text, wchar_t a, wchar_t b, wchar_t c)
{
    return const_cast<wchar_t*>(FindFirstOf(const_cast<const wchar_t*>(text), a, b, c));
}

} // namespace Veneer
