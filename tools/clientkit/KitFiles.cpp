/*
 * Moves whole files between disk and memory, answers questions about paths, and converts text
 * between UTF-8 and UTF-16. Failures come back as false or an empty value without a message, so
 * reporting them is left to the caller. ReadFileNamed uses FindIgnoringCase to get the spelling
 * found in the folder before ReadBytes opens the file. PendingFile is used in steps: construct it,
 * fill the temporary file, then call Commit to move it into place.
 */
#include "tools/clientkit/KitFiles.h"

#include <algorithm>
#include <cwctype>

namespace clientkit {

namespace {

// Folds A to Z alone, whatever the locale: K becomes k, while an accented capital stays as it is.
wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

} // namespace

std::wstring FromUtf8(const std::string& text)
{
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    // The first call only measures, the second fills. The length passed leaves out the terminator,
    // so none ends up in the result.
    const int chars = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, &out[0], chars);
    return out;
}

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], bytes, nullptr, nullptr);
    return out;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty()) return name;
    const wchar_t last = folder.back();
    return folder + ((last == L'\\' || last == L'/') ? L"" : L"\\") + name;
}

bool ReadBytes(const std::wstring& path, std::vector<unsigned char>& out)
{
    out.clear();
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // The limit keeps the size within the DWORD that ReadFile takes.
    bool read = ::GetFileSizeEx(file, &size) && size.QuadPart < 0x7FFFFFFF;
    if (read) {
        out.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        read = out.empty() ||
               (::ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) && got == out.size());
    }
    ::CloseHandle(file);
    // A short read counts as failure, and the caller never sees part of a file.
    if (!read) out.clear();
    return read;
}

bool WriteBytes(const std::wstring& path, const std::vector<unsigned char>& data)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        data.empty() ||
        (::WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) && written == data.size());
    // CloseHandle comes first so that the handle is closed even when the write failed.
    return ::CloseHandle(file) && ok;
}

bool WriteBytes(const std::wstring& path, const std::string& data)
{
    return WriteBytes(path, std::vector<unsigned char>(data.begin(), data.end()));
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> ListFiles(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(JoinPath(folder, L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    // The order in which Windows lists files depends on the file system; sorting makes it the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

std::wstring LowerCase(const std::wstring& text)
{
    std::wstring lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
    return lower;
}

std::wstring FindIgnoringCase(const std::vector<std::wstring>& names, const std::wstring& name)
{
    for (const std::wstring& candidate : names) {
        // The size test must come first, because std::equal reads as many characters of name as
        // candidate has.
        if (candidate.size() == name.size() &&
            std::equal(candidate.begin(), candidate.end(), name.begin(),
                       [](wchar_t a, wchar_t b) { return FoldAscii(a) == FoldAscii(b); })) {
            return candidate;
        }
    }
    return std::wstring();
}

bool ReadFileNamed(const std::wstring& folder, const std::vector<std::wstring>& files, const std::wstring& name,
                   std::vector<unsigned char>& bytes)
{
    const std::wstring file = FindIgnoringCase(files, name);
    return !file.empty() && ReadBytes(JoinPath(folder, file), bytes);
}

PendingFile::PendingFile(std::wstring finalPath)
    : m_final(std::move(finalPath))
{
    wchar_t path[MAX_PATH + 1] = L"";
    // With 0 as the number, Windows picks an unused name and creates the file. It lies in the
    // final file's folder because the move in Commit, as called, does not work across volumes.
    if (::GetTempFileNameW(FolderOf(m_final).c_str(), L"ck", 0, path) != 0) m_path = path;
}

PendingFile::~PendingFile()
{
    if (!m_path.empty()) ::DeleteFileW(m_path.c_str());
}

bool PendingFile::Commit()
{
    if (m_path.empty()) return false;
    if (!::MoveFileExW(m_path.c_str(), m_final.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    // Clearing the path tells the destructor that nothing is left to delete; after a failed move
    // it stays set and the temporary file is removed.
    m_path.clear();
    return true;
}

} // namespace clientkit
