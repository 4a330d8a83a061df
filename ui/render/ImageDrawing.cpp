// Drawing pictures: the nine-part blit of a bitmap and the image descriptor
// strings of skins.
#include "ui/render/RenderEngine.h"

#include "ui/base/UiGeometry.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageDescriptor.h"
#include "ui/render/ImageParts.h"
#include "ui/render/Msimg32Functions.h"
#include "ui/render/VisibleArea.h"

#include <optional>

namespace Veneer {
namespace {

// Creating a memory device context costs more than copying a window-sized
// picture under Wine, so each thread keeps one, compatible with the screen,
// and only selects the picture in and out per call.
thread_local CDc t_pictureDc;

// The picture selected into the thread's context for one drawing call. A
// bitmap that context cannot take (one made for another device) gets a
// context of its own compatible with the target, as every call once did.
class CPictureDc
{
public:
    CPictureDc(HDC target, HBITMAP bitmap)
    {
        if (!t_pictureDc) t_pictureDc = CDc::CompatibleWith(nullptr);
        if (t_pictureDc) {
            m_shared.emplace(t_pictureDc.Get(), bitmap);
            if (m_shared->Selected()) return;
            m_shared.reset();
        }
        m_ownDc.emplace(target, bitmap);
    }
    CPictureDc(const CPictureDc&) = delete;
    CPictureDc& operator=(const CPictureDc&) = delete;

    HDC Get() const { return m_ownDc ? m_ownDc->Get() : t_pictureDc.Get(); }

private:
    std::optional<CSelectObject> m_shared;
    std::optional<CBitmapDc> m_ownDc;
};

bool Intersects(const RECT& a, const RECT& b)
{
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

bool SameSize(const RECT& a, const RECT& b)
{
    return static_cast<long long>(a.right) - a.left == static_cast<long long>(b.right) - b.left &&
           static_cast<long long>(a.bottom) - a.top == static_cast<long long>(b.bottom) - b.top;
}

// Each part is blended whole once it shows in the paint rectangle, cut
// only to what the device context shows. A picture without alpha is blended
// with the fade alone, whatever its alpha bytes hold.
void BlendParts(HDC dc, HDC bitmapDc, const TImagePartsLayout& layout, const RECT& shown, bool alpha, BYTE fade)
{
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, fade, static_cast<BYTE>(alpha ? AC_SRC_ALPHA : 0)};
    ForEachImagePart(layout, [&](const RECT& part, const RECT& partSource) {
        CUiRect dest = part;
        CUiRect source = partSource;
        if (Intersects(part, layout.visible) && CutBlit(dest, source, shown))
            BlendBits(dc, dest.left, dest.top, dest.GetWidth(), dest.GetHeight(), bitmapDc, source.left, source.top,
                      source.GetWidth(), source.GetHeight(), blend);
    });
}

void CopyParts(HDC dc, HDC bitmapDc, const TImagePartsLayout& layout, const RECT& shown)
{
    ForEachImagePart(layout, [&](const RECT& part, const RECT& partSource) {
        CUiRect dest = part;
        CUiRect source = partSource;
        if (!Intersects(part, layout.visible) || !CutBlit(dest, source, shown)) return;
        if (SameSize(dest, source))
            BitBlt(dc, dest.left, dest.top, dest.GetWidth(), dest.GetHeight(), bitmapDc, source.left, source.top,
                   SRCCOPY);
        else
            StretchBlt(dc, dest.left, dest.top, dest.GetWidth(), dest.GetHeight(), bitmapDc, source.left, source.top,
                       source.GetWidth(), source.GetHeight(), SRCCOPY);
    });
}

// A picture shown at its own size needs only its visible area copied.
bool IsUnscaledWhole(const TImagePartsLayout& layout)
{
    return !layout.hole && CUiRect(layout.corner).IsNull() && SameSize(layout.dest, layout.source);
}

void CopyVisibleArea(HDC dc, HDC bitmapDc, const TImagePartsLayout& layout, const RECT& shown)
{
    RECT painted;
    CUiRect visible;
    if (!IntersectRect(&painted, &layout.dest, &layout.visible) || !IntersectRect(&visible, &painted, &shown)) return;
    BitBlt(dc, visible.left, visible.top, visible.GetWidth(), visible.GetHeight(), bitmapDc,
           layout.source.left + visible.left - layout.dest.left, layout.source.top + visible.top - layout.dest.top,
           SRCCOPY);
}

// Whether a descriptor's pictures could all be had. A key that names a
// picture hands on the one before it, so "file='7' restype='PNG'" first
// tries '7' without its type and "restype='PNG' file='7'" first tries the
// whole text as a name; neither is a picture of its own. A failed attempt is
// therefore judged by the next one: tried again under the same name, or
// never named by a key, it is no failure.
class CImageOutcome
{
public:
    explicit CImageOutcome(const CUiString& unnamed)
        : m_unnamed(unnamed)
    {}

