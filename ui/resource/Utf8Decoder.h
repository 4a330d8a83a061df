#pragma once
// UTF-8 to UTF-16 with exactly the result of MultiByteToWideChar(CP_UTF8, 0),
// but quicker on what skins are made of: runs of ASCII, widened sixteen
// bytes at a time where the processor has SSE2, and well-formed sequences,
// whose decoding is the same in every conforming converter. A text with a
// sequence that is not well-formed is converted by the system, whole: how
// it is replaced is the system's to say, and the system's answer for a
// stretch can depend on what follows it up to the end of the text.
#include "ui/base/UiBase.h"

#include <cstddef>

namespace Veneer {

// Writes the UTF-16 form of size bytes to out, which has room for size
// units (never fewer are needed), and returns how many units it wrote; false
// only if the system fails to convert a text that is not well-formed.
bool DecodeUtf8(const unsigned char* bytes, size_t size, wchar_t* out, size_t& length);

} // namespace Veneer
