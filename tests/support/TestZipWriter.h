#pragma once
// A small ZIP writer for tests that need archives to take apart: it records
// where every header lies so that a test can corrupt exactly one field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ziptest {

const uint16_t kStored = 0;
const uint16_t kDeflated = 8;

// Field offsets inside the three record kinds.
namespace LocalField {
const size_t kSignature = 0, kFlags = 6, kMethod = 8, kCrc = 14, kCompressed = 18, kUncompressed = 22, kNameLength = 26,
             kExtraLength = 28;
}
namespace CentralField {
const size_t kSignature = 0, kFlags = 8, kMethod = 10, kCrc = 16, kCompressed = 20, kUncompressed = 24,
             kNameLength = 28, kExtraLength = 30, kCommentLength = 32, kDiskStart = 34, kLocalOffset = 42;
}
namespace EndField {
const size_t kDisk = 4, kDirectoryDisk = 6, kEntriesHere = 8, kEntries = 10, kDirectorySize = 12, kDirectoryOffset = 16,
             kCommentLength = 20;
}

struct Member
{
    std::string name;
    std::string data;
    uint16_t method = kDeflated;
    bool descriptor = false; // sizes and CRC after the data, zero in the local header
};

struct Archive
{
    std::vector<unsigned char> bytes;
    std::vector<size_t> local;   // offset of each member's local header
    std::vector<size_t> data;    // offset of each member's data
    std::vector<size_t> central; // offset of each member's central header
    size_t end = 0;              // offset of the end record

    uint16_t Get16(size_t at) const;
    uint32_t Get32(size_t at) const;
    void Put16(size_t at, uint16_t value);
    void Put32(size_t at, uint32_t value);
};

Archive WriteZip(const std::vector<Member>& members, const std::string& comment = std::string());

} // namespace ziptest
