#pragma once
// Whole-buffer readers shared by everything that loads skin data: plain
// files, archive members and executable resources. Each fills a vector the
// caller owns and reports failure, including an allocation the size cannot
// get, as false with the vector emptied; none of them throws.
#include "ui/core/UiBase.h"
#include "ui/skin/ZipArchive.h"

#include <vector>

namespace Veneer {

// Reads the file at path whole (shared read, existing file only). False when
// it cannot be opened, is empty, is 4 GiB or larger, or reads short.
UILIB_API bool ReadWholeFile(const wchar_t* path, std::vector<unsigned char>& out);

// Finds member name in zip ignoring ASCII case ("\\" matches "/") and
// inflates it whole, with no size limit beyond what the archive can hold.
// False when it is absent, empty or cannot be inflated intact.
UILIB_API bool ReadZipMember(HZIP zip, const wchar_t* name, std::vector<unsigned char>& out);

// The bytes of the executable resource name/type (either may be a
// MAKEINTRESOURCEW id) of module, in place: they stay valid while the module
// stays loaded and must not be written. False when absent or empty.
UILIB_API bool LockResourceBytes(HINSTANCE module, const wchar_t* name, const wchar_t* type, const void** data,
                                 unsigned* size);

// A copy of those bytes.
UILIB_API bool ReadResourceBytes(HINSTANCE module, const wchar_t* name, const wchar_t* type,
                                 std::vector<unsigned char>& out);

} // namespace Veneer
