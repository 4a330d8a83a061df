#include "ui/render/Msimg32Functions.h"

#include "ui/base/GdiObjects.h"
#include "ui/base/ModuleFunction.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageParts.h"
#include "ui/render/VisibleArea.h"

namespace Veneer {
namespace {

TMsimg32Functions& Functions()
{
    static TMsimg32Functions functions = LookUpMsimg32Functions();
    return functions;
}

// value × factor / 255, rounded.
inline unsigned Scale(unsigned value, unsigned factor)
{
    return (value * factor + 127) / 255;
}

// Source-over of one pixel, all four bytes, with the source premultiplied:
// what the source leaves uncovered (255 - its scaled alpha) of the
// destination shows through. Sums are capped, since a source that is not
// really premultiplied could overflow.
DWORD BlendPixel(DWORD source, DWORD dest, unsigned constantAlpha, bool perPixelAlpha)
{
    const unsigned coverage = perPixelAlpha ? Scale(source >> 24, constantAlpha) : constantAlpha;
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned s = Scale((source >> shift) & 0xFF, constantAlpha);
        const unsigned d = Scale((dest >> shift) & 0xFF, 255 - coverage);
        const unsigned sum = s + d > 255 ? 255 : s + d;
        result |= static_cast<DWORD>(sum) << shift;
    }
    return result;
}

} // namespace

TMsimg32Functions LookUpMsimg32Functions()
{
    TMsimg32Functions functions;
    HMODULE module = GetModuleHandleW(L"msimg32.dll");
    if (module == nullptr) return functions;
    functions.alphaBlend = ModuleFunction<ALPHABLENDPROC>(module, "AlphaBlend");
    functions.gradientFill = ModuleFunction<GRADIENTFILLPROC>(module, "GradientFill");
    return functions;
}

const TMsimg32Functions& GetMsimg32Functions()
{
    return Functions();
}

void SetMsimg32Functions(const TMsimg32Functions& functions)
{
    Functions() = functions;
}

BOOL BlendBits(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
               int sourceHeight, BLENDFUNCTION blend)
{
    ALPHABLENDPROC alphaBlend = Functions().alphaBlend;
    if (alphaBlend == nullptr) alphaBlend = &BuiltInAlphaBlend;
    return alphaBlend(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, blend);
}

BOOL WINAPI BuiltInAlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                              int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return FALSE;
    // Only the part that dest shows is worked on: the stretch is laid out
    // whole, so every pixel lands where it would, in bitmaps no larger
    // than what can be seen.
    const RECT whole = imageparts::Rect(x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    RECT shown;
    RECT area;
    if (!GetVisibleArea(dest, whole, shown) || !IntersectRect(&area, &whole, &shown)) return TRUE;
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    DWORD* sourceBits = nullptr;
    DWORD* destBits = nullptr;
    const CBitmap sourceCopy(CreateTopDownDib(areaWidth, areaHeight, &sourceBits));
    const CBitmap destCopy(CreateTopDownDib(areaWidth, areaHeight, &destBits));
    BOOL done = FALSE;
    if (sourceCopy && destCopy) {
        CBitmapDc sourceDc(dest, sourceCopy.Get());
        CBitmapDc destDc(dest, destCopy.Get());
        if (sourceDc.Get() != nullptr && destDc.Get() != nullptr) {
            // Plain pixel replication keeps the alpha bytes whole.
            SetStretchBltMode(sourceDc.Get(), COLORONCOLOR);
            StretchBlt(sourceDc.Get(), x - area.left, y - area.top, width, height, source, sourceX, sourceY,
                       sourceWidth, sourceHeight, SRCCOPY);
            BitBlt(destDc.Get(), 0, 0, areaWidth, areaHeight, dest, area.left, area.top, SRCCOPY);
            GdiFlush();
            const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
            const size_t count = static_cast<size_t>(areaWidth) * static_cast<size_t>(areaHeight);
            for (size_t i = 0; i < count; ++i)
                destBits[i] = BlendPixel(sourceBits[i], destBits[i], blend.SourceConstantAlpha, perPixel);
            done = BitBlt(dest, area.left, area.top, areaWidth, areaHeight, destDc.Get(), 0, 0, SRCCOPY);
        }
    }
    return done;
}

} // namespace Veneer
