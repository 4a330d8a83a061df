#pragma once
// AlphaBlend and GradientFill of msimg32.dll, found at run time in the copy
// the first paint manager loaded, and the built-in blend that stands in for
// AlphaBlend when the module is not in the process.
#include "ui/base/UiBase.h"

namespace Veneer {

typedef BOOL(WINAPI* ALPHABLENDPROC)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
typedef BOOL(WINAPI* GRADIENTFILLPROC)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

struct TMsimg32Functions
{
    ALPHABLENDPROC alphaBlend = nullptr;
    GRADIENTFILLPROC gradientFill = nullptr;
};

// The functions of an msimg32.dll that is already loaded (it is never
// loaded for this); a function that was not found is null.
TMsimg32Functions LookUpMsimg32Functions();
// What drawing uses: looked up once per process, on first use.
const TMsimg32Functions& GetMsimg32Functions();
// Replaces what drawing uses from now on, so that tests can drive the
// built-in paths as well as msimg32's.
void SetMsimg32Functions(const TMsimg32Functions& functions);

// AlphaBlend when found, else BuiltInAlphaBlend.
BOOL BlendBits(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
               int sourceHeight, BLENDFUNCTION blend);

// The same contract as AlphaBlend for source-over blending: the source
// rectangle is stretched over the destination, its colours taken as
// premultiplied when blend.AlphaFormat holds AC_SRC_ALPHA, everything scaled
// by blend.SourceConstantAlpha. FALSE, with nothing drawn, for an empty
// rectangle or when the working bitmaps cannot be created.
BOOL WINAPI BuiltInAlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                              int sourceWidth, int sourceHeight, BLENDFUNCTION blend);

} // namespace Veneer
