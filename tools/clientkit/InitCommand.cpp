// init: a publisher folder taken from a built client, so that a publisher
// starts from a working example. Everything is read first; the folder is
// written only when the client has given all of it.
#include "app/TailBlockWriter.h"
#include "tools/clientkit/IconFile.h"
#include "tools/clientkit/KitCommands.h"
#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/clientkit/ResourceModule.h"
#include "tools/clientkit/VersionResource.h"
#include "ui/resource/ResourceReader.h"
#include "ui/resource/ZipArchive.h"

#include <shlobj.h>

#include <algorithm>

namespace clientkit {

namespace {

// Looked up by number in the client's resources: ReadIcon uses the icon group's id, InitFolder the
// other two. A client that stores them under other numbers is refused.
constexpr WORD kSkinArchiveId = 101;
constexpr WORD kIconGroupId = 103;
constexpr WORD kSettingsId = 104;

// One file waiting in memory until the loop at the end of InitFolder writes it, under name
// directly inside the new folder.
struct FolderFile
{
    std::wstring name;
    std::vector<unsigned char> data;
};

// Names the files init writes itself. Case is ignored because Windows file names usually ignore
// it, so a member in capitals would still land on the kit's file.
bool IsKitFile(const std::wstring& name)
{
    for (const wchar_t* kit : {kSettingsFile, kIconFile, kClientFile, kReadmeFile}) {
        if (::lstrcmpiW(name.c_str(), kit) == 0) return true;
    }
    return false;
}

// The archive's members as files of one flat folder: a member in a
// subfolder, or one that would overwrite another file, is refused.
bool ReadArchive(const std::vector<unsigned char>& archive, std::vector<FolderFile>& files, std::wstring& reason)
{
    Veneer::HZIP zip = Veneer::OpenZipFromMemory(archive.data(), static_cast<unsigned>(archive.size()));
    if (!zip) {
        reason = L"its skin archive cannot be read";
        return false;
    }
    // From here a failure sets read and leaves the loop instead of returning, so that CloseZip
    // below runs on every path.
    bool read = true;
    for (int i = 0; read && i < Veneer::GetZipItemCount(zip); ++i) {
        wchar_t name[MAX_PATH] = L"";
        unsigned size = 0;
        if (!Veneer::GetZipItemInfo(zip, i, name, MAX_PATH, &size)) {
            reason = L"member " + std::to_wstring(i + 1) + L" of its skin archive cannot be read";
            read = false;
            break;
        }
        const std::wstring member = name;
        // Earlier members are compared without case too, since two names differing only in case
        // would be written to one file and the second would replace the first.
        const bool clash = IsKitFile(member) || std::any_of(files.begin(), files.end(), [&](const FolderFile& f) {
                               return ::lstrcmpiW(f.name.c_str(), member.c_str()) == 0;
                           });
        // A slash bars subfolders and paths that climb out, and the colon bars drive prefixes such
        // as C:a. One such member refuses the whole archive.
        if (member.empty() || member.find_first_of(L"\\/:") != std::wstring::npos || member == L"." ||
            member == L".." || clash) {
            reason = L"its skin archive holds " + Quoted(member) + L", which is no file of a flat folder";
            read = false;
            break;
        }
        FolderFile file{member, {}};
        // An empty member needs no read and becomes an empty file.
        if (size > 0 && !Veneer::ReadZipMember(zip, member.c_str(), file.data)) {
            reason = L"the member " + Quoted(member) + L" of its skin archive cannot be read";
            read = false;
            break;
        }
        files.push_back(std::move(file));
    }
    Veneer::CloseZip(zip);
    return read;
}

// Rebuilds an .ico file from the client's icon group: each entry gives an image's measures and the
// id under which its data is stored. icon is assigned only when every image was found.
bool ReadIcon(const ResourceModule& client, std::vector<unsigned char>& icon)
{
    std::vector<unsigned char> group;
    std::vector<IconGroupEntry> entries;
    if (!client.Read(RT_GROUP_ICON, MAKEINTRESOURCEW(kIconGroupId), group) || !ReadIconGroup(group, entries)) {
        return false;
    }
    std::vector<IconImage> images;
    for (const IconGroupEntry& entry : entries) {
        IconImage image = entry.image;
        if (!client.Read(RT_ICON, MAKEINTRESOURCEW(entry.id), image.data)) return false;
        images.push_back(std::move(image));
    }
    icon = WriteIconFile(images);
    return true;
}

bool IsEmptyFolder(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(JoinPath(folder, L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return true;
    bool empty = true;
    do {
        const std::wstring name = found.cFileName;
        // A listing normally holds the folder itself and its parent as . and .., which do not
        // count. Anything else, hidden files included, ends the search.
        empty = empty && (name == L"." || name == L"..");
    } while (empty && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return empty;
}

} // namespace

int InitFolder(const std::wstring& folder, const std::wstring& client, Output& out, Output& err)
{
    if (IsFile(folder) || (IsFolder(folder) && !IsEmptyFolder(folder))) {
        err.Line(L"init: " + folder + L" is not empty; init writes a new folder and leaves existing work alone");
        return kFailed;
    }
    std::vector<unsigned char> executable;
    if (!ReadBytes(client, executable)) {
        err.Line(L"init: cannot read the client " + client);
        return kFailed;
    }
    Velmora::ExecutableLayout layout;
    std::wstring reason;
    if (!Velmora::ReadExecutableLayout(executable, layout, reason)) {
        err.Line(L"init: " + client + L" is not a client: " + reason);
        return kFailed;
    }

    std::vector<FolderFile> files;
    {
        // The block ends the module's life before anything is written, while files, declared
        // outside, carries the results on.
        ResourceModule module(client.c_str());
        std::vector<unsigned char> settings;
        std::vector<unsigned char> archive;
        std::vector<unsigned char> icon;
        if (!module.IsOpen() || !module.Read(L"XML", MAKEINTRESOURCEW(kSettingsId), settings) ||
            !module.Read(L"ZIPRES", MAKEINTRESOURCEW(kSkinArchiveId), archive)) {
            err.Line(L"init: " + client + L" is not a client: it has no settings document or skin archive");
            return kFailed;
        }
        if (!ReadIcon(module, icon)) {
            err.Line(L"init: the icon of " + client + L" cannot be read");
            return kFailed;
        }
        // files is still empty here, so the clash test sees archive members alone; the kit's own
        // names are covered by IsKitFile.
        if (!ReadArchive(archive, files, reason)) {
            err.Line(L"init: " + client + L": " + reason);
            return kFailed;
        }
        files.push_back(FolderFile{kSettingsFile, std::move(settings)});
        files.push_back(FolderFile{kIconFile, std::move(icon)});
    }
    // The first piece and the second become the two pages of the client text; a missing one
    // becomes empty text and further ones are ignored.
    const std::vector<std::string> pages = Velmora::SplitText(Velmora::TailBlockText(executable, layout), "|");
    VersionNames names;
    ReadVersionNames(client, names);
    const std::string clientText =
        FormatClientText(pages.size() > 0 ? pages[0] : std::string(), pages.size() > 1 ? pages[1] : std::string(),
                         names.productName, names.description, names.version);
    files.push_back(FolderFile{kClientFile, std::vector<unsigned char>(clientText.begin(), clientText.end())});
    const std::string readme = ReadmeText();
    files.push_back(FolderFile{kReadmeFile, std::vector<unsigned char>(readme.begin(), readme.end())});

    wchar_t full[MAX_PATH] = L"";
    // SHCreateDirectoryExW wants a fully qualified path and makes missing parents too. An existing
    // folder skips the call, which would report it as an error.
    if (!::GetFullPathNameW(folder.c_str(), MAX_PATH, full, nullptr) ||
        (!IsFolder(full) && ::SHCreateDirectoryExW(nullptr, full, nullptr) != ERROR_SUCCESS)) {
        err.Line(L"init: cannot make the folder " + folder);
        return kFailed;
    }
    // The first failed write ends the command. Files already written stay, so the folder has to be
    // emptied before init accepts it again.
    for (const FolderFile& file : files) {
        if (!WriteBytes(JoinPath(folder, file.name), file.data)) {
            err.Line(L"init: cannot write " + JoinPath(folder, file.name));
            return kFailed;
        }
    }
    out.Line(L"init: wrote " + std::to_wstring(files.size()) + L" files from " + client + L" into " + folder +
             L"; change them, then run `clientkit check " + folder + L"`");
    return kDone;
}

} // namespace clientkit
