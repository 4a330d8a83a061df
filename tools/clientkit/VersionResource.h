#pragma once
// The executable's version information (the resource Explorer shows in a
// file's properties): written from the folder's names, read back for init.
#include <string>
#include <vector>

namespace clientkit {

struct VersionNames
{
    std::wstring productName;
    std::wstring description;
    std::wstring version; // "a.b.c.d"; fewer parts read as 0
};

// A VS_VERSIONINFO resource in US English, Unicode: ProductName,
// FileDescription (the product name when empty), FileVersion and
// ProductVersion (1.0.0.0 when empty).
std::vector<unsigned char> MakeVersionResource(const VersionNames& names);

// The names in the version information of the executable at path; false
// when it has none.
bool ReadVersionNames(const std::wstring& path, VersionNames& names);

} // namespace clientkit
