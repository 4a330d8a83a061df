#pragma once
// check: everything in a publisher folder, read the way the client will
// read it, with every problem found on the way.
#include "app/ClientSettings.h"
#include "tools/clientkit/IconFile.h"
#include "tools/clientkit/Problems.h"

#include <string>
#include <vector>

namespace clientkit {

// What build and preview take from a checked folder. Parts that could not be
// read stay empty.
struct FolderContents
{
    std::vector<unsigned char> settingsDocument;
    Velmora::ClientSettings settings; // as the client reads the document
    // The skin archive's members, in the order they are packed: the
    // documents, then every picture in the order the documents first name it.
    std::vector<std::wstring> archiveMembers;
    std::vector<IconImage> icon;
    std::string loginPage;
    std::string servicePage;
    std::wstring productName;
    std::wstring description;
    std::wstring version;
};

// The skin archive of a checked folder: its members, read from the folder,
// packed in their order. False when a member cannot be read or packed.
bool PackSkinArchive(const std::wstring& folder, const FolderContents& contents, std::vector<unsigned char>& archive);

// Checks the folder and reads what build and preview need. True when no
// error was found (warnings allowed).
bool CheckFolder(const std::wstring& folder, Problems& problems, FolderContents& contents);

} // namespace clientkit
