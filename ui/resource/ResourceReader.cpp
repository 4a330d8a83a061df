/*
 * Reads files, archive members and executable resources whole into a caller's vector. Each reader
 * learns the size first, rejects an empty source, sizes the vector through one helper that turns
 * allocation exceptions into a false result, and then fills it. The two readers with a detailed
 * failure code do the work for files and archives, and their yes-or-no forms only compare that
 * code with None.
 */
#include "ui/resource/ResourceReader.h"

#include "ui/base/FileHandle.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Veneer {

namespace {

// Sizes a caller-owned buffer without letting an allocation failure escape.
bool Allocate(std::vector<unsigned char>& out, size_t size)
{
    // Emptied before the resize, so a failed allocation leaves no old bytes behind.
    out.clear();
    try {
        out.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        // A size above the vector's max_size raises length_error rather than bad_alloc, which a 3
        // GiB file can cause in a 32-bit process.
        return false;
    }
    return true;
}

} // namespace

ResourceReadFailure ReadFileBytes(const wchar_t* path, std::vector<unsigned char>& out, size_t maxSize)
{
    out.clear();
    if (!path || !*path) return ResourceReadFailure::CannotOpenFile;
    const CHandle file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return ResourceReadFailure::CannotOpenFile;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return ResourceReadFailure::CannotRead;
    if (size.QuadPart <= 0) return ResourceReadFailure::Empty;
    // The 4 GiB bound keeps the casts to a 32-bit size_t below from cutting the size: 0x100000001
    // would become 1.
    if (size.QuadPart > 0xFFFFFFFFLL || static_cast<unsigned long long>(size.QuadPart) > maxSize) {
        return ResourceReadFailure::TooLarge;
    }
    if (!Allocate(out, static_cast<size_t>(size.QuadPart))) return ResourceReadFailure::OutOfMemory;
    size_t done = 0;
    while (done < out.size()) {
        // ReadFile counts in a DWORD, so large files go in steps of at most 1 GiB: 2.5 GiB takes
        // requests of 1, 1 and 0.5 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 30));
        DWORD got = 0;
        // A successful read of zero bytes means the file ended before its recorded size; without
        // this test the loop would never finish.
        if (!ReadFile(file.Get(), out.data() + done, chunk, &got, nullptr) || got == 0) {
            out.clear();
            return ResourceReadFailure::CannotRead;
        }
        done += got;
    }
    return ResourceReadFailure::None;
}

bool ReadWholeFile(const wchar_t* path, std::vector<unsigned char>& out)
{
    return ReadFileBytes(path, out) == ResourceReadFailure::None;
}

ResourceReadFailure ReadArchiveBytes(HZIP zip, const wchar_t* name, std::vector<unsigned char>& out, size_t maxSize)
{
    out.clear();
    int index = -1;
    unsigned size = 0;
    if (!FindZipItem(zip, name, true, &index, &size)) return ResourceReadFailure::NotInArchive;
    if (size == 0) return ResourceReadFailure::Empty;
    if (size > maxSize) return ResourceReadFailure::TooLarge;
    if (!Allocate(out, size)) return ResourceReadFailure::OutOfMemory;
    const ZipResult result = UnzipItem(zip, index, out.data(), size);
    if (result == ZR_OK || result == ZR_MORE) return ResourceReadFailure::None;
    out.clear();
    return ResourceReadFailure::CannotInflate;
}

bool ReadZipMember(HZIP zip, const wchar_t* name, std::vector<unsigned char>& out)
{
    return ReadArchiveBytes(zip, name, out) == ResourceReadFailure::None;
}

bool LockResourceBytes(HINSTANCE module, const wchar_t* name, const wchar_t* type, const void** data, unsigned* size)
{
    if (!name || !type || !data || !size) return false;
    HRSRC info = FindResourceW(module, name, type);
    if (!info) return false;
    const DWORD length = SizeofResource(module, info);
    // An empty resource is not loaded, so its null pointer fails the same test as a failed load.
    HGLOBAL handle = length ? LoadResource(module, info) : nullptr;
    const void* bytes = handle ? LockResource(handle) : nullptr;
    if (!bytes) return false;
    *data = bytes;
    *size = length;
    return true;
}

bool ReadResourceBytes(HINSTANCE module, const wchar_t* name, const wchar_t* type, std::vector<unsigned char>& out)
{
    out.clear();
    const void* data = nullptr;
    unsigned size = 0;
    if (!LockResourceBytes(module, name, type, &data, &size)) return false;
    if (!Allocate(out, size)) return false;
    memcpy(out.data(), data, size);
    return true;
}

} // namespace Veneer
