#pragma once
// What the next WM_PAINT has to do besides painting, and what it paints
// with.
#include "ui/core/PaintBuffers.h"
#include "ui/core/PostPaintList.h"

namespace Veneer {

struct TPaintState
{
    // "windowinit" is still to be sent, at the end of the first layout of
    // a tree.
    bool firstLayout = true;
    bool updateNeeded = false;
    // The first Tab stop gets the focus after the layout.
    bool focusNeeded = false;
    CPostPaintList postPaint;
    CPaintBuffers buffers;
};

} // namespace Veneer
