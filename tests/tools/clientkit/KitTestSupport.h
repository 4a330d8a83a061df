#pragma once
// What the clientkit tests share: folders of their own under the temporary
// folder, in-process runs of the kit's commands, and small file edits a
// publisher would make.
#include <windows.h>

#include <string>
#include <vector>

namespace kittest {

// The client the tests make folders and other clients from.
std::wstring ClientPath();

// A fresh folder under the temporary folder, removed with everything in it
// when the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

void RemoveTree(const std::wstring& path);
// Copies the plain files of one folder into another, which is made.
void CopyFolder(const std::wstring& from, const std::wstring& to);
std::vector<std::wstring> FilesIn(const std::wstring& folder);

struct KitRun
{
    int code = -1;
    std::wstring out;
    std::wstring err;
    std::wstring All() const { return out + err; }
};

// One clientkit command line, run in this process.
KitRun RunKit(const std::vector<std::wstring>& arguments);

std::string ReadText(const std::wstring& path);
void WriteText(const std::wstring& path, const std::string& text);
std::vector<unsigned char> FileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::vector<unsigned char>& bytes);
// Replaces the one occurrence of from; fails the test when there is none.
void Replace(const std::wstring& path, const std::string& from, const std::string& to);

} // namespace kittest
