#pragma once
// Whole-buffer readers shared by everything that loads skin data: plain
// files, archive members and executable resources. Each fills a vector the
// caller owns and reports failure, including an allocation the size cannot
// get, as false with the vector emptied; none of them throws.
#include "ui/base/UiBase.h"
#include "ui/resource/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veneer {

// Why a read gave no bytes.
enum class ResourceReadFailure {
    None,
    CannotOpenFile,
    CannotOpenArchive,
    NotInArchive,
    Empty,
    TooLarge,
    CannotRead,
    CannotInflate,
    OutOfMemory,
};

// Reads the file at path whole (shared read, existing file only), refusing
// one of more than maxSize bytes before reading it.
UILIB_API ResourceReadFailure ReadFileBytes(const wchar_t* path, std::vector<unsigned char>& out,
                                            size_t maxSize = SIZE_MAX);

// The same, as a yes or no. False when it cannot be opened, is empty, is
// 4 GiB or larger, or reads short.
UILIB_API bool ReadWholeFile(const wchar_t* path, std::vector<unsigned char>& out);

// Finds member name in zip ignoring ASCII case ("\\" matches "/") and
// inflates it into a buffer of its recorded size, refusing one of more than
// maxSize bytes first. Inflating may stop with data left over: the buffer
// is full then, which is all the member claims to hold.
UILIB_API ResourceReadFailure ReadArchiveBytes(HZIP zip, const wchar_t* name, std::vector<unsigned char>& out,
                                               size_t maxSize = SIZE_MAX);

// The same, as a yes or no: false when the member is absent, empty or
// cannot be inflated.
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
