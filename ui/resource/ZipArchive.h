#pragma once
// Read-only access to the members of a ZIP archive held in memory: the skin
// archive and any archive file named by the resource settings. Every length
// and offset taken from the archive is checked against the block before it
// is used, so a damaged or hostile archive yields null / not found /
// ZR_FAILED and nothing else.
#include "ui/base/UiBase.h"

namespace Veneer {

// Opaque. An open archive remembers the member currently open for reading:
// UnzipItem continues that member after ZR_MORE; any FindZipItem, or a read
// of another member, closes it first.
class CZipArchive;
typedef CZipArchive* HZIP;

enum ZipResult {
    ZR_OK = 0,    // the member is complete in the buffer and its CRC-32 matched
    ZR_MORE = 1,  // the buffer is full and the member goes on; call again to continue
    ZR_FAILED = 2 // bad handle, index or buffer, unreadable member, damaged data or CRC mismatch
};

// Reads the whole file and opens it as an archive; null when the file cannot
// be read or is not a readable archive.
UILIB_API HZIP OpenZipFromFile(const wchar_t* path);

// Opens the archive in place: the block is not copied and must outlive the
// handle. Null when the block is not a readable archive.
UILIB_API HZIP OpenZipFromMemory(const void* data, unsigned size);

// Looks a member up by name: "\\" in name matches "/", ignoreCase folds the
// ASCII letters only, the first match in central-directory order wins.
// A member that cannot be read (unknown method, encrypted, Zip64, sizes the
// block cannot hold, bytes shared with another member) is never found, and
// as the first match it hides later ones of the same name. Names of 256
// bytes or more in the archive's encoding (ANSI, or UTF-8 for names the
// writer flagged so) are never found.
UILIB_API bool FindZipItem(HZIP zip, const wchar_t* name, bool ignoreCase, int* index, unsigned* uncompressedSize);

// Number of members in the archive's central directory, readable or not;
// 0 for a null handle.
UILIB_API int GetZipItemCount(HZIP zip);

// The name of member index as stored ("/" between folders), decoded from
// UTF-8 when the writer flagged it so and from the ANSI code page otherwise,
// cut to fit nameChars characters with its terminator, and its uncompressed
// size. False for a bad index and for a member that cannot be read (one
// FindZipItem never finds).
UILIB_API bool GetZipItemInfo(HZIP zip, int index, wchar_t* name, unsigned nameChars, unsigned* uncompressedSize);

// Inflates member index into buffer: ZR_OK when the rest of the member fits,
// ZR_MORE when the buffer was filled before the member ended. Writes only
// into buffer[0, size).
UILIB_API ZipResult UnzipItem(HZIP zip, int index, void* buffer, unsigned size);

// Releases the handle; null is ignored.
UILIB_API void CloseZip(HZIP zip);

} // namespace Veneer
