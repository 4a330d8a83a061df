#include "ui/render/ImageResample.h"

#include "ui/base/GdiObjects.h"
#include "ui/render/BitmapDc.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace Veneer {
namespace {

// One destination pixel's share of source pixels along one direction.
struct TTap
{
    int first = 0;
    std::vector<float> weights;
};

// Shrinking: the source span the pixel covers, edge pixels weighed by the
// part of them inside it. Growing: the two pixels around the pixel's centre.
std::vector<TTap> Taps(int sourceLength, int length)
{
    std::vector<TTap> taps(static_cast<size_t>(length));
    const double ratio = static_cast<double>(sourceLength) / length;
    for (int i = 0; i < length; ++i) {
        TTap& tap = taps[static_cast<size_t>(i)];
        if (ratio > 1.0) {
            const double begin = i * ratio;
            const double end = std::min<double>(sourceLength, (i + 1) * ratio);
            tap.first = static_cast<int>(begin);
            for (int s = tap.first; s < end; ++s) {
                const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
                tap.weights.push_back(static_cast<float>(covered / ratio));
            }
        } else {
            const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, sourceLength - 1.0);
            tap.first = static_cast<int>(centre);
            const float next = static_cast<float>(centre - tap.first);
            tap.weights.push_back(1.0f - next);
            if (tap.first + 1 < sourceLength) tap.weights.push_back(next);
        }
    }
    return taps;
}

struct TPixel
{
    float channel[4] = {};
};

BYTE ToByte(float value)
{
    return static_cast<BYTE>(std::clamp(std::lround(value), 0L, 255L));
}

// A source picture's pixels as 32-bit rows from the top.
struct TSourcePixels
{
    int width = 0;
    int height = 0;
    std::vector<DWORD> rows;
};

// Copied out through GDI, which turns a bottom-up DIB section the right way
// up and reads a device-dependent bitmap or another depth alike (a caller
// may register any of them); a 32-bit picture keeps its alpha bytes. The
// orientation a DIB section reports of itself cannot be relied on.
bool ReadSource(HBITMAP source, TSourcePixels& pixels)
{
    BITMAP bm = {};
    if (::GetObjectW(source, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return false;
    if (bm.bmWidth <= 0 || bm.bmHeight == 0) return false;
    pixels.width = bm.bmWidth;
    pixels.height = std::abs(bm.bmHeight);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.rows.resize(static_cast<size_t>(pixels.width) * pixels.height);
    ::GdiFlush();
    const CWindowDc screen(nullptr);
    return ::GetDIBits(screen.Get(), source, 0, static_cast<UINT>(pixels.height), pixels.rows.data(), &info,
                       DIB_RGB_COLORS) == pixels.height;
}

HBITMAP Resample(HBITMAP source, int width, int height, bool alpha)
{
    TSourcePixels pixels;
    if (width <= 0 || height <= 0 || !ReadSource(source, pixels)) return nullptr;
    const int sourceWidth = pixels.width;
    const int sourceHeight = pixels.height;
    const auto sourceRow = [&](int y) {
        return reinterpret_cast<const BYTE*>(pixels.rows.data() + static_cast<size_t>(y) * sourceWidth);
    };

    const std::vector<TTap> across = Taps(sourceWidth, width);
    const std::vector<TTap> down = Taps(sourceHeight, height);
    // Rows first, into floats, then columns.
    std::vector<TPixel> rows(static_cast<size_t>(width) * sourceHeight);
    for (int y = 0; y < sourceHeight; ++y) {
        const BYTE* in = sourceRow(y);
        for (int x = 0; x < width; ++x) {
            const TTap& tap = across[static_cast<size_t>(x)];
            TPixel& out = rows[static_cast<size_t>(y) * width + x];
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const BYTE* pixel = in + static_cast<size_t>(tap.first + static_cast<int>(k)) * 4;
                for (int c = 0; c < 4; ++c) out.channel[c] += pixel[c] * tap.weights[k];
            }
        }
    }

    DWORD* bits = nullptr;
    HBITMAP result = CreateTopDownDib(width, height, &bits);
    if (!result) return nullptr;
    BYTE* out = reinterpret_cast<BYTE*>(bits);
    for (int y = 0; y < height; ++y) {
        const TTap& tap = down[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            TPixel sum;
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const TPixel& in = rows[static_cast<size_t>(tap.first + static_cast<int>(k)) * width + x];
                for (int c = 0; c < 4; ++c) sum.channel[c] += in.channel[c] * tap.weights[k];
            }
            BYTE* pixel = out + (static_cast<size_t>(y) * width + x) * 4;
            pixel[3] = ToByte(sum.channel[3]);
            // Premultiplied colour never exceeds its alpha.
            for (int c = 0; c < 3; ++c)
                pixel[c] = alpha ? std::min(ToByte(sum.channel[c]), pixel[3]) : ToByte(sum.channel[c]);
        }
    }
    return result;
}

} // namespace

// The working buffers hold the picture several times over, as floats: a
// large picture at a large scale may not find the memory, and is then drawn
// from its own pixels instead.
HBITMAP ResamplePremultiplied(HBITMAP source, int width, int height, bool alpha)
{
    try {
        return Resample(source, width, height, alpha);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace Veneer
