/*
 * Reads whole files, zip members and module resources into a vector the caller owns. The three
 * copying readers empty the vector first, learn the size, get room through one shared helper and
 * then fill it, so a failure is a false return with an empty vector. A source of zero length
 * counts as a failure too.
 */
#include "ui/skin/ResourceReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Veneer {

namespace {

// Sizes a caller-owned buffer without letting an allocation failure escape.
bool Allocate(std::vector<unsigned char>& out, size_t size)
{
    out.clear();
    try {
        out.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool ReadOpenFile(HANDLE file, std::vector<unsigned char>& out)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0 || size.QuadPart > 0xFFFFFFFFLL) {
        return false;
    }
    if (!Allocate(out, static_cast<size_t>(size.QuadPart))) return false;
    size_t done = 0;
    while (done < out.size()) {
        // ReadFile takes a 32-bit count, so a large file arrives in pieces of at most 1 GiB: 2.5
        // GiB takes at least three rounds.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 30));
        DWORD got = 0;
        // Zero bytes before the expected end means the file shrank after it was measured; without
        // this test the loop would never finish.
        if (!ReadFile(file, out.data() + done, chunk, &got, nullptr) || got == 0) return false;
        done += got;
    }
    return true;
}

} // namespace

bool ReadWholeFile(const wchar_t* path, std::vector<unsigned char>& out)
{
    out.clear();
    if (!path || !*path) return false;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool read = ReadOpenFile(file, out);
    CloseHandle(file);
    // A read that failed midway leaves a full-size, partly filled buffer.
    if (!read) out.clear();
    return read;
}

bool ReadZipMember(HZIP zip, const wchar_t* name, std::vector<unsigned char>& out)
{
    out.clear();
    int index = -1;
    unsigned size = 0;
    if (!FindZipItem(zip, name, true, &index, &size) || size == 0) return false;
    if (!Allocate(out, size)) return false;
    if (UnzipItem(zip, index, out.data(), size) == ZR_OK) return true;
    out.clear();
    return false;
}

// Copies nothing: the pointer refers to the module's own memory, needs no release and is valid
// only while the module stays loaded. On failure both outputs keep their old values.
bool LockResourceBytes(HINSTANCE module, const wchar_t* name, const wchar_t* type, const void** data, unsigned* size)
{
    if (!name || !type || !data || !size) return false;
    HRSRC info = FindResourceW(module, name, type);
    if (!info) return false;
    const DWORD length = SizeofResource(module, info);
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
