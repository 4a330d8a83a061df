#pragma once
// The eight pieces of a window shadow, either as rectangles inside the
// shadow image or as the places they are drawn to.
#include "ui/base/UiBase.h"

namespace Veneer {

struct UILIB_API TWindowShadowInfo
{
    RECT rcTopLeft = {};
    RECT rcTopRight = {};
    RECT rcBottomLeft = {};
    RECT rcBottomRight = {};
    RECT rcTop = {};
    RECT rcBottom = {};
    RECT rcLeft = {};
    RECT rcRight = {};
};

} // namespace Veneer
