#pragma once
// The tail block: 8-bit text placed right after the raw data of the
// executable's last section, holding "loginPageURL|customerServiceURL".
// It is found from the section table, so whatever a signing tool appends
// after it does not move it.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/Veneer.h"

namespace Velmora {

// Items of the tail block, counted over its non-empty items.
enum TailBlockItem { kLoginPageItem = 0, kCustomerServiceItem = 1 };

// At most this many bytes of the block are ever read.
constexpr std::size_t kTailBlockMaxBytes = 256;

// Full path of the running executable.
Veneer::CUiString GetModulePath();

// File offset where the last section's raw data ends, computed from a PE
// image's headers (PE32 or PE32+) held in `headers[0..size)`. 0 when the
// headers are not a PE image or reach outside `size`.
DWORD TailBlockOffsetFromHeaders(const unsigned char* headers, std::size_t size);

// The same for the running executable's own headers in memory.
DWORD GetTailBlockOffset();

// The block of the file at `path`, up to its first NUL (all 256 bytes when
// there is none). A file that cannot be opened is reported to the user in a
// message box and gives the empty text.
std::string ReadTailBlock(const wchar_t* path);

// The same with the block's offset given, for files other than the running
// executable. An offset of 0 means there is no block.
std::string ReadTailBlockAt(const wchar_t* path, DWORD offset);

// Splits at every occurrence of `delimiter`, dropping empty items.
std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter);

// Item `index` of a tail block, converted from the ANSI code page. False
// when the block has no '|' or no such item.
bool TailBlockItem(const std::string& block, int index, Veneer::CUiString& item);

// The same for the running executable's own tail block.
bool ReadTailBlockItem(int index, Veneer::CUiString& item);

} // namespace Velmora
