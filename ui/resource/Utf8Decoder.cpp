#include "ui/resource/Utf8Decoder.h"

#include "ui/resource/TextScan.h"

namespace Veneer {

namespace {

bool IsTrail(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes the well-formed sequence at bytes (its lead is not ASCII) and
// returns its length, or 0 when it is not one: overlong forms, surrogates,
// values above U+10FFFF, missing or stray trail bytes.
size_t DecodeSequence(const unsigned char* bytes, const unsigned char* end, wchar_t*& out)
{
    const unsigned char lead = bytes[0];
    const size_t left = static_cast<size_t>(end - bytes);
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (left < 2 || !IsTrail(bytes[1])) return 0;
        *out++ = static_cast<wchar_t>((lead & 0x1F) << 6 | (bytes[1] & 0x3F));
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !IsTrail(bytes[1]) || !IsTrail(bytes[2])) return 0;
        const unsigned value = (lead & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
        if (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF)) return 0;
        *out++ = static_cast<wchar_t>(value);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !IsTrail(bytes[1]) || !IsTrail(bytes[2]) || !IsTrail(bytes[3])) return 0;
        const unsigned value =
            (lead & 0x07u) << 18 | (bytes[1] & 0x3Fu) << 12 | (bytes[2] & 0x3Fu) << 6 | (bytes[3] & 0x3Fu);
        if (value < 0x10000 || value > 0x10FFFF) return 0;
        *out++ = static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
        *out++ = static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        return 4;
    }
    return 0;
}

const unsigned char* WidenAsciiScalar(const unsigned char* bytes, const unsigned char* end, wchar_t*& out)
{
    for (; bytes < end && *bytes < 0x80; ++bytes) *out++ = *bytes;
    return bytes;
}

#if defined(__i386__) || defined(__x86_64__)
// Sixteen bytes widened per step. A block with a byte that is not ASCII is
// still stored whole (out has room, as it is never ahead of the bytes) and
// only its ASCII head counted; the rest is written again by what follows.
__attribute__((target("sse2"))) const unsigned char* WidenAsciiSse2(const unsigned char* bytes,
                                                                    const unsigned char* end, wchar_t*& out)
{
    const __m128i zero = _mm_setzero_si128();
    while (end - bytes >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
        const int high = _mm_movemask_epi8(block);
        if (high != 0) {
            const int ascii = __builtin_ctz(static_cast<unsigned>(high));
            out += ascii;
            return bytes + ascii;
        }
        bytes += 16;
        out += 16;
    }
    return WidenAsciiScalar(bytes, end, out);
}
#endif

const unsigned char* WidenAscii(const unsigned char* bytes, const unsigned char* end, wchar_t*& out)
{
#if defined(__SSE2__)
    return WidenAsciiSse2(bytes, end, out);
#elif defined(__i386__) || defined(__x86_64__)
    return textscan::HasSse2() ? WidenAsciiSse2(bytes, end, out) : WidenAsciiScalar(bytes, end, out);
#else
    return WidenAsciiScalar(bytes, end, out);
#endif
}

// Never more than INT_MAX bytes: the parser refuses larger documents.
bool ConvertBySystem(const unsigned char* bytes, size_t size, wchar_t* out, size_t& length)
{
    const int count = static_cast<int>(size);
    const int written = ::MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(bytes), count, out, count);
    if (written <= 0) return false;
    length = static_cast<size_t>(written);
    return true;
}

} // namespace

bool DecodeUtf8(const unsigned char* bytes, size_t size, wchar_t* out, size_t& length)
{
    wchar_t* const start = out;
    const unsigned char* const begin = bytes;
    const unsigned char* const end = bytes + size;
    while (bytes < end) {
        bytes = WidenAscii(bytes, end, out);
        while (bytes < end && *bytes >= 0x80) {
            const size_t taken = DecodeSequence(bytes, end, out);
            if (taken == 0) return ConvertBySystem(begin, size, start, length);
            bytes += taken;
        }
    }
    length = static_cast<size_t>(out - start);
    return true;
}

} // namespace Veneer
