// Image drawing, the way the login window paints its background: an image
// descriptor, parsed on every paint, drawn from a paint manager's image cache
// into a 32-bit memory device context, set against the single GDI call that
// moves the same pixels (BitBlt for an opaque picture, msimg32's AlphaBlend
// for one with alpha).
#include "bench/BenchHarness.h"
#include "bench/DibTarget.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/Msimg32Functions.h"
#include "ui/render/RenderEngine.h"

#include <cstdio>
#include <cstring>
#include <functional>

using namespace Veneer;
using bench::DibTarget;

namespace {

const wchar_t kPlain[] = L"file='loginBg.png'";
const wchar_t kMasked[] = L"file='loginBg.png' mask='0xffff00ff'";
// The same pixels registered as an opaque picture, so that the descriptor
// takes the copying path whatever the shipped file's alpha bytes hold.
const wchar_t kOpaqueName[] = L"loginBg-opaque";
const wchar_t kOpaque[] = L"file='loginBg-opaque'";

// A new DIB section with image's pixels; null when it cannot be made.
CBitmap CopyPicture(const TImageInfo& image)
{
    DWORD* bits = nullptr;
    CBitmap copy(CreateTopDownDib(image.nX, image.nY, &bits));
    if (!copy) return copy;
    const CBitmapDc from(nullptr, image.hBitmap);
    const CBitmapDc to(nullptr, copy.Get());
    BitBlt(to.Get(), 0, 0, image.nX, image.nY, from.Get(), 0, 0, SRCCOPY);
    return copy;
}

// A copy of a picture kept selected into a memory context: the source of
// the floors that move the pixels with one call. A copy, because a bitmap
// is selected into one context at a time and the descriptor, timed in turn
// with its floor, selects the cached picture itself.
class SelectedCopy
{
public:
    SelectedCopy(HDC compatible, const TImageInfo& image)
        : m_bitmap(CopyPicture(image)),
          m_dc(compatible, m_bitmap.Get())
    {}
    SelectedCopy(const SelectedCopy&) = delete;
    SelectedCopy& operator=(const SelectedCopy&) = delete;

