/*
 * Keeps one choice of source and turns a name into bytes from it. The archive name picks the
 * branch in Read: empty means a file under the path, anything else a member of an archive. A
 * cached or in-memory archive is opened when it is set and its handle serves later reads, while an
 * uncached one is opened and closed within each read. Set the path before a cached archive, whose
 * opening uses the path of that moment.
 */
#include "ui/resource/ResourceLocation.h"

#include <memory>

namespace Veneer {

namespace {

const wchar_t kMemoryArchiveName[] = L"membuffer";

struct CloseArchive
{
    void operator()(HZIP zip) const { CloseZip(zip); }
};
using OpenedArchive = std::unique_ptr<CZipArchive, CloseArchive>;

} // namespace

CResourceLocation& CResourceLocation::Process()
{
    static CResourceLocation location;
    return location;
}

void CResourceLocation::SetPath(const wchar_t* path)
{
    m_path = path;
    const int length = m_path.GetLength();
    if (length == 0) return;
    const wchar_t last = m_path[length - 1];
    if (last != L'\\' && last != L'/') m_path += L'\\';
}

void CResourceLocation::SetArchive(const wchar_t* name, bool cached)
{
    // Repeating the current setting returns before the close, so the open handle survives.
    if (m_archiveName == (name ? name : L"") && m_cached == cached) return;
    CloseArchive();
    m_archiveName = name;
    m_cached = cached;
    if (m_cached) m_archive = OpenZipFromFile(m_path + m_archiveName);
}

void CResourceLocation::SetArchive(void* data, unsigned size)
{
    if (m_archiveName == kMemoryArchiveName) return;
    CloseArchive();
    m_archiveName = kMemoryArchiveName;
    m_cached = true;
    m_archive = OpenZipFromMemory(data, size);
}

void CResourceLocation::CloseArchive()
{
    CloseZip(m_archive);
    m_archive = nullptr;
}

ResourceReadFailure CResourceLocation::Read(const wchar_t* name, std::vector<unsigned char>& bytes,
                                            size_t maxSize) const
{
    bytes.clear();
    if (name == nullptr) name = L"";
    ResourceReadFailure failure;
    if (m_archiveName.IsEmpty()) {
        failure = ReadFileBytes(m_path + name, bytes, maxSize);
    } else {
        // A cached archive is read through its handle (a null handle means
        // it could not be opened, and every read fails); otherwise the
        // archive file is opened for this one read.
        OpenedArchive opened;
        HZIP zip = m_archive;
        // The handle opened here is closed by its owner when this block ends, after the read.
        if (!m_cached) {
            opened.reset(OpenZipFromFile(m_path + m_archiveName));
            zip = opened.get();
        }
        failure = zip ? ReadArchiveBytes(zip, name, bytes, maxSize) : ResourceReadFailure::CannotOpenArchive;
    }
    if (failure != ResourceReadFailure::None) bytes.clear();
    return failure;
}

} // namespace Veneer
