#pragma once
// A picture drawn at another scale than its own: resampled once, with its
// colours still premultiplied by alpha, so that averaging a transparent
// pixel with an opaque one never darkens the edge.
#include "ui/base/UiBase.h"

namespace Veneer {

// A new 32-bit top-down DIB section of width x height holding the whole of
// source, premultiplied, averaged over the area each new pixel covers when
// it shrinks and interpolated between the nearest pixels when it grows. The
// source may be any bitmap: a DIB section either way up (the toolkit decodes
// pictures into top-down 32-bit ones), device-dependent, of any depth. A
// picture without alpha keeps its colours whatever its alpha bytes hold.
// Null when either bitmap cannot be had.
HBITMAP ResamplePremultiplied(HBITMAP source, int width, int height, bool alpha);

} // namespace Veneer
