/*
 * Finds text stored behind the last section of an executable and splits it at '|'. The path runs
 * from the module's headers in memory to a file offset, from there to at most kTailBlockMaxBytes
 * of the file on disk, and then to one item converted to a wide string. An offset of 0 means "no
 * block" throughout, and failures end as empty text or false.
 */
#include "app/TailBlock.h"

#include <cstdint>
#include <cstring>

namespace Velmora {

namespace {

constexpr std::size_t kNtHeadersOffsetField = 60;
constexpr std::size_t kFileHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;

std::uint32_t ReadU32(const unsigned char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint16_t ReadU16(const unsigned char* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Bytes of the running module's headers that are mapped and readable.
std::size_t MappedHeaderSize(const void* base)
{
    MEMORY_BASIC_INFORMATION info{};
    // A size of 0 makes the header parser give up before it reads a byte.
    if (::VirtualQuery(base, &info, sizeof info) == 0) return 0;
    return info.RegionSize - (static_cast<const char*>(base) - static_cast<const char*>(info.BaseAddress));
}

} // namespace

Veneer::CUiString GetModulePath()
{
    wchar_t path[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return Veneer::CUiString(path);
}

DWORD TailBlockOffsetFromHeaders(const unsigned char* headers, std::size_t size)
{
    if (headers == nullptr || size < kNtHeadersOffsetField + 4) return 0;
    if (headers[0] != 'M' || headers[1] != 'Z') return 0;
    const std::size_t nt = ReadU32(headers + kNtHeadersOffsetField);
    const std::size_t fileHeader = nt + 4;
    // Subtracting from size only after nt is known to lie within it keeps a huge nt from wrapping
    // round and passing.
    if (nt > size || size - nt < 4 + kFileHeaderSize) return 0;
    if (std::memcmp(headers + nt, "PE\0\0", 4) != 0) return 0;

    const std::size_t sections = ReadU16(headers + fileHeader + 2);
    const std::size_t optionalHeaderSize = ReadU16(headers + fileHeader + 16);
    if (sections == 0) return 0;
    // The optional header's size differs between PE32 and PE32+, so the
    // section table is located from the size the file header records.
    const std::size_t table = fileHeader + kFileHeaderSize + optionalHeaderSize;
    const std::size_t last = table + (sections - 1) * kSectionHeaderSize;
    if (last > size || size - last < kSectionHeaderSize) return 0;

    // Raw data offset plus raw data size, added in 64 bits so that an overflow shows: 0xFFFFFE00 +
    // 0x400 gives 0x100000200, which is refused instead of becoming 0x200.
    const std::uint64_t end = std::uint64_t(ReadU32(headers + last + 20)) + ReadU32(headers + last + 16);
    return end > 0xFFFFFFFFu ? 0 : static_cast<DWORD>(end);
}

DWORD GetTailBlockOffset()
{
    const auto* image = reinterpret_cast<const unsigned char*>(::GetModuleHandleW(nullptr));
    return TailBlockOffsetFromHeaders(image, MappedHeaderSize(image));
}

std::string ReadTailBlock(const wchar_t* path)
{
    // The offset comes from the running module whatever path names, so path has to be a file with
    // that same section layout.
    return ReadTailBlockAt(path, GetTailBlockOffset());
}

std::string ReadTailBlockAt(const wchar_t* path, DWORD offset)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Veneer::CUiString text(L"资源文件不存在，打开错误");
        text += path;
        ::MessageBoxW(nullptr, text, L"提示", MB_OK);
        return std::string();
    }
    char block[kTailBlockMaxBytes] = {};
    DWORD read = 0;
    // Without a section table there is no block; never take the headers for one.
    LARGE_INTEGER position;
    position.QuadPart = offset;
    if (offset != 0 && ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) {
        ::ReadFile(file, block, sizeof block, &read, nullptr);
    }
    ::CloseHandle(file);
    // The buffer starts zeroed, so a skipped or failed read gives the empty text; the bound covers
    // a block that fills the buffer without a NUL.
    return std::string(block, strnlen(block, sizeof block));
}

std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> items;
    if (delimiter.empty()) return items;
    std::size_t start = 0;
    for (std::size_t p = text.find(delimiter); p != std::string::npos; p = text.find(delimiter, p + 1)) {
        // An item is kept only when it has length. For "a||b" the first '|' stores "a" and sets
        // start to 2, the second is found at 2 and stores nothing, and the rest from 3 gives "b".
        if (p != start) items.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    if (start < text.size()) items.push_back(text.substr(start));
    return items;
}

bool TailBlockItem(const std::string& block, int index, Veneer::CUiString& item)
{
    // SplitText would return a text without '|' as item 0, so it is turned away first.
    if (block.find('|') == std::string::npos) return false;
    const std::vector<std::string> items = SplitText(block, "|");
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return false;

    // Items hold no NUL (the block ends at the first one), so the string's
    // own ANSI conversion takes each of them whole.
    item = items[static_cast<std::size_t>(index)].c_str();
    return true;
}

bool ReadTailBlockItem(int index, Veneer::CUiString& item)
{
    return TailBlockItem(ReadTailBlock(GetModulePath()), index, item);
}

} // namespace Velmora
