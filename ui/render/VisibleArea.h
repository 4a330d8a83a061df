#pragma once
// Cutting what is handed to GDI down to what a device context can show.
// GDI draws nothing outside a context's clip box, so a blit or fill cut to
// it draws the same pixels; but a destination far larger than anything that
// can be seen (a skin may place a control 2^31 pixels high) costs GDI time
// and memory, or crashes it, before it clips.
#include "ui/base/UiBase.h"

namespace Veneer {

// A stretched axis up to this many destination pixels long is handed to GDI
// uncut: cutting a stretch moves where source pixels land unless it is done
// with GDI's own arithmetic, which GDI does while clipping. No screen is this
// large. A longer stretch is cut to the source pixels that show, placed as
// the whole stretch places them give or take a pixel; where one source
// pixel alone spans more than the bound, the source pixels that show are
// stretched over the visible part.
constexpr long long kMaxUncutStretch = 32768;

// The clip box of dc; fallback when the context has none to tell. False
// when nothing can be drawn at all.
bool GetVisibleArea(HDC dc, const RECT& fallback, RECT& visible);

// Cuts a blit of source (bitmap pixels) into dest to visible. An axis
// drawn at its own size, or from a one-pixel-thick source, is cut exactly;
// a stretched one only beyond kMaxUncutStretch. False when nothing of dest
// shows.
bool CutBlit(RECT& dest, RECT& source, const RECT& visible);

} // namespace Veneer
