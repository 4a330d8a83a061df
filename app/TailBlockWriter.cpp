/*
 * Checks and builds the text of a tail block, and works out from the bytes of a PE file where that
 * block belongs. ReadExecutableLayout has to succeed before its layout is used: TailBlockText and
 * SectionsOnly take the offsets from it and do not check the headers again. SectionsOnly returns a
 * copy that ends exactly where a block starts. Refusals come back as false with a reason in words.
 */
#include "app/TailBlockWriter.h"

#include <algorithm>
#include <cstring>

namespace Velmora {

namespace {

constexpr std::size_t kNtHeadersOffsetField = 0x3C;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
// Where the data directories begin in the two optional header forms.
constexpr std::size_t kPe32Directories = 96;
constexpr std::size_t kPe32PlusDirectories = 112;
constexpr std::size_t kSecurityDirectory = 4;

std::uint32_t Read32(const std::vector<unsigned char>& file, std::size_t at)
{
    // Copied bytewise because header fields may sit at unaligned offsets in the buffer. The caller
    // has to make sure that four bytes exist at that offset.
    std::uint32_t value;
    std::memcpy(&value, file.data() + at, sizeof value);
    return value;
}

std::uint16_t Read16(const std::vector<unsigned char>& file, std::size_t at)
{
    std::uint16_t value;
    std::memcpy(&value, file.data() + at, sizeof value);
    return value;
}

void Write32(std::vector<unsigned char>& file, std::size_t at, std::uint32_t value)
{
    std::memcpy(file.data() + at, &value, sizeof value);
}

const wchar_t* ItemName(int index)
{
    return index == kLoginPageItem ? L"the login page" : L"the customer-service page";
}

} // namespace

TailItemFault CheckTailBlockItem(const std::string& item, std::size_t& at)
{
    at = 0;
    if (item.empty()) return TailItemFault::Empty;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(item[i]);
        at = i;
        // '|' is itself printable ASCII, so the range test below would let it through.
        if (c == '|') return TailItemFault::Separator;
        if (c < 0x21 || c > 0x7E) return TailItemFault::Unprintable;
    }
    // The loop leaves the last index in at; an item without a fault reports 0.
    at = 0;
    return TailItemFault::None;
}

bool MakeTailBlock(const std::string& loginPage, const std::string& servicePage, std::string& block,
                   std::wstring& reason)
{
    // The order matches the item numbers that ItemName and the reader of the block use.
    const std::string* items[] = {&loginPage, &servicePage};
    for (int index = 0; index < 2; ++index) {
        std::size_t at = 0;
        switch (CheckTailBlockItem(*items[index], at)) {
        case TailItemFault::None:
            continue;
        case TailItemFault::Empty:
            reason = std::wstring(ItemName(index)) + L" is empty";
            return false;
        case TailItemFault::Separator:
            reason = std::wstring(ItemName(index)) + L" holds '|', the separator of the block";
            return false;
        case TailItemFault::Unprintable:
            reason = std::wstring(ItemName(index)) + L" holds a byte that is not printable ASCII at position " +
                     std::to_wstring(at + 1) + L" (percent-encode it)";
            return false;
        }
    }
    block = loginPage + "|" + servicePage;
    // Pages of 200 and 55 bytes make 256 with the separator, one more than fits beside the NUL. On
    // this failure block already holds the refused text.
    if (block.size() > kTailBlockMaxText) {
        reason = L"the two pages take " + std::to_wstring(block.size()) +
                 L" bytes with their separator; the block holds " + std::to_wstring(kTailBlockMaxText);
        return false;
    }
    // At least one NUL is added at any length: a text of 40 bytes grows to 64, one of 64 bytes to
    // 65.
    block.resize(std::max(block.size() + 1, kTailBlockPaddedSize), '\0');
    return true;
}