    HDC Get() const { return m_dc.Get(); }

private:
    CBitmap m_bitmap;
    CBitmapDc m_dc;
};

// Each manager caches the picture under its own mask: the cache is keyed by
// name alone, so one manager would serve the masked descriptor the picture
// first loaded without the mask.
struct Managers
{
    CPaintManagerUI plain;
    CPaintManagerUI masked;
};

// Only the skin directory: an archive held in memory stays the resource
// location for the rest of the process, and the loading figures, which may
// run after these, time the directory before they set the archive. Where
// the picture comes from does not matter here: it is decoded before timing.
void UseSkinPictures()
{
    CPaintManagerUI::SetResourcePath(L"" VELMORA_SKIN_DIR);
}

// Registers a copy of image's pixels under kOpaqueName, flagged opaque.
bool AddOpaqueCopy(CPaintManagerUI& manager, const TImageInfo& image)
{
    CBitmap copy = CopyPicture(image);
    if (!copy || manager.AddImage(kOpaqueName, copy.Get(), image.nX, image.nY, false) == nullptr) return false;
    // The manager's cache owns the copy now.
    copy.Detach();
    return true;
}

// The whole picture at its own size, all of it repainted.
struct Scene
{
    RECT item;
    HDC target;
};

// The bodies timed: a descriptor drawn the way a control draws it, and the
// single calls that move the same pixels.
std::function<void()> DrawDescriptor(const Scene& scene, CPaintManagerUI& manager, const wchar_t* descriptor)
{
    return [&scene, &manager, descriptor] {
        CRenderEngine::DrawImageString(scene.target, &manager, scene.item, scene.item, descriptor, nullptr);
    };
}

std::function<void()> BitBltFrom(const Scene& scene, const SelectedCopy& source, const TImageInfo& image)
{
    return [&scene, &source, &image] { BitBlt(scene.target, 0, 0, image.nX, image.nY, source.Get(), 0, 0, SRCCOPY); };
}

// Drawing selects the picture into a context of its own on every call; this
// floor pays for that too.
std::function<void()> SelectAndBitBlt(const Scene& scene, const TImageInfo& image)
{
    return [&scene, &image] {
        const CBitmapDc source(scene.target, image.hBitmap);
        BitBlt(scene.target, 0, 0, image.nX, image.nY, source.Get(), 0, 0, SRCCOPY);
    };
}

void AlphaBlendOnce(HDC target, HDC source, const TImageInfo& image)
{
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GetMsimg32Functions().alphaBlend(target, 0, 0, image.nX, image.nY, source, 0, 0, image.nX, image.nY, blend);
}

// A figure means something only when the descriptor drew what its floor
// draws; say so when it did not.
void CheckSameResult(const DibTarget& target, const std::vector<DWORD>& floor, const char* what)
{
    if (target.Pixels() != floor) std::printf("  warning: %s did not draw the pixels of its floor\n", what);
}

void CheckDraws(DibTarget& target, const Scene& scene, Managers& managers, const TImageInfo& plain,
                const TImageInfo& masked)
{
    // A bitmap is selected into one context at a time, and the descriptor
    // selects the cached one itself: the floor lets go of it first.
    const auto floorOf = [&](const TImageInfo& image, auto draw) {
        target.Clear();
        {
            const CBitmapDc source(scene.target, image.hBitmap);
            draw(source.Get(), image);
        }
        return target.Pixels();
    };
    const auto copy = [&](HDC source, const TImageInfo& image) {
        BitBlt(scene.target, 0, 0, image.nX, image.nY, source, 0, 0, SRCCOPY);
    };
    const auto blend = [&](HDC source, const TImageInfo& image) { AlphaBlendOnce(scene.target, source, image); };
    const auto check = [&](CPaintManagerUI& manager, const wchar_t* descriptor, const std::vector<DWORD>& floor,
                           const char* what) {
        target.Clear();
        CRenderEngine::DrawImageString(scene.target, &manager, scene.item, scene.item, descriptor, nullptr);
        CheckSameResult(target, floor, what);
    };

    check(managers.plain, kOpaque, floorOf(plain, copy), "the opaque copy");
    if (plain.alphaChannel) check(managers.plain, kPlain, floorOf(plain, blend), "file='loginBg.png'");
    else check(managers.plain, kPlain, floorOf(plain, copy), "file='loginBg.png'");
    check(managers.masked, kMasked, floorOf(masked, blend), "the masked descriptor");
}

std::vector<bench::Figure> ImageDrawing()
{
    UseSkinPictures();
    // Constructing a paint manager loads msimg32.dll, which drawing then finds.
    Managers managers;
    const TImageInfo* plain = managers.plain.GetImageEx(L"loginBg.png");
    const TImageInfo* masked = managers.masked.GetImageEx(L"loginBg.png", nullptr, 0xFFFF00FF);
    if (plain == nullptr || masked == nullptr || !masked->alphaChannel || GetMsimg32Functions().alphaBlend == nullptr ||
        !AddOpaqueCopy(managers.plain, *plain))
        return {};
    DibTarget target(plain->nX, plain->nY);
    if (target.Dc() == nullptr) return {};
    const Scene scene = {RECT{0, 0, plain->nX, plain->nY}, target.Dc()};
    CheckDraws(target, scene, managers, *plain, *masked);

    const SelectedCopy plainSource(scene.target, *plain);
    const SelectedCopy maskedSource(scene.target, *masked);
    if (plainSource.Get() == nullptr || maskedSource.Get() == nullptr) return {};
    const auto blendFrom = [&](const SelectedCopy& source, const TImageInfo& image) {
        return [target = scene.target, dc = source.Get(), &image] { AlphaBlendOnce(target, dc, image); };
    };
    const auto opaque = DrawDescriptor(scene, managers.plain, kOpaque);
    const auto plainDescriptor = DrawDescriptor(scene, managers.plain, kPlain);
    const auto bitBlt = BitBltFrom(scene, plainSource, *plain);
    std::vector<bench::Figure> figures = {
        {"file='loginBg-opaque'", "BitBlt of the bitmap", bench::TimePairs(bitBlt, opaque)},
        {"file='loginBg-opaque'", "memory DC, select, BitBlt",
         bench::TimePairs(SelectAndBitBlt(scene, *plain), opaque)},
        {"file='loginBg.png'", "BitBlt of the bitmap", bench::TimePairs(bitBlt, plainDescriptor)},
    };
    // A file with translucent pixels sends even the descriptor without a
    // mask down the blending path, whose floor is AlphaBlend.
    if (plain->alphaChannel)
        figures.push_back({"file='loginBg.png'", "AlphaBlend of the bitmap",
                           bench::TimePairs(blendFrom(plainSource, *plain), plainDescriptor)});
    figures.push_back(
        {"file='loginBg.png' mask='0xffff00ff'", "AlphaBlend of the masked bitmap",
         bench::TimePairs(blendFrom(maskedSource, *masked), DrawDescriptor(scene, managers.masked, kMasked))});
    return figures;
}

const bench::Registration kImageDrawing("image drawing, loginBg.png 1024x545 into a DIB", &ImageDrawing);

} // namespace
