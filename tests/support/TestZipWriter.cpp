/*
 * Writes a ZIP archive into a byte vector in one forward pass: local headers with their data, then
 * the central directory, then the end record. Pack prepares payload, CRC and flags once per
 * member, and both headers of that member draw on the result. Offsets are noted just before the
 * corresponding part is written, and the Get and Put methods use them to read or overwrite fields
 * afterwards.
 */
#include "tests/support/TestZipWriter.h"

#include <zlib.h>

#include <stdexcept>

namespace ziptest {

namespace {

std::string RawDeflate(const std::string& data)
{
    z_stream stream{};
    // Negative window bits ask zlib for a raw stream without its own header and checksum, which is
    // the form ZIP stores.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // A buffer of deflateBound's size lets a single Z_FINISH call complete the stream; it is cut
    // to the real length below.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Releases zlib's state before the result is checked, so the throw does not leak it.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

class Writer
{
public:
    explicit Writer(std::vector<unsigned char>& out)
        : m_out(out)
    {}
    // Low byte first, as ZIP requires. Bits above 16 are dropped.
    void U16(uint32_t v)
    {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Text(const std::string& s) { m_out.insert(m_out.end(), s.begin(), s.end()); }

private:
    void U8(uint32_t v) { m_out.push_back(static_cast<unsigned char>(v & 0xFF)); }
    std::vector<unsigned char>& m_out;
};

struct Packed
{
    std::string payload;
    uint32_t crc;
    uint16_t flags;
};

Packed Pack(const Member& member)
{
    Packed packed;
    // Any method other than kDeflated stores the data unchanged, while the headers still carry the
    // method the test asked for.
    packed.payload = member.method == kDeflated ? RawDeflate(member.data) : member.data;
    // The CRC covers the uncompressed data, whichever method is used.
    packed.crc = crc32(0L, reinterpret_cast<const Bytef*>(member.data.data()), static_cast<uInt>(member.data.size()));
    // Bit 3 tells a reader that CRC and sizes follow the data.
    packed.flags = member.descriptor ? 0x0008 : 0;
    return packed;
}

} // namespace

uint16_t Archive::Get16(size_t at) const
{
    // Bytes 50 4B read as 0x4B50. An offset past the end makes at() throw std::out_of_range.
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

uint32_t Archive::Get32(size_t at) const
{
    return Get16(at) | (static_cast<uint32_t>(Get16(at + 2)) << 16);
}

// Overwrites in place, so the archive keeps its length and the recorded offsets stay valid.
void Archive::Put16(size_t at, uint16_t value)
{
    bytes.at(at) = static_cast<unsigned char>(value & 0xFF);
    bytes.at(at + 1) = static_cast<unsigned char>(value >> 8);
}

void Archive::Put32(size_t at, uint32_t value)
{
    Put16(at, static_cast<uint16_t>(value & 0xFFFF));
    Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

Archive WriteZip(const std::vector<Member>& members, const std::string& comment)
{
    Archive archive;
    Writer out(archive.bytes);
    std::vector<Packed> packed;
    for (const Member& member : members) {
        packed.push_back(Pack(member));
        const Packed& p = packed.back();
        archive.local.push_back(archive.bytes.size());
        // Comes out as the bytes 50 4B 03 04, "PK" followed by the record kind.
        out.U32(0x04034b50);
        out.U16(20);
        out.U16(p.flags);
        out.U16(member.method);
        out.U32(0); // time and date
        out.U32(member.descriptor ? 0 : p.crc);
        out.U32(member.descriptor ? 0 : static_cast<uint32_t>(p.payload.size()));
        out.U32(member.descriptor ? 0 : static_cast<uint32_t>(member.data.size()));
        out.U16(static_cast<uint32_t>(member.name.size()));
        out.U16(0);
        out.Text(member.name);
        // The fixed part of a local header is 30 bytes, so a first member named "a" has its data
        // at offset 31.
        archive.data.push_back(archive.bytes.size());
        out.Text(p.payload);
        if (member.descriptor) {
            out.U32(0x08074b50);
            out.U32(p.crc);
            out.U32(static_cast<uint32_t>(p.payload.size()));
            out.U32(static_cast<uint32_t>(member.data.size()));
        }
    }
    const size_t directory = archive.bytes.size();
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        archive.central.push_back(archive.bytes.size());
        out.U32(0x02014b50);
        out.U16(20);
        out.U16(20);
        out.U16(packed[i].flags);
        out.U16(member.method);
        out.U32(0);
        // The central header holds the real CRC and sizes even when the local header has zeros
        // because of a descriptor.
        out.U32(packed[i].crc);
        out.U32(static_cast<uint32_t>(packed[i].payload.size()));
        out.U32(static_cast<uint32_t>(member.data.size()));
        out.U16(static_cast<uint32_t>(member.name.size()));
        out.U16(0); // extra
        out.U16(0); // comment
        out.U16(0); // disk
        out.U16(0); // internal attributes
        out.U32(0); // external attributes
        out.U32(static_cast<uint32_t>(archive.local[i]));
        out.Text(member.name);
    }
    // One stored member "a" with 3 data bytes and no descriptor puts the directory at 34, its
    // 47-byte header ends at 81, and the 22-byte end record brings the file to 103 bytes.
    archive.end = archive.bytes.size();
    out.U32(0x06054b50);
    out.U16(0);
    out.U16(0);
    // The count appears twice: entries on this disk and entries overall. There are no ZIP64
    // records, so counts must fit 16 bits and offsets 32.
    out.U16(static_cast<uint32_t>(members.size()));
    out.U16(static_cast<uint32_t>(members.size()));
    out.U32(static_cast<uint32_t>(archive.end - directory));
    out.U32(static_cast<uint32_t>(directory));
    out.U16(static_cast<uint32_t>(comment.size()));
    out.Text(comment);
    return archive;
}

} // namespace ziptest
