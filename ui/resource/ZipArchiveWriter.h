#pragma once
// Writes the ZIP archives that the archive reader beside it reads: one flat
// level of members, each deflated at the highest level, with one fixed time
// stamp and no extra fields, so that the same members in the same order
// always give the same bytes.
#include "ui/base/UiBase.h"

#include <string>
#include <vector>

namespace Veneer {

struct TZipMember
{
    std::wstring name; // stored in UTF-8 (and flagged so) when it is not ASCII; "\\" is stored as "/"
    std::vector<unsigned char> data;
};

// False, with out emptied, when a member cannot be stored so that the reader
// finds it: an empty name, a name of 256 bytes or more, two names that differ
// in ASCII case only (lookups ignore it, so the second could never be
// found), more than 65535 members or sizes beyond the archive's 32-bit
// fields.
UILIB_API bool WriteZipArchive(const std::vector<TZipMember>& members, std::vector<unsigned char>& out);

} // namespace Veneer
