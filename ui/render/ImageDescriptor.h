#pragma once
// The image descriptor of skin attributes: a bare image name, or a list of
// key='value' pairs naming one or more pictures and how to draw them.
#include <functional>
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"
#include "ui/core/DpiScale.h"

namespace Veneer {

// Everything a descriptor has said so far. Only the name and resource type
// change from one picture to the next; the other settings carry over.
struct TImageDescriptor
{
    CUiString name;
    CUiString resType;
    RECT dest = {};   // device coordinates
    RECT source = {}; // the picture's logical pixels; all zero means the whole picture
    RECT corner = {}; // logical pixels
    DWORD mask = 0;
    BYTE fade = 255;
    bool hole = false;
    bool xtiled = false;
    bool ytiled = false;
    int imageCount = 0; // "file" and "restype" keys seen in the current text
};

// Receives a picture the descriptor has finished with, because a later key
// starts the next one.
using ImageDescriptorSink = std::function<void(const TImageDescriptor&)>;

// The state before any key is read: the whole text is the name, so that a
// bare name needs no key.
TImageDescriptor InitialImageDescriptor(const RECT& item, const wchar_t* image);

// Applies the pairs of text to descriptor, stopping quietly at the first
// malformed one. "dest" is relative to item, in logical pixels that scale
// turns into device ones, and cut at item's right and bottom.
void ScanImageDescriptor(const wchar_t* text, const RECT& item, TImageDescriptor& descriptor,
                         const ImageDescriptorSink& pending, const CDpiScale& scale = CDpiScale());

} // namespace Veneer
