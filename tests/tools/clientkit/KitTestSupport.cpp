/*
 * Gives the clientkit tests their surroundings: private temporary folders, the kit's command line
 * run inside the test process, and byte-exact reading, writing and editing of files. RunKit
 * catches both output streams in memory, so a test can check exit code and text without starting a
 * process. File errors show up as test failures instead of return values, and the reading helpers
 * carry on after one, so a caller may go on with empty data.
 */
#include "tests/tools/clientkit/KitTestSupport.h"

#include "tools/clientkit/KitCommands.h"
#include "tools/clientkit/KitFiles.h"

#include <gtest/gtest.h>

namespace kittest {

std::wstring ClientPath()
{
    return L"" VELMORA_CLIENT;
}

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH + 1] = L"";
    ::GetTempPathW(MAX_PATH, base);
    static int serial = 0;
    // The process id keeps parallel runs apart and the serial keeps folders of one run apart. The
    // path from GetTempPathW already ends in a backslash.
    m_path = std::wstring(base) + L"clientkit-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(++serial);
    // A folder left over from an earlier process with the same id would make CreateDirectoryW
    // fail.
    RemoveTree(m_path);
    EXPECT_TRUE(::CreateDirectoryW(m_path.c_str(), nullptr)) << "cannot make a temporary folder";
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would recurse into the folder itself or empty its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring full = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                ::DeleteFileW(full.c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(path.c_str());
}

void CopyFolder(const std::wstring& from, const std::wstring& to)
{
    ::CreateDirectoryW(to.c_str(), nullptr);
    for (const std::wstring& name : clientkit::ListFiles(from)) {
        EXPECT_TRUE(::CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE)) << name;
    }
}

std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    return clientkit::ListFiles(folder);
}

KitRun RunKit(const std::vector<std::wstring>& arguments)
{
    clientkit::LineOutput out;
    clientkit::LineOutput err;
    KitRun run;
    run.code = clientkit::RunClientKit(arguments, out, err);
    run.out = out.Text();
    run.err = err.Text();
    return run;
}

std::vector<unsigned char> FileBytes(const std::wstring& path)
{
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(clientkit::ReadBytes(path, bytes)) << "cannot read a test file";
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::vector<unsigned char>& bytes)
{
    EXPECT_TRUE(clientkit::WriteBytes(path, bytes)) << "cannot write a test file";
}

std::string ReadText(const std::wstring& path)
{
    const std::vector<unsigned char> bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::wstring& path, const std::string& text)
{
    WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

void Replace(const std::wstring& path, const std::string& from, const std::string& to)
{
    std::string text = ReadText(path);
    const size_t at = text.find(from);
    // The assertion leaves only this function; the calling test goes on with the file unchanged.
    ASSERT_NE(at, std::string::npos) << "no " << from << " to replace";
    text.replace(at, from.size(), to);
    WriteText(path, text);
}

} // namespace kittest