bool ReadExecutableLayout(const std::vector<unsigned char>& file, ExecutableLayout& layout, std::wstring& reason)
{
    layout = ExecutableLayout();
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') {
        reason = L"not an executable (no MZ header)";
        return false;
    }
    const std::size_t nt = Read32(file, kNtHeadersOffsetField);
    // The signature and the whole file header must fit behind nt. This also makes the later
    // subtraction of the optional header's offset from the file size unable to wrap.
    if (nt > file.size() || file.size() - nt < 4 + kFileHeaderSize || std::memcmp(&file[nt], "PE\0\0", 4) != 0) {
        reason = L"not a PE executable (no PE signature)";
        return false;
    }
    layout.fileHeader = nt + 4;
    const std::size_t sections = Read16(file, layout.fileHeader + 2);
    layout.symbolPointer = Read32(file, layout.fileHeader + 8);
    const std::size_t optionalSize = Read16(file, layout.fileHeader + 16);
    const std::size_t optional = layout.fileHeader + kFileHeaderSize;
    if (optionalSize < 2 || file.size() - optional < optionalSize) {
        reason = L"the optional header is cut short";
        return false;
    }
    const std::uint16_t magic = Read16(file, optional);
    if (magic != kPe32Magic && magic != kPe32PlusMagic) {
        reason = L"unknown optional header kind";
        return false;
    }
    layout.pe32Plus = magic == kPe32PlusMagic;
    const std::size_t directories = layout.pe32Plus ? kPe32PlusDirectories : kPe32Directories;
    const std::size_t entry = optional + directories + 8 * kSecurityDirectory;
    // The number of directories is stored in the four bytes just before the first one. Entry 4
    // exists only when that number is at least 5 and its eight bytes lie inside the optional
    // header; otherwise certificateEntry stays 0.
    if (directories <= optionalSize && Read32(file, optional + directories - 4) > kSecurityDirectory &&
        entry + 8 <= optional + optionalSize) {
        layout.certificateEntry = entry;
        layout.certificateSize = Read32(file, entry + 4);
    }

    const std::size_t table = optional + optionalSize;
    if (sections == 0 || file.size() - table < sections * kSectionHeaderSize) {
        reason = sections == 0 ? L"the executable has no sections" : L"the section table is cut short";
        return false;
    }
    std::size_t furthest = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t header = table + i * kSectionHeaderSize;
        const std::uint64_t size = Read32(file, header + 16);
        // A section without raw data counts as ending at 0, whatever its offset field says. The
        // sum is 64-bit, so an oversized section fails the test below instead of wrapping to a
        // small offset.
        const std::uint64_t end = size != 0 ? Read32(file, header + 20) + size : 0;
        if (end > file.size()) {
            reason = L"the file is shorter than its sections";
            return false;
        }
        furthest = std::max(furthest, static_cast<std::size_t>(end));
        // Holds the end for the latest header, not the largest end. With ends 0x800 and then
        // 0x600, last is 0x600 and furthest 0x800, and the file is refused; a final section
        // without raw data leaves 0 and is refused too.
        last = static_cast<std::size_t>(end);
    }
    // The client looks for the block after the last section header's data:
    // anything else there would be cut off with the old block.
    if (last == 0 || last < furthest) {
        reason = L"the last section header does not name the last section data";
        return false;
    }
    layout.sectionsEnd = last;
    return true;
}

std::string TailBlockText(const std::vector<unsigned char>& file, const ExecutableLayout& layout)
{
    // Clamped so that a layout reaching past the file yields no text instead of a read out of
    // bounds.
    const std::size_t start = std::min(layout.sectionsEnd, file.size());
    const std::size_t available = std::min(file.size() - start, kTailBlockMaxBytes);
    const char* text = reinterpret_cast<const char*>(file.data() + start);
    return std::string(text, strnlen(text, available));
}

std::vector<unsigned char> SectionsOnly(const std::vector<unsigned char>& file, const ExecutableLayout& layout)
{
    std::vector<unsigned char> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(layout.sectionsEnd));
    // An offset at or past the cut points at bytes that are gone, so the symbol table's offset and
    // count are both cleared. A table below the cut is kept.
    if (layout.symbolPointer >= layout.sectionsEnd) {
        Write32(out, layout.fileHeader + 8, 0);
        Write32(out, layout.fileHeader + 12, 0);
    }
    // Unlike the other data directories, this one holds a file offset and not a virtual address,
    // so it can be compared with the cut directly.
    if (layout.certificateEntry != 0 && Read32(out, layout.certificateEntry) >= layout.sectionsEnd) {
        Write32(out, layout.certificateEntry, 0);
        Write32(out, layout.certificateEntry + 4, 0);
    }
    return out;
}

} // namespace Velmora