    void Add(const CUiString& name, bool had)
    {
        if (m_pending && name != m_failed && m_failed != m_unnamed) m_missing = true;
        m_pending = !had;
        if (!had) m_failed = name;
    }
    bool Missing() const { return m_missing || m_pending; }

private:
    const CUiString m_unnamed;
    CUiString m_failed;
    bool m_pending = false;
    bool m_missing = false;
};

struct TImageTarget
{
    HDC dc;
    CPaintManagerUI* manager;
    const RECT& item;
    const RECT& paint;
    CImageOutcome outcome;
};

// One picture of a descriptor: fetched from the cache (decoded on first
// use) as it is drawn at the window's scale, its source cut to the bitmap,
// drawn when it shows. The source and corner rectangles are written for the
// picture at 100 % and scale with it. False only when the picture cannot be
// had.
bool DrawDescribedImage(const TImageTarget& target, const TImageDescriptor& descriptor)
{
    if (descriptor.name.IsEmpty()) return true;
    const wchar_t* type = descriptor.resType.IsEmpty() ? nullptr : descriptor.resType.GetData();
    const TImageInfo* image = target.manager->GetImageEx(descriptor.name, type, descriptor.mask);
    if (image == nullptr) return false;
    if (!Intersects(descriptor.dest, target.item) || !Intersects(descriptor.dest, target.paint)) return true;
    // Without a copy at the window's scale (none could be made) the picture
    // is drawn stretched from its own pixels, its rectangles as written.
    const TImageInfo* scaled = target.manager->GetScaledImage(descriptor.name);
    const bool resampled = scaled != nullptr && scaled != image;
    if (resampled) image = scaled;
    const CDpiScale scale = resampled ? target.manager->GetDpiScale() : CDpiScale();
    CUiRect source = scale.Scale(descriptor.source);
    if (source.IsNull()) source = RECT{0, 0, image->nX, image->nY};
    if (source.right > image->nX) source.right = image->nX;
    if (source.bottom > image->nY) source.bottom = image->nY;
    CRenderEngine::DrawImage(target.dc, image->hBitmap, descriptor.dest, target.paint, source,
                             scale.Scale(descriptor.corner), image->alphaChannel, descriptor.fade, descriptor.hole,
                             descriptor.xtiled, descriptor.ytiled);
    return true;
}

} // namespace

void CRenderEngine::DrawImage(HDC dc, HBITMAP bitmap, const RECT& dest, const RECT& paint, const RECT& source,
                              const RECT& corner, bool alpha, unsigned char fade, bool hole, bool xtiled, bool ytiled)
{
    RECT shown;
    if (dc == nullptr || bitmap == nullptr || !GetVisibleArea(dc, paint, shown)) return;
    const CPictureDc bitmapDc(dc, bitmap);
    if (bitmapDc.Get() == nullptr) return;
    const TImagePartsLayout layout = {dest, source, corner, hole, xtiled, ytiled, paint};
    const bool opaque = !alpha && fade == 255;
    // A copy at the picture's own size stretches nothing, so the target's
    // stretch mode is not touched on the path every opaque background takes.
    if (opaque && IsUnscaledWhole(layout)) {
        CopyVisibleArea(dc, bitmapDc.Get(), layout, shown);
        return;
    }
    const int oldStretchMode = SetStretchBltMode(dc, HALFTONE);
    if (opaque) CopyParts(dc, bitmapDc.Get(), layout, shown);
    else BlendParts(dc, bitmapDc.Get(), layout, shown, alpha, fade);
    SetStretchBltMode(dc, oldStretchMode);
}

bool CRenderEngine::DrawImageString(HDC dc, CPaintManagerUI* manager, const RECT& item, const RECT& paint,
                                    const wchar_t* image, const wchar_t* modify)
{
    if (dc == nullptr || manager == nullptr) return false;
    TImageDescriptor descriptor = InitialImageDescriptor(item, image);
    TImageTarget target = {dc, manager, item, paint, CImageOutcome(descriptor.name)};
    // One captured reference keeps the sink within std::function's own
    // storage: descriptors are drawn on every paint.
    const ImageDescriptorSink drawPending = [&target](const TImageDescriptor& pending) {
        target.outcome.Add(pending.name, DrawDescribedImage(target, pending));
    };
    ScanImageDescriptor(image, item, descriptor, drawPending, manager->GetDpiScale());
    ScanImageDescriptor(modify, item, descriptor, drawPending, manager->GetDpiScale());
    target.outcome.Add(descriptor.name, DrawDescribedImage(target, descriptor));
    // A picture that cannot be had is reported, so that the control gives
    // the descriptor up instead of looking for the picture on every paint.
    return !target.outcome.Missing();
}

} // namespace Veneer
