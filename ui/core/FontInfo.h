#pragma once
// A font registered with a paint manager, as controls refer to it.
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"

namespace Veneer {

struct UILIB_API TFontInfo
{
    HFONT hFont = nullptr;
    // The values the font was asked for, not those of the created LOGFONTW:
    // lookups by name and style compare against what callers asked.
    CUiString faceName;
    int size = 0; // character height in pixels
    bool bold = false;
    bool underline = false;
    bool italic = false;
    // Filled on first use with the paint device context; a tmHeight of 0
    // means not computed yet.
    TEXTMETRICW metrics = {};
};

} // namespace Veneer
