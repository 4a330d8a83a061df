/*
 * Parses the central directory of a ZIP archive held in memory, finds members by name and hands
 * out their bytes piece by piece, inflating through zlib and comparing the CRC-32 at the end.
 * ReadDirectory runs once on opening: it fills m_entries and decides which entries are readable,
 * and a handle is returned only if it succeeds. Later reads depend on that decision, because
 * Produce and Inflate use offsets and sizes that CheckReadable has already compared with the
 * block. One member can be open at a time; its position, running CRC and zlib stream live in the
 * archive object, so Unzip resumes where the last call stopped.
 */
#include "ui/resource/ZipArchive.h"

#include "ui/resource/ResourceReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace Veneer {

namespace {

// Read32 takes the low byte first, so 0x04034b50 matches the bytes 50 4B 03 04 in the block.
const uint32_t kLocalHeaderSignature = 0x04034b50;
const uint32_t kCentralHeaderSignature = 0x02014b50;
const uint32_t kEndRecordSignature = 0x06054b50;
// Sizes of the fixed parts only; names, extra fields and comments of variable length follow them.
const size_t kLocalHeaderSize = 30;
const size_t kCentralHeaderSize = 46;
const size_t kEndRecordSize = 22;
// The comment length is a 16-bit field, which bounds how far back FindEndRecord has to search.
const size_t kMaxCommentSize = 0xFFFF;
// Limits lookups only: an entry with a longer name is still kept, counted and reported by Info.
const size_t kMaxNameBytes = 255;

const uint16_t kMethodStored = 0;
const uint16_t kMethodDeflated = 8;
// Encrypted, compressed patch data and strong encryption: none can be read here.
const uint16_t kUnreadableFlags = 0x0001 | 0x0020 | 0x0040;
const uint16_t kUtf8NameFlag = 0x0800;
const uint32_t kZip64Marker32 = 0xFFFFFFFF;
const uint16_t kZip64Marker16 = 0xFFFF;
// Deflate cannot expand data by more than this factor (a 258-byte match in
// two bits), so a larger stated size is a lie that must not drive an allocation.
const uint64_t kMaxDeflateRatio = 1032;

// Assembling single bytes works at any alignment. The caller must have checked that both bytes lie
// inside the block.
uint16_t Read16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Read32(const unsigned char* p)
{
    // The casts come before the shifts because a promoted int would reach its sign bit when p[3]
    // is 0x80 or more.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// One central directory record. The last two fields are not copied from it but set by
// CheckReadable, and dataOffset has a meaning only while readable is true.
struct ZipEntry
{
    std::string name;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t localOffset = 0;
    uint16_t diskStart = 0;
    size_t dataOffset = 0;
    bool readable = false;
};

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Comparing the lengths first lets the loop index both strings with one counter.
bool SameName(const std::string& stored, const std::string& wanted, bool ignoreCase)
{
    if (stored.size() != wanted.size()) return false;
    if (!ignoreCase) return stored == wanted;
    for (size_t i = 0; i < stored.size(); ++i) {
        if (FoldAscii(stored[i]) != FoldAscii(wanted[i])) return false;
    }
    return true;
}

// Empty result when the name has no exact representation in the code page.
std::string ToCodePage(const std::wstring& name, UINT codePage)
{
    // A system whose ANSI code page is UTF-8 takes UTF-8's conversion rules.
    if (codePage == CP_ACP && GetACP() == CP_UTF8) codePage = CP_UTF8;
    // For UTF-8, WideCharToMultiByte must get a null used-default pointer, and a malformed name
    // makes the call itself fail. For other code pages an unmappable character is reported through
    // usedDefault, and best-fit mapping is turned off so that a look-alike character cannot stand
    // in for it.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = utf8 ? nullptr : &usedDefault;
    const int length = static_cast<int>(name.size());
    // The call without a buffer only measures, and also finds out whether the conversion is exact.
    const int bytes = WideCharToMultiByte(codePage, flags, name.data(), length, nullptr, 0, nullptr, usedDefaultOut);
    if (bytes <= 0 || usedDefault) return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, flags, name.data(), length, &out[0], bytes, nullptr, nullptr);
    return out;
}

} // namespace

