// Text with inline markup: fonts, colours, links, pictures, paragraphs.
#include "ui/render/RenderEngine.h"

#include "ui/base/GdiObjects.h"
#include "ui/core/FontInfo.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ArgbColor.h"
#include "ui/render/HtmlTextLayout.h"

namespace Veneer {
namespace {

// Limits drawing to a rectangle and gives the device context its exact
// clipping back afterwards, whatever its shape (a control's rounded clip,
// say).
class CClipToRect
{
public:
    CClipToRect(HDC dc, const RECT& rc)
        : m_dc(dc),
          m_saved(CreateRectRgn(0, 0, 0, 0))
    {
        if (m_saved) m_hadClip = GetClipRgn(dc, m_saved.Get()) == 1;
        IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    }
    ~CClipToRect() { SelectClipRgn(m_dc, m_hadClip ? m_saved.Get() : nullptr); }
    CClipToRect(const CClipToRect&) = delete;
    CClipToRect& operator=(const CClipToRect&) = delete;

private:
    HDC m_dc;
    CRgn m_saved;
    bool m_hadClip = false;
};

// Aligned text is measured first and rc narrowed to it: across for a single
// line, down in every case. Several lines are measured at rc's width, so that
// they wrap as they will be drawn.
void NarrowToText(HDC dc, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color, unsigned style)
{
    const bool singleLine = (style & DT_SINGLELINE) != 0;
    const RECT measureArea = {0, 0, singleLine ? 9999 : rc.right - rc.left, 100};
    THtmlLinks noLinks;
    CHtmlTextLayout measure(dc, manager, measureArea, color, style | DT_CALCRECT, noLinks);
    measure.Run(text);
    const LONG width = measure.Right() < measureArea.right ? measure.Right() : measureArea.right;
    const LONG height = measure.Bottom();
    const LONG room = rc.right - rc.left - width;
    if (singleLine && room > 0) {
        if ((style & DT_CENTER) != 0) {
            rc.left += room / 2;
            rc.right = rc.left + width;
        } else if ((style & DT_RIGHT) != 0) {
            rc.left = rc.right - width;
        }
    }
    const LONG spare = rc.bottom - rc.top - height;
    if (spare <= 0) return;
    if ((style & DT_VCENTER) != 0) rc.top += spare / 2;
    else if ((style & DT_BOTTOM) != 0) rc.top = rc.bottom - height;
    rc.bottom = rc.top + height;
}

} // namespace

void CRenderEngine::DrawHtmlText(HDC dc, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color,
                                 RECT* linkRects, CUiString* linkTexts, int& linkCount, unsigned style)
{
    THtmlLinks links;
    if (linkRects != nullptr && linkTexts != nullptr && linkCount > 0) {
        links.rects = linkRects;
        links.texts = linkTexts;
        links.capacity = linkCount;
    }
    linkCount = 0;
    if (text == nullptr || manager == nullptr || IsRectEmpty(&rc)) return;
    const CSelectObject selectFont(dc, manager->GetDefaultFontInfo()->hFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ArgbToColorRef(color));
    SetBkColor(dc, ArgbToColorRef(manager->GetDefaultSelectedBkColor()));
    if ((style & DT_CALCRECT) != 0) {
        CHtmlTextLayout layout(dc, manager, rc, color, style, links);
        layout.Run(text);
        rc.bottom = layout.Bottom();
        if (layout.Right() < rc.right) rc.right = layout.Right();
    } else {
        const CClipToRect clip(dc, rc);
        if ((style & (DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) != 0)
            NarrowToText(dc, manager, rc, text, color, style);
        CHtmlTextLayout layout(dc, manager, rc, color, style, links);
        layout.Run(text);
    }
    linkCount = links.count;
}

} // namespace Veneer
