#pragma once
// Files and text as the kit handles them: whole files in and out, the
// plain files of a folder, and UTF-8 to and from the system's UTF-16.
#include <windows.h>

#include <string>
#include <vector>

namespace clientkit {

std::wstring FromUtf8(const std::string& text);
std::string ToUtf8(const std::wstring& text);

// folder + "\" + name, without doubling a separator the folder ends with.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);

// Reads the file whole; an empty file gives an empty vector and true.
bool ReadBytes(const std::wstring& path, std::vector<unsigned char>& out);
// Creates or replaces the file.
bool WriteBytes(const std::wstring& path, const std::vector<unsigned char>& data);
bool WriteBytes(const std::wstring& path, const std::string& data);

bool IsFolder(const std::wstring& path);
bool IsFile(const std::wstring& path);

// Names of the plain files directly inside folder, sorted by code point.
std::vector<std::wstring> ListFiles(const std::wstring& folder);

// ASCII and other letters in lower case, for names compared without case.
std::wstring LowerCase(const std::wstring& text);

// The name of the file in names that equals name ignoring ASCII letter
// case, as the skin archive's lookups compare; empty when there is none.
std::wstring FindIgnoringCase(const std::vector<std::wstring>& names, const std::wstring& name);

// Reads the file of folder whose name, among files, equals name ignoring
// ASCII case; false when there is none or it cannot be read.
bool ReadFileNamed(const std::wstring& folder, const std::vector<std::wstring>& files, const std::wstring& name,
                   std::vector<unsigned char>& bytes);

// A file written beside its final place and moved there only when all went
// well: readers of the final name never see half a file, and a failure
// leaves nothing behind.
class PendingFile
{
public:
    explicit PendingFile(std::wstring finalPath);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The temporary file, created empty; empty when it could not be made.
    const std::wstring& Path() const { return m_path; }
    // Replaces the final file with the temporary one.
    bool Commit();

private:
    std::wstring m_final;
    std::wstring m_path;
};

} // namespace clientkit
