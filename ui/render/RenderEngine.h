#pragma once
// Static drawing and image services shared by every control.
#include "ui/base/UiBase.h"
#include "ui/render/ImageInfo.h"
#include "ui/base/StringOrId.h"

namespace Veneer {

class CControlUI;
class CPaintManagerUI;

class UILIB_API CRenderEngine
{
public:
    CRenderEngine() = delete;

    // Image loading. <windows.h> maps LoadImage to LoadImageW, so the member
    // is LoadImageW in every translation unit, as its callers spell it.

    // Reads the bytes named by bitmap (an executable resource when type is
    // given, else the resource directory or skin archive, else the name as a
    // path) and decodes them; mask names an opaque colour (0xAARRGGBB) to be
    // made transparent. Null on any failure. Free with FreeImage.
    static TImageInfo* LoadImage(STRINGorID bitmap, const wchar_t* type = nullptr, DWORD mask = 0);
    // Converts an icon to a picture that keeps the icon's transparency (its
    // alpha channel, or the mask of an icon without one). Null on failure.
    static TImageInfo* LoadImageFromHICON(HICON icon);
    // Deletes the bitmap (when set) and the record; null is ignored.
    static void FreeImage(const TImageInfo* image);

    // Image drawing. Coordinates are device coordinates of dc; paint is the
    // area being repainted, and nothing is drawn for a part that misses it.

    // Draws the picture(s) of an image descriptor (a bare name, or
    // key='value' pairs: file, res, restype, dest, source, corner, mask,
    // fade, hole, xtiled, ytiled) over item; modify holds further keys
    // applied on top. Pictures come from manager's image cache. False when
    // dc or manager is null or a named picture cannot be found or decoded
    // (the others are still drawn); a picture that does not show draws
    // nothing and is no failure.
    static bool DrawImageString(HDC dc, CPaintManagerUI* manager, const RECT& item, const RECT& paint,
                                const wchar_t* image, const wchar_t* modify);
    // Draws source (bitmap pixels) of a 32-bit premultiplied bitmap into dest
    // as nine parts: the corner widths and heights stay unscaled, the edges
    // stretch along their length, the middle stretches or is tiled (and is
    // left out with hole). alpha selects per-pixel blending; fade (0-255)
    // is a constant opacity. Nothing when bitmap is null.
    static void DrawImage(HDC dc, HBITMAP bitmap, const RECT& dest, const RECT& paint, const RECT& source,
                          const RECT& corner, bool alpha, unsigned char fade, bool hole, bool xtiled, bool ytiled);

    // Colours are 0xAARRGGBB. Where GDI draws with a COLORREF the alpha byte
    // plays no part.

    // Fills rc: nothing for alpha 0, a plain fill for alpha 255, a blend
    // otherwise.
    static void DrawColor(HDC dc, const RECT& rc, DWORD color);
    // Two-colour linear gradient over rc, first at the top (vertical) or
    // left, blended at the mean of the two alphas. steps (4, 8, 16, 32, 64)
    // sets the number of bands when msimg32's GradientFill is not at hand.
    static void DrawGradient(HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical, int steps);
    // From (rc.left, rc.top) to (rc.right, rc.bottom) with a pen of the
    // given width and PS_* style.
    static void DrawLine(HDC dc, const RECT& rc, int width, DWORD color, int style);
    // Outlines drawn inside rc.
    static void DrawRect(HDC dc, const RECT& rc, int width, DWORD color);
    static void DrawRoundRect(HDC dc, const RECT& rc, int width, int ellipseWidth, int ellipseHeight, DWORD color);
    // <windows.h> maps DrawText to DrawTextW, so the member is DrawTextW in
    // every translation unit. Draws text in manager's font number font (an
    // unknown number is the default font) with DrawTextW's DT_* style; "&"
    // is always text. With DT_CALCRECT, rc receives the measured rectangle.
    static void DrawText(HDC dc, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color, int font,
                         unsigned style);
    // Extent of text as one line in manager's font number font; (0, 0) for a
    // null text or manager. style is not used.
    static SIZE GetTextSize(HDC dc, CPaintManagerUI* manager, const wchar_t* text, int font, unsigned style);
    // Text with inline tags ("<b>", "{c #FFFF0000}", "<a link>" ...; "<" and
    // "{" open a tag, ">" and "}" close it) in manager's fonts and colours.
    // style takes DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM, DT_WORDBREAK,
    // DT_SINGLELINE, DT_END_ELLIPSIS and DT_CALCRECT (rc then receives the
    // measured bottom and right). Aligned text narrows rc to the text.
    // linkRects and linkTexts are linkCount entries that receive the links
    // met, and on entry still hold those of the previous paint (the link
    // under the mouse there is drawn in the hover colour); linkCount returns
    // the number of entries filled.
    static void DrawHtmlText(HDC dc, CPaintManagerUI* manager, RECT& rc, const wchar_t* text, DWORD color,
                             RECT* linkRects, CUiString* linkTexts, int& linkCount, unsigned style);
    // A snapshot of what control paints inside rc (client coordinates of
    // manager's window): a 32-bit bottom-up DIB section of rc's size that the
    // caller deletes. Null for a null manager or control, a manager without
    // a paint DC, an empty rc, or when the bitmaps cannot be created.
    static HBITMAP GenerateBitmap(CPaintManagerUI* manager, CControlUI* control, RECT rc);
    // (180, 100, 100) is neutral: hue turns by hue - 180 degrees, saturation
    // and lightness are scaled by percent. The alpha byte is kept.
    static DWORD AdjustColor(DWORD color, short hue, short saturation, short lightness);
};

} // namespace Veneer