// m_data points either at the caller's block or into m_block, depending on the constructor.
// Copying is deleted because a copy would keep pointing into the other object's m_block and both
// would end the same zlib stream.
class CZipArchive
{
public:
    CZipArchive(const unsigned char* data, size_t size)
        : m_data(data),
          m_size(size)
    {}
    // Members are initialised in declaration order, so m_block must stay declared before m_data
    // and m_size, which are taken from it after the move.
    explicit CZipArchive(std::vector<unsigned char>&& block)
        : m_block(std::move(block)),
          m_data(m_block.data()),
          m_size(m_block.size())
    {}
    ~CZipArchive() { CloseMember(); }
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    bool ReadDirectory();
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Info(int index, wchar_t* name, unsigned nameChars, unsigned* uncompressedSize) const;
    bool Find(const wchar_t* name, bool ignoreCase, int* index, unsigned* uncompressedSize);
    ZipResult Unzip(int index, unsigned char* buffer, unsigned size);

private:
    bool FindEndRecord(size_t* endPos) const;
    bool ReadCentralEntry(size_t* pos, size_t end, ZipEntry* entry) const;
    void CheckReadable(ZipEntry* entry, size_t directoryOffset) const;
    void RejectOverlaps();

    bool OpenMember(int index);
    void CloseMember();
    bool Produce(unsigned char* buffer, uint32_t count);
    bool Inflate(unsigned char* buffer, uint32_t count);
    bool InflateEnded();

    std::vector<unsigned char> m_block; // the file's bytes when opened from a file
    const unsigned char* m_data;
    size_t m_size;
    std::vector<ZipEntry> m_entries;

    // The member open for reading, if any.
    int m_current = -1;
    // Bytes of the open member handed out so far. It never exceeds the stated uncompressed size,
    // so the subtraction in Unzip cannot wrap.
    uint32_t m_produced = 0;
    uint32_t m_crc = 0;
    // True only between a successful inflateInit2 and the matching inflateEnd.
    bool m_streamOpen = false;
    bool m_streamEnded = false;
    z_stream m_stream{};
};

bool CZipArchive::FindEndRecord(size_t* endPos) const
{
    // Without this test the subtraction below would wrap for a block shorter than the record.
    if (m_size < kEndRecordSize) return false;
    const size_t last = m_size - kEndRecordSize;
    // A block of 100000 bytes gives last = 99978 and first = 34443; one of 100 bytes gives 78 and
    // 0.
    const size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    // The index starts one past last and is lowered before the body runs, so the body sees last
    // down to first inclusive, even when first is 0 and the type is unsigned.
    for (size_t pos = last + 1; pos-- > first;) {
        const unsigned char* p = m_data + pos;
        // The record and its comment must end exactly at the end of the block. Signature bytes
        // that happen to lie inside a comment are passed over unless the length behind them fits
        // as well.
        if (Read32(p) == kEndRecordSignature && pos + kEndRecordSize + Read16(p + 20) == m_size) {
            *endPos = pos;
            return true;
        }
    }
    return false;
}

// Appends to m_entries and may leave it partly filled on failure, so it is called once on a new
// object, which OpenArchive deletes if this returns false.
bool CZipArchive::ReadDirectory()
{
    size_t endPos = 0;
    if (!FindEndRecord(&endPos)) return false;
    const unsigned char* end = m_data + endPos;
    const uint16_t disk = Read16(end + 4);
    const uint16_t directoryDisk = Read16(end + 6);
    const uint16_t entriesHere = Read16(end + 8);
    const uint16_t entryCount = Read16(end + 10);
    const uint32_t directorySize = Read32(end + 12);
    const uint32_t directoryOffset = Read32(end + 16);
    // Spanned and Zip64 archives are not supported.
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount) return false;
    if (entryCount == kZip64Marker16 || directorySize == kZip64Marker32 || directoryOffset == kZip64Marker32) {
        return false;
    }
    // The sum is made in 64 bits: in 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass.
    if (static_cast<uint64_t>(directoryOffset) + directorySize > endPos) return false;

    const size_t directoryEnd = static_cast<size_t>(directoryOffset) + directorySize;
    size_t pos = directoryOffset;
    for (unsigned i = 0; i < entryCount; ++i) {
        ZipEntry entry;
        if (!ReadCentralEntry(&pos, directoryEnd, &entry)) return false;
        // An unreadable member does not fail the archive. It is stored all the same, so that
        // indexes keep following the directory order.
        CheckReadable(&entry, directoryOffset);
        m_entries.push_back(std::move(entry));
    }
    // The records must fill the stated directory size exactly, with nothing left over.
    if (pos != directoryEnd) return false;
    // Has to wait until the list is complete: it compares all entries and holds pointers into
    // m_entries, which a later push_back could invalidate.
    RejectOverlaps();
    return true;
}

