#pragma once
// What a skin's Window element sets on its paint manager, and the colours a
// manager gives controls that name none. Plain records: the manager's
// setters and getters are their only writers and readers.
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"
#include "ui/core/WindowShadowInfo.h"

namespace Veneer {

struct TWindowAttributes
{
    SIZE initSize = {0, 0};
    SIZE minSize = {0, 0};
    SIZE maxSize = {0, 0};
    RECT sizeBox = {0, 0, 0, 0};
    RECT caption = {0, 0, 0, 0};
    SIZE roundCorner = {0, 0};
    bool showUpdateRect = false;
    int opacity = 255;
    // Drawn through a per-pixel transparent layered window.
    bool alphaBackground = false;
    bool shadow = false;
    CUiString shadowImage;
    TWindowShadowInfo shadowInfo;
};

struct TDefaultColors
{
    DWORD disabled = 0xFFA7A6AA;
    DWORD font = 0xFF000000;
    DWORD linkFont = 0xFF0000FF;
    DWORD linkHoverFont = 0xFFD3215F;
    DWORD selectedBk = 0xFFBAE4FF;
};

} // namespace Veneer
