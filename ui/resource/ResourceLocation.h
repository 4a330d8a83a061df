#pragma once
// Where skin documents and pictures are read from, one setting for the whole
// process (the paint manager's resource settings are this object's): a
// directory, an archive file in it (opened for each read, or kept open), or
// an archive held in memory. Documents and pictures are read from it by one
// rule, Read.
#include "ui/base/UiString.h"
#include "ui/resource/ResourceReader.h"
#include "ui/resource/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veneer {

class CResourceLocation
{
public:
    // The process's one location.
    static CResourceLocation& Process();

    // A non-empty path always ends in "\\" or "/" ("\\" is added when
    // needed).
    void SetPath(const wchar_t* path);
    const CUiString& Path() const { return m_path; }
    // An archive file inside the path; cached keeps it open. An empty name
    // means plain files.
    void SetArchive(const wchar_t* name, bool cached);
    // An archive in memory, opened in place and kept open: the block must
    // outlive it. Only the first memory archive is ever installed.
    void SetArchive(void* data, unsigned size);
    // The archive's name: empty, "membuffer" or the file name.
    const CUiString& ArchiveName() const { return m_archiveName; }
    bool IsArchiveCached() const { return m_cached; }
    // The open cached archive, or null.
    HZIP ArchiveHandle() const { return m_archive; }
    void CloseArchive();

    // The whole of name: the file in the path when no archive is set, else
    // the archive's member, found ignoring ASCII case. Anything larger than
    // maxSize bytes is refused before it is read.
    ResourceReadFailure Read(const wchar_t* name, std::vector<unsigned char>& bytes, size_t maxSize = SIZE_MAX) const;

private:
    CUiString m_path;
    CUiString m_archiveName;
    bool m_cached = false;
    HZIP m_archive = nullptr;
};

} // namespace Veneer