// Expects *pos <= end, so that end - *pos cannot wrap, and moves *pos to the next record only on
// success.
bool CZipArchive::ReadCentralEntry(size_t* pos, size_t end, ZipEntry* entry) const
{
    if (end - *pos < kCentralHeaderSize) return false;
    const unsigned char* p = m_data + *pos;
    if (Read32(p) != kCentralHeaderSignature) return false;
    const size_t nameLength = Read16(p + 28);
    // A 9-byte name without extra field or comment gives 46 + 9 = 55 bytes.
    const size_t recordSize = kCentralHeaderSize + nameLength + Read16(p + 30) + Read16(p + 32);
    if (end - *pos < recordSize) return false;
    entry->flags = Read16(p + 8);
    entry->method = Read16(p + 10);
    entry->crc = Read32(p + 16);
    entry->compressedSize = Read32(p + 20);
    entry->uncompressedSize = Read32(p + 24);
    entry->diskStart = Read16(p + 34);
    entry->localOffset = Read32(p + 42);
    // The name is kept as raw bytes. Find encodes the wanted name to match it, and Info decodes it
    // for display.
    entry->name.assign(reinterpret_cast<const char*>(p + kCentralHeaderSize), nameLength);
    *pos += recordSize;
    return true;
}

// A member is readable only when everything needed to inflate it lies inside
// the block, before the central directory, and its stated sizes are possible.
void CZipArchive::CheckReadable(ZipEntry* entry, size_t directoryOffset) const
{
    entry->readable = false;
    if (entry->flags & kUnreadableFlags) return;
    if (entry->diskStart != 0) return;
    if (entry->compressedSize == kZip64Marker32 || entry->uncompressedSize == kZip64Marker32 ||
        entry->localOffset == kZip64Marker32) {
        return;
    }
    if (entry->method == kMethodStored) {
        // Produce copies by the uncompressed size while the range check below uses the compressed
        // size, so the two must be equal.
        if (entry->compressedSize != entry->uncompressedSize) return;
    } else if (entry->method == kMethodDeflated) {
        // Ten compressed bytes may state at most 10320 bytes of output, and none may state only
        // zero. The constant is 64 bits wide, so the product cannot overflow.
        if (entry->uncompressedSize > kMaxDeflateRatio * entry->compressedSize) return;
    } else {
        return;
    }
    // The first test keeps the subtraction in the second from wrapping. Together they put the
    // whole fixed local header before the directory, so it can be read below.
    if (directoryOffset < kLocalHeaderSize || entry->localOffset > directoryOffset - kLocalHeaderSize) {
        return;
    }
    const unsigned char* local = m_data + entry->localOffset;
    if (Read32(local) != kLocalHeaderSignature) return;
    // The lengths come from the local header because its extra field may differ in length from the
    // central one. With offset 0, a 9-byte name and no extra field, the data starts at 39.
    const uint64_t dataOffset =
        static_cast<uint64_t>(entry->localOffset) + kLocalHeaderSize + Read16(local + 26) + Read16(local + 28);
    if (dataOffset + entry->compressedSize > directoryOffset) return;
    entry->dataOffset = static_cast<size_t>(dataOffset);
    entry->readable = true;
}

// Members sharing bytes (one local header named twice, or data running into
// the next member) are the stuff of decompression bombs: neither is readable.
void CZipArchive::RejectOverlaps()
{
    std::vector<ZipEntry*> byOffset;
    for (ZipEntry& entry : m_entries) {
        if (entry.readable) byOffset.push_back(&entry);
    }
    // Pointers are sorted rather than the entries, whose positions are the indexes callers use.
    std::sort(byOffset.begin(), byOffset.end(),
              [](const ZipEntry* a, const ZipEntry* b) { return a->localOffset < b->localOffset; });
    for (size_t i = 1; i < byOffset.size(); ++i) {
        ZipEntry* previous = byOffset[i - 1];
        ZipEntry* next = byOffset[i];
        // Comparing neighbours is enough: a member that runs past a later one also runs past the
        // one directly after it and is rejected there, so no two members left readable overlap.
        // Data ending exactly where the next header starts is allowed.
        if (previous->dataOffset + previous->compressedSize > next->localOffset) {
            previous->readable = false;
            next->readable = false;
        }
    }
}

