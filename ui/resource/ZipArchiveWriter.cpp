/*
 * Builds a complete ZIP archive in a byte vector by appending to it in file order, so the vector's
 * current size is always the offset of whatever comes next. Pack makes one pass that deflates each
 * member and writes its local header, name and data, and keeps a PackedMember for each. A second
 * pass turns those records into the central directory, and the end record closes the archive.
 * WriteZipArchive empties the vector before Pack, whose offsets count from its start, and again if
 * Pack fails.
 */
#include "ui/resource/ZipArchiveWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace Veneer {

namespace {

const uint32_t kLocalHeaderSignature = 0x04034b50;
const uint32_t kCentralHeaderSignature = 0x02014b50;
const uint32_t kEndRecordSignature = 0x06054b50;
const size_t kMaxNameBytes = 255;
const size_t kMaxMembers = 0xFFFF;
// Version 2.0 (deflate), written by a Unix-like system: the external
// attributes then carry the permission bits below.
const uint16_t kVersionNeeded = 20;
const uint16_t kVersionMadeBy = (3 << 8) | 20;
const uint16_t kMethodDeflated = 8;
const uint16_t kUtf8NameFlag = 0x0800;
// 1980-01-01 00:00:00, the first moment a ZIP time stamp can express.
const uint16_t kFixedTime = 0;
// The day is in the low five bits, the month in the next four and the years since 1980 above them,
// so 33 is 1 January 1980.
const uint16_t kFixedDate = (1 << 5) | 1;
// The Unix mode occupies the upper 16 bits of the external attributes.
const uint32_t kRegularFileAttributes = 0644u << 16;

// Low byte first, as ZIP stores its numbers: 0x0800 is written as 00 08.
void Put16(std::vector<unsigned char>& out, uint16_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void Put32(std::vector<unsigned char>& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

// What the directory pass needs to know about a member already written; the deflated bytes are not
// kept, being in the output by then.
struct PackedMember
{
    std::string name;
    uint16_t flags = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t localOffset = 0;
};

// Decides whether a name needs the UTF-8 flag. An ASCII name has the same bytes in UTF-8, so it
// goes without.
bool IsAscii(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// Fails for an empty text and for one with an unpaired surrogate, so such a name is refused rather
// than stored altered.
bool ToUtf8(const std::wstring& text, std::string& out)
{
    const int length = static_cast<int>(text.size());
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    out.assign(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, &out[0], bytes, nullptr, nullptr);
    return true;
}

// Folds the same letters as the reader's lookup, so two names count as equal here exactly when a
// lookup that ignores case could not tell them apart.
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// Raw deflate (no zlib header), as ZIP members hold it.
bool Deflate(const std::vector<unsigned char>& data, std::vector<unsigned char>& out)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateBound gives the largest possible result, which lets a single call with Z_FINISH
    // complete the stream.
    out.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the buffer from the bound to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// Expects out to be empty, since offsets are taken from its size, and may leave a partial archive
// in it when it returns false.
bool Pack(const std::vector<TZipMember>& members, std::vector<unsigned char>& out)
{
    const uint64_t kMax32 = std::numeric_limits<uint32_t>::max();
    if (members.size() > kMaxMembers) return false;
    std::vector<PackedMember> packed;
    for (const TZipMember& member : members) {
        PackedMember entry;
        std::wstring name = member.name;
        // Replaced before the comparison with earlier names, so "a\b" and "a/b" count as the same
        // member.
        std::replace(name.begin(), name.end(), L'\\', L'/');
        if (name.empty() || !ToUtf8(name, entry.name) || entry.name.size() > kMaxNameBytes) return false;
        for (const PackedMember& earlier : packed) {
            if (SameIgnoringAsciiCase(earlier.name, entry.name)) return false;
        }
        if (!IsAscii(name)) entry.flags = kUtf8NameFlag;
        // Must precede the casts below and in Deflate, which would otherwise cut a larger size to
        // 32 bits.
        if (member.data.size() > kMax32 || out.size() > kMax32) return false;

        std::vector<unsigned char> deflated;
        if (!Deflate(member.data, deflated) || deflated.size() > kMax32) return false;
        // An empty member may have a null data pointer; crc32 then returns its initial value,
        // which is also the CRC of no bytes.
        entry.crc = static_cast<uint32_t>(
            crc32(crc32(0L, Z_NULL, 0), member.data.data(), static_cast<uInt>(member.data.size())));
        entry.size = static_cast<uint32_t>(member.data.size());
        entry.compressedSize = static_cast<uint32_t>(deflated.size());
        // Taken before the header is appended, as it must point at the header. If the first member
        // has a 9-byte name and 100 deflated bytes, the second starts at 30 + 9 + 100 = 139.
        entry.localOffset = static_cast<uint32_t>(out.size());

        // CRC and sizes are already known here, so they go straight into the header and no data
        // descriptor has to follow the data.
        Put32(out, kLocalHeaderSignature);
        Put16(out, kVersionNeeded);
        Put16(out, entry.flags);
        Put16(out, kMethodDeflated);
        Put16(out, kFixedTime);
        Put16(out, kFixedDate);
        Put32(out, entry.crc);
        Put32(out, entry.compressedSize);
        Put32(out, entry.size);
        Put16(out, static_cast<uint16_t>(entry.name.size()));
        Put16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), deflated.begin(), deflated.end());
        packed.push_back(std::move(entry));
    }

    const size_t directoryOffset = out.size();
    for (const PackedMember& entry : packed) {
        Put32(out, kCentralHeaderSignature);
        Put16(out, kVersionMadeBy);
        Put16(out, kVersionNeeded);
        Put16(out, entry.flags);
        Put16(out, kMethodDeflated);
        Put16(out, kFixedTime);
        Put16(out, kFixedDate);
        Put32(out, entry.crc);
        Put32(out, entry.compressedSize);
        Put32(out, entry.size);
        Put16(out, static_cast<uint16_t>(entry.name.size()));
        Put16(out, 0); // extra field
        Put16(out, 0); // comment
        Put16(out, 0); // disk
        Put16(out, 0); // internal attributes
        Put32(out, kRegularFileAttributes);
        Put32(out, entry.localOffset);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
    }
    const size_t directorySize = out.size() - directoryOffset;
    // Checking the total covers both the directory's offset and its size, since neither can exceed
    // it.
    if (out.size() > kMax32) return false;

    Put32(out, kEndRecordSignature);
    // Both disk numbers are 0, and the member count appears twice, for this disk and for the whole
    // archive; the reader insists that the two agree.
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint16_t>(packed.size()));
    Put16(out, static_cast<uint16_t>(packed.size()));
    Put32(out, static_cast<uint32_t>(directorySize));
    Put32(out, static_cast<uint32_t>(directoryOffset));
    // With no comment the record ends at the archive's last byte, where FindEndRecord looks first.
    Put16(out, 0);
    return true;
}

} // namespace

bool WriteZipArchive(const std::vector<TZipMember>& members, std::vector<unsigned char>& out)
{
    out.clear();
    bool written = false;
    // The vectors grow throughout Pack, so running out of memory is turned into a plain failure
    // here.
    try {
        written = Pack(members, out);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written) out.clear();
    return written;
}

} // namespace Veneer
