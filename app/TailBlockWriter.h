#pragma once
// Writing the tail block into an executable file: what a block may hold,
// where it goes (the end of the last section's raw data, in PE32 and PE32+
// files alike) and the file with exactly one block there.
#include "app/TailBlock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

// The client reads kTailBlockMaxBytes and needs a NUL among them.
constexpr std::size_t kTailBlockMaxText = kTailBlockMaxBytes - 1;
// Shorter blocks are padded with NULs to this size, the size of the block
// the client has always shipped with.
constexpr std::size_t kTailBlockPaddedSize = 64;

enum class TailItemFault {
    None,
    Empty,      // the splitter drops empty items: the other would move into its place
    Separator,  // '|' would split the item in two
    Unprintable // anything but printable ASCII without blanks (percent-encode it)
};

// What keeps item from being one item of the block; at is the offending
// byte's offset for Separator and Unprintable.
TailItemFault CheckTailBlockItem(const std::string& item, std::size_t& at);

// The block "loginPage|servicePage" with its NUL padding. False, with the
// reason, when an item has a fault or the text is longer than
// kTailBlockMaxText.
bool MakeTailBlock(const std::string& loginPage, const std::string& servicePage, std::string& block,
                   std::wstring& reason);

// What a PE file's headers say about the place of its tail block.
struct ExecutableLayout
{
    bool pe32Plus = false;
    std::size_t fileHeader = 0;        // offset of the COFF file header
    std::size_t sectionsEnd = 0;       // where the last section's raw data ends: the block's place
    std::uint32_t symbolPointer = 0;   // the COFF symbol table's offset, 0 for none
    std::size_t certificateEntry = 0;  // offset of the security directory entry, 0 when there is none
    std::uint32_t certificateSize = 0; // size of the certificate table: not 0 in a signed file
};

// False, with the reason, when the bytes are not a PE file whose last
// section header names the last raw data of all sections, inside the file.
bool ReadExecutableLayout(const std::vector<unsigned char>& file, ExecutableLayout& layout, std::wstring& reason);

// The block's text as the client reads it: up to the first NUL among at
// most kTailBlockMaxBytes.
std::string TailBlockText(const std::vector<unsigned char>& file, const ExecutableLayout& layout);

// The file up to the end of its sections: an old block and anything after
// it (a symbol table, a certificate table) are cut off, and the headers no
// longer name what was cut.
std::vector<unsigned char> SectionsOnly(const std::vector<unsigned char>& file, const ExecutableLayout& layout);

} // namespace Velmora