bool CZipArchive::Find(const wchar_t* name, bool ignoreCase, int* index, unsigned* uncompressedSize)
{
    // Done before the arguments are checked, so a failed lookup also ends a pending read and the
    // next Unzip starts at the member's first byte.
    CloseMember();
    // A first limit in UTF-16 units; the encoded key is measured again below. 200 letters of two
    // UTF-8 bytes each pass here but make a key of 400 bytes.
    if (!name || !*name || wcslen(name) > kMaxNameBytes) return false;
    std::wstring wanted(name);
    std::replace(wanted.begin(), wanted.end(), L'\\', L'/');
    // Both encodings are prepared up front, since one archive may mix flagged and unflagged names.
    const std::string ansi = ToCodePage(wanted, CP_ACP);
    const std::string utf8 = ToCodePage(wanted, CP_UTF8);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const ZipEntry& entry = m_entries[i];
        // Writers flag names they stored as UTF-8; the rest are in the ANSI code page.
        const std::string& key = (entry.flags & kUtf8NameFlag) ? utf8 : ansi;
        // An empty key means the name cannot be expressed in this entry's encoding; entries in the
        // other encoding can still match.
        if (key.empty() || key.size() > kMaxNameBytes) continue;
        if (!SameName(entry.name, key, ignoreCase)) continue;
        if (!entry.readable) return false;
        if (index) *index = static_cast<int>(i);
        if (uncompressedSize) *uncompressedSize = entry.uncompressedSize;
        return true;
    }
    return false;
}

// Leaves the open member alone, so it may be called between two reads of a member without losing
// the position.
bool CZipArchive::Info(int index, wchar_t* name, unsigned nameChars, unsigned* uncompressedSize) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) return false;
    const ZipEntry& entry = m_entries[static_cast<size_t>(index)];
    if (!entry.readable) return false;
    if (name && nameChars > 0) {
        const UINT codePage = (entry.flags & kUtf8NameFlag) ? CP_UTF8 : CP_ACP;
        const int length = static_cast<int>(entry.name.size());
        const int chars = MultiByteToWideChar(codePage, 0, entry.name.data(), length, nullptr, 0);
        // A name that is empty or cannot be converted yields an empty text, not a failure.
        std::wstring decoded(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
        if (chars > 0) MultiByteToWideChar(codePage, 0, entry.name.data(), length, &decoded[0], chars);
        // One place is kept for the terminator: with nameChars 5, "a/b.png" comes out as "a/b.".
        const size_t copied = std::min<size_t>(decoded.size(), nameChars - 1);
        std::copy(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(copied), name);
        name[copied] = L'\0';
    }
    if (uncompressedSize) *uncompressedSize = entry.uncompressedSize;
    return true;
}

// The index must be valid and the previous member closed, as Unzip ensures; otherwise the older
// zlib stream would be overwritten without being ended.
bool CZipArchive::OpenMember(int index)
{
    const ZipEntry& entry = m_entries[static_cast<size_t>(index)];
    if (!entry.readable) return false;
    if (entry.method == kMethodDeflated) {
        m_stream = z_stream{};
        // Negative window bits select raw deflate, because ZIP members carry no zlib header.
        if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK) return false;
        m_streamOpen = true;
        m_streamEnded = false;
        // All the input is supplied at once, so the inflate loops never refill it. The cast is
        // there only for zlib's non-const pointer type.
        m_stream.next_in = const_cast<Bytef*>(m_data + entry.dataOffset);
        m_stream.avail_in = entry.compressedSize;
    }
    m_current = index;
    m_produced = 0;
    m_crc = crc32(0L, Z_NULL, 0);
    return true;
}

// Does nothing harmful when no member is open, so every failure path and the destructor can call
// it. Resetting m_current makes the next Unzip start over.
void CZipArchive::CloseMember()
{
    if (m_streamOpen) inflateEnd(&m_stream);
    m_streamOpen = false;
    m_current = -1;
}

// The next count bytes of the current member.
bool CZipArchive::Produce(unsigned char* buffer, uint32_t count)
{
    const ZipEntry& entry = m_entries[static_cast<size_t>(m_current)];
    if (entry.method == kMethodDeflated) return Inflate(buffer, count);
    // Unzip limits count to what is left of the member, which keeps the copy inside the range
    // CheckReadable approved.
    memcpy(buffer, m_data + entry.dataOffset + m_produced, count);
    return true;
}

// Succeeds only if exactly count bytes were written; a count of zero succeeds without calling
// zlib.
bool CZipArchive::Inflate(unsigned char* buffer, uint32_t count)
{
    m_stream.next_out = buffer;
    m_stream.avail_out = count;
    while (m_stream.avail_out > 0) {
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            m_streamEnded = true;
            // A stream that ends early is damaged, unless its last byte just filled the buffer.
            return m_stream.avail_out == 0;
        }
        // Truncated input ends here too: with no input left zlib reports Z_BUF_ERROR, so the loop
        // cannot spin.
        if (result != Z_OK) return false;
    }
    return true;
}

// All stated bytes have been produced; the member is whole only if the
// stream ends here and does not hold more than its stated size.
bool CZipArchive::InflateEnded()
{
    // The output can be full before zlib has read the end-of-stream code, so inflate is offered
    // one spare byte. If that byte gets written, the stream holds more than its stated size.
    unsigned char extra = 0;
    while (!m_streamEnded) {
        m_stream.next_out = &extra;
        m_stream.avail_out = 1;
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (m_stream.avail_out == 0) return false;
        if (result == Z_STREAM_END) {
            m_streamEnded = true;
        } else if (result != Z_OK) {
            return false;
        }
    }
    return true;
}

ZipResult CZipArchive::Unzip(int index, unsigned char* buffer, unsigned size)
{
    const bool validIndex = index >= 0 && static_cast<size_t>(index) < m_entries.size();
    if (!validIndex || (!buffer && size > 0)) {
        CloseMember();
        return ZR_FAILED;
    }
    if (index != m_current) {
        CloseMember();
        if (!OpenMember(index)) return ZR_FAILED;
    }
    const ZipEntry& entry = m_entries[static_cast<size_t>(index)];
    // A member of 10000 bytes read with a 4096-byte buffer gives 4096, 4096 and then 1808 bytes.
    const uint32_t count = std::min<uint32_t>(size, entry.uncompressedSize - m_produced);
    if (!Produce(buffer, count)) {
        CloseMember();
        return ZR_FAILED;
    }
    m_produced += count;
    // Skipped for zero bytes because buffer may then be null, and crc32 answers a null buffer with
    // its initial value, which would discard the running CRC.
    if (count > 0) m_crc = crc32(m_crc, buffer, count);
    // A size of 0 also returns ZR_MORE while bytes remain, without moving on.
    if (m_produced < entry.uncompressedSize) return ZR_MORE;
    // Completeness and CRC can be judged only here, so pieces returned earlier with ZR_MORE are
    // unverified until the last call returns ZR_OK.
    const bool whole = entry.method == kMethodStored || InflateEnded();
    const bool intact = whole && m_crc == entry.crc;
    CloseMember();
    return intact ? ZR_OK : ZR_FAILED;
}

namespace {

// Takes ownership of the archive: it either becomes the handle or is deleted here. Running out of
// memory while reading the directory counts as an unreadable archive.
HZIP OpenArchive(CZipArchive* archive)
{
    if (!archive) return nullptr;
    bool read = false;
    try {
        read = archive->ReadDirectory();
    } catch (const std::bad_alloc&) {
        read = false;
    }
    if (read) return archive;
    delete archive;
    return nullptr;
}

} // namespace

HZIP OpenZipFromFile(const wchar_t* path)
{
    std::vector<unsigned char> block;
    if (!path || !ReadWholeFile(path, block)) return nullptr;
    // The bytes move into the archive, so the handle owns them and no block has to be kept by the
    // caller.
    return OpenArchive(new (std::nothrow) CZipArchive(std::move(block)));
}

HZIP OpenZipFromMemory(const void* data, unsigned size)
{
    if (!data || size == 0) return nullptr;
    return OpenArchive(new (std::nothrow) CZipArchive(static_cast<const unsigned char*>(data), size));
}

bool FindZipItem(HZIP zip, const wchar_t* name, bool ignoreCase, int* index, unsigned* uncompressedSize)
{
    return zip && zip->Find(name, ignoreCase, index, uncompressedSize);
}

int GetZipItemCount(HZIP zip)
{
    return zip ? zip->Count() : 0;
}

bool GetZipItemInfo(HZIP zip, int index, wchar_t* name, unsigned nameChars, unsigned* uncompressedSize)
{
    return zip && zip->Info(index, name, nameChars, uncompressedSize);
}

ZipResult UnzipItem(HZIP zip, int index, void* buffer, unsigned size)
{
    if (!zip) return ZR_FAILED;
    return zip->Unzip(index, static_cast<unsigned char*>(buffer), size);
}

void CloseZip(HZIP zip)
{
    delete zip;
}

} // namespace Veneer
