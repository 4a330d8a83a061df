// The archive reader against damaged and hostile archives: every result must
// be a clean failure, and no byte outside the block or the caller's buffer
// may be touched (both end at a no-access page).
#include "ui/resource/ZipArchive.h"

#include "tests/support/GuardedBuffer.h"
#include "tests/support/TestZipWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Veneer;
using ziptest::Archive;
namespace L = ziptest::LocalField;
namespace C = ziptest::CentralField;
namespace E = ziptest::EndField;

namespace {

// The same size gives the same text each time, so the expected content can be built again after
// the archive was damaged. The repeating rows make sure deflate has something to shorten.
std::string Compressible(size_t size)
{
    std::string text;
    // The loop runs past the wanted size by part of a row, and the resize cuts it to the exact
    // length.
    for (size_t i = 0; text.size() < size; ++i) text += "row " + std::to_string(i % 97) + " of text; ";
    text.resize(size);
    return text;
}

// The position here is the member number everywhere: in BaseContent, in the cases and in the
// archive's local, central and data offsets.
const std::vector<std::string> kNames = {"a.txt", "b.txt", "c.txt"};

std::string BaseContent(int member)
{
    return member == 0 ? "stored text of a" : Compressible(member == 1 ? 4000 : 1000);
}

// a.txt stored, b.txt deflated, c.txt deflated with a data descriptor.
Archive BaseArchive()
{
    return ziptest::WriteZip({{kNames[0], BaseContent(0), ziptest::kStored},
                              {kNames[1], BaseContent(1), ziptest::kDeflated},
                              {kNames[2], BaseContent(2), ziptest::kDeflated, true}});
}

// Names the first step at which the reader must refuse the member, or kReads if it must not refuse
// at all.
enum Outcome { kOpenFails, kNotFound, kUnzipFails, kReads };

// One kind of damage to a fresh base archive and the step that must notice it.
struct HostileCase
{
    const char* what;
    // The cases use lambdas without captures, which convert to plain function pointers, so no case
    // can carry state over to another.
    void (*corrupt)(Archive&);
    int member; // which member the outcome is about
    Outcome outcome;
};

// Each case changes as little as it can, and fields that are checked against each other change
// together, so that the named damage is what the reader meets. The offsets come from the writer
// and refer to the archive before damage.
const HostileCase kCases[] = {
    // The archive as a whole.
    {"end record missing", [](Archive& z) { z.bytes.resize(z.end); }, 0, kOpenFails},
    {"truncated by one byte", [](Archive& z) { z.bytes.pop_back(); }, 0, kOpenFails},
    {"truncated inside member data", [](Archive& z) { z.bytes.resize(z.data[1] + 10); }, 0, kOpenFails},
    {"bytes after the end record", [](Archive& z) { z.bytes.push_back(0); }, 0, kOpenFails},
    {"comment length beyond the block", [](Archive& z) { z.Put16(z.end + E::kCommentLength, 5); }, 0, kOpenFails},
    {"directory offset beyond the block",
     [](Archive& z) { z.Put32(z.end + E::kDirectoryOffset, static_cast<uint32_t>(z.bytes.size() + 100)); }, 0,
     kOpenFails},
    {"directory size runs into the end record",
     [](Archive& z) { z.Put32(z.end + E::kDirectorySize, z.Get32(z.end + E::kDirectorySize) + 1); }, 0, kOpenFails},
    {"directory offset and size wrap around",
     [](Archive& z) {
         // In 32 bits 0xFFFFFF00 + 0x200 is 0x100, which looks like an end well inside the block;
         // only a check that cannot overflow sees the damage.
         z.Put32(z.end + E::kDirectoryOffset, 0xFFFFFF00u);
         z.Put32(z.end + E::kDirectorySize, 0x200u);
     },
     0, kOpenFails},
    {"entry count larger than the directory",
     [](Archive& z) {
         // The archive has three entries. Both counts are raised, since otherwise their
         // disagreement would be the damage, which is a case of its own.
         z.Put16(z.end + E::kEntries, 4);
         z.Put16(z.end + E::kEntriesHere, 4);
     },
     0, kOpenFails},
    {"entry count smaller than the directory",
     [](Archive& z) {
         // Here the directory holds one entry more than the counts admit, so bytes are left over
         // after the second.
         z.Put16(z.end + E::kEntries, 2);
         z.Put16(z.end + E::kEntriesHere, 2);
     },
     0, kOpenFails},
    {"entry counts disagree", [](Archive& z) { z.Put16(z.end + E::kEntriesHere, 2); }, 0, kOpenFails},
    {"spanned archive", [](Archive& z) { z.Put16(z.end + E::kDisk, 1); }, 0, kOpenFails},
    {"Zip64 entry count",
     [](Archive& z) {
         // All bits set in a count means that the real value is in a Zip64 record, and this
         // archive has none.
         z.Put16(z.end + E::kEntries, 0xFFFF);
         z.Put16(z.end + E::kEntriesHere, 0xFFFF);
     },
     0, kOpenFails},
    {"Zip64 directory offset", [](Archive& z) { z.Put32(z.end + E::kDirectoryOffset, 0xFFFFFFFFu); }, 0, kOpenFails},
    {"central signature wrong", [](Archive& z) { z.Put32(z.central[1], 0x12345678u); }, 0, kOpenFails},
    {"central name runs past the directory", [](Archive& z) { z.Put16(z.central[2] + C::kNameLength, 0xFFFF); }, 0,
     kOpenFails},
    {"central comment runs past the directory", [](Archive& z) { z.Put16(z.central[2] + C::kCommentLength, 100); }, 0,
     kOpenFails},

    // One member that cannot be read is never found; the others still are.
    {"local offset beyond the block", [](Archive& z) { z.Put32(z.central[0] + C::kLocalOffset, 0x7FFFFFFFu); }, 0,
     kNotFound},
    {"local offset inside the directory",
     [](Archive& z) { z.Put32(z.central[0] + C::kLocalOffset, static_cast<uint32_t>(z.central[0])); }, 0, kNotFound},
    {"local signature wrong", [](Archive& z) { z.Put32(z.local[0] + L::kSignature, 0); }, 0, kNotFound},
    {"local name length runs past the block", [](Archive& z) { z.Put16(z.local[1] + L::kNameLength, 0xFFFF); }, 1,
     kNotFound},
    {"local extra pushes the data into the directory", [](Archive& z) { z.Put16(z.local[2] + L::kExtraLength, 0x100); },
     2, kNotFound},
    {"compressed size beyond the block", [](Archive& z) { z.Put32(z.central[1] + C::kCompressed, 0x7FFFFFFFu); }, 1,
     kNotFound},
    {"member claims 4 GiB", [](Archive& z) { z.Put32(z.central[1] + C::kUncompressed, 0xFFFFFFFFu); }, 1, kNotFound},
    {"member claims more than deflate can expand to",
     [](Archive& z) { z.Put32(z.central[1] + C::kUncompressed, 0xF0000000u); }, 1, kNotFound},
    {"stored sizes disagree",
     [](Archive& z) { z.Put32(z.central[0] + C::kUncompressed, z.Get32(z.central[0] + C::kCompressed) + 1); }, 0,
     kNotFound},
    {"stored member larger than the block",
     [](Archive& z) {
         // Both sizes are set alike so that the stored member stays consistent with itself and
         // only its extent, 256 MiB, is wrong.
         z.Put32(z.central[0] + C::kCompressed, 0x10000000u);
         z.Put32(z.central[0] + C::kUncompressed, 0x10000000u);
     },
     0, kNotFound},
    {"unknown method", [](Archive& z) { z.Put16(z.central[1] + C::kMethod, 14); }, 1, kNotFound},
    {"encrypted", [](Archive& z) { z.Put16(z.central[1] + C::kFlags, 0x0001); }, 1, kNotFound},
    {"strongly encrypted", [](Archive& z) { z.Put16(z.central[2] + C::kFlags, 0x0049); }, 2, kNotFound},
    {"Zip64 local offset", [](Archive& z) { z.Put32(z.central[0] + C::kLocalOffset, 0xFFFFFFFFu); }, 0, kNotFound},
    {"member on another disk", [](Archive& z) { z.Put16(z.central[1] + C::kDiskStart, 1); }, 1, kNotFound},
    {"two entries share one local header",
     [](Archive& z) { z.Put32(z.central[1] + C::kLocalOffset, static_cast<uint32_t>(z.local[0])); }, 0, kNotFound},
    {"member data runs into the next member",
     [](Archive& z) {
         // The stored text has 16 bytes, so 26 are claimed and the last ten lie in the local
         // header of b.txt. The outcome is checked for that second member, whose space is taken.
         z.Put32(z.central[0] + C::kCompressed, z.Get32(z.central[0] + C::kCompressed) + 10);
         z.Put32(z.central[0] + C::kUncompressed, z.Get32(z.central[0] + C::kUncompressed) + 10);
     },
     1, kNotFound},

    // Found, but its data does not hold what the directory promises.
    {"wrong CRC, stored", [](Archive& z) { z.Put32(z.central[0] + C::kCrc, z.Get32(z.central[0] + C::kCrc) ^ 1); }, 0,
     kUnzipFails},
    {"wrong CRC, deflated", [](Archive& z) { z.Put32(z.central[1] + C::kCrc, z.Get32(z.central[1] + C::kCrc) ^ 1); }, 1,
     kUnzipFails},
    {"wrong CRC, descriptor", [](Archive& z) { z.Put32(z.central[2] + C::kCrc, z.Get32(z.central[2] + C::kCrc) ^ 1); },
     2, kUnzipFails},
    {"stored data damaged", [](Archive& z) { z.bytes[z.data[0] + 3] ^= 0x20; }, 0, kUnzipFails},
    {"deflate stream damaged",
     [](Archive& z) {
         // Ten bytes near the start of the stream are changed while its length stays the same, so
         // the headers still agree and only reading can find the damage.
         for (size_t i = 2; i < 12; ++i) z.bytes[z.data[1] + i] ^= 0xA5;
     },
     1, kUnzipFails},
    {"uncompressed size smaller than the data",
     [](Archive& z) { z.Put32(z.central[1] + C::kUncompressed, z.Get32(z.central[1] + C::kUncompressed) - 10); }, 1,
     kUnzipFails},
    {"uncompressed size one byte smaller than the data",
     [](Archive& z) { z.Put32(z.central[2] + C::kUncompressed, z.Get32(z.central[2] + C::kUncompressed) - 1); }, 2,
     kUnzipFails},
    {"uncompressed size larger than the data",
     [](Archive& z) { z.Put32(z.central[1] + C::kUncompressed, z.Get32(z.central[1] + C::kUncompressed) + 10); }, 1,
     kUnzipFails},
    {"compressed size cuts the stream short",
     [](Archive& z) { z.Put32(z.central[1] + C::kCompressed, z.Get32(z.central[1] + C::kCompressed) - 20); }, 1,
     kUnzipFails},

    // Only the central directory counts for sizes and CRC.
    {"local sizes and CRC zeroed",
     [](Archive& z) {
         // Zeros here are what writers leave when sizes follow in a descriptor, so they must not
         // be taken for the member's real values.
         z.Put32(z.local[1] + L::kCrc, 0);
         z.Put32(z.local[1] + L::kCompressed, 0);
         z.Put32(z.local[1] + L::kUncompressed, 0);
     },
     1, kReads},
    {"local sizes are Zip64 markers",
     [](Archive& z) {
         // These markers would send a reader that trusted the local header looking for Zip64
         // sizes; the directory already has the true ones.
         z.Put32(z.local[1] + L::kCompressed, 0xFFFFFFFFu);
         z.Put32(z.local[1] + L::kUncompressed, 0xFFFFFFFFu);
     },
     1, kReads},
    {"local method differs", [](Archive& z) { z.Put16(z.local[1] + L::kMethod, 99); }, 1, kReads},
};

using HostileArchiveTest = ::testing::TestWithParam<HostileCase>;

// Goes through open, find and unzip in turn and stops at the step the case names, so each earlier
// step must succeed for the test to pass.
TEST_P(HostileArchiveTest, FailsCleanly)
{
    const HostileCase& c = GetParam();
    Archive archive = BaseArchive();
    c.corrupt(archive);
    // The block is made after the damage and has the damaged size, so for shortened or lengthened
    // archives too the no-access page follows the last byte.
    testsupport::GuardedBuffer block(archive.bytes.size());
    HZIP zip = OpenZipFromMemory(block.Place(archive.bytes.data(), archive.bytes.size()),
                                 static_cast<unsigned>(archive.bytes.size()));
    if (c.outcome == kOpenFails) {
        EXPECT_EQ(zip, nullptr);
        // Normally null at this point; if the archive opened after all, the handle is still
        // released.
        CloseZip(zip);
        return;
    }
    ASSERT_NE(zip, nullptr);
    // Widening byte by byte is enough because the names are ASCII.
    const std::wstring name(kNames[c.member].begin(), kNames[c.member].end());
    int index = -1;
    unsigned size = 0;
    const bool found = FindZipItem(zip, name.c_str(), true, &index, &size);
    EXPECT_EQ(found, c.outcome != kNotFound);
    if (found) {
        // The buffer takes its size from the archive's claim, so a claim of 4 GiB has to be
        // refused by the lookup before it gets here.
        testsupport::GuardedBuffer out(size);
        unsigned char* buffer = out.Tail(size);
        const ZipResult result = UnzipItem(zip, index, buffer, size);
        // ZR_MORE is not accepted either. When the directory claims one byte less than the stream
        // holds, the buffer is full with data left over, and the answer must still be ZR_FAILED.
        EXPECT_EQ(result, c.outcome == kReads ? ZR_OK : ZR_FAILED);
        if (c.outcome == kReads) {
            EXPECT_EQ(std::string(buffer, buffer + size), BaseContent(c.member));
        }
    }
    CloseZip(zip);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileArchiveTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 // Test names allow no spaces or commas, so "wrong CRC, stored"
                                 // becomes "wrongCRCstored"; descriptions must still differ after
                                 // this. The cast is needed because isalnum is undefined for
                                 // negative values.
                                 if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// Damage confined to the entry of b.txt must not cost its neighbours: c.txt, which comes after it,
// is still found and read in full.
TEST(HostileArchive, OtherMembersStayReadableBesideAnUnreadableOne)
{
    Archive archive = BaseArchive();
    archive.Put16(archive.central[1] + C::kMethod, 14);
    HZIP zip = OpenZipFromMemory(archive.bytes.data(), static_cast<unsigned>(archive.bytes.size()));
    ASSERT_NE(zip, nullptr);
    int index = -1;
    unsigned size = 0;
    ASSERT_TRUE(FindZipItem(zip, L"c.txt", true, &index, &size));
    std::vector<unsigned char> content(size);
    EXPECT_EQ(UnzipItem(zip, index, content.data(), size), ZR_OK);
    EXPECT_EQ(std::string(content.begin(), content.end()), BaseContent(2));
    // Index 1 is b.txt by its place in the directory. The name lookup would hide it, so the index
    // is given directly to show that reading refuses it as well.
    EXPECT_EQ(UnzipItem(zip, 1, content.data(), size), ZR_FAILED);
    CloseZip(zip);
}

// Random damage to valid archives: whatever the bytes, every operation must
// return one of its results without touching memory it was not given.
class Mutator
{
public:
    // All choices come from this one generator, so the seed settles the whole sequence of damaged
    // archives.
    explicit Mutator(uint32_t seed)
        : m_random(seed)
    {}

    // Works on a copy, so the bases stay intact through all rounds.
    std::vector<unsigned char> Mutate(const Archive& archive)
    {
        Archive copy = archive;
        const int count = Between(1, 3);
        // A cut can leave no bytes at all. The loop then stops, because Position needs a size
        // above zero.
        for (int i = 0; i < count && !copy.bytes.empty(); ++i) MutateOnce(copy);
        return copy.bytes;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    // The size must not be zero, or size - 1 would wrap to the largest value and the position
    // would lie outside the bytes.
    size_t Position(size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(m_random); }

    // Values at the edges of what a field can hold or the reader compares with: the largest signed
    // and unsigned numbers, and the block's own size and the one just below it. A random value is
    // drawn on each call, even when another one is returned.
    uint32_t Interesting(size_t size)
    {
        const uint32_t values[] = {
            0,
            1,
            0x7F,
            0xFF,
            0xFFFF,
            0x7FFFFFFF,
            0x80000000u,
            0xFFFFFFFFu,
            static_cast<uint32_t>(size),
            static_cast<uint32_t>(size - 1),
            m_random(),
        };
        return values[Position(sizeof(values) / sizeof(values[0]))];
    }

    // A header field, where damage reaches furthest into the reader.
    size_t FieldPosition(const Archive& z)
    {
        std::vector<size_t> fields;
        // The offsets are those of the undamaged archive. After bytes have been erased they may
        // point at other data, which is merely another kind of damage.
        for (size_t at : z.local) {
            for (size_t f : {L::kSignature, L::kFlags, L::kMethod, L::kCrc, L::kCompressed, L::kUncompressed,
                             L::kNameLength, L::kExtraLength}) {
                fields.push_back(at + f);
            }
        }
        for (size_t at : z.central) {
            for (size_t f : {C::kSignature, C::kFlags, C::kMethod, C::kCrc, C::kCompressed, C::kUncompressed,
                             C::kNameLength, C::kExtraLength, C::kCommentLength, C::kDiskStart, C::kLocalOffset}) {
                fields.push_back(at + f);
            }
        }
        for (size_t f : {E::kDisk, E::kDirectoryDisk, E::kEntriesHere, E::kEntries, E::kDirectorySize,
                         E::kDirectoryOffset, E::kCommentLength}) {
            fields.push_back(z.end + f);
        }
        return fields[Position(fields.size())];
    }

    // Needs at least one byte, which the loop in Mutate makes sure of. It never makes the archive
    // longer, and the fixed block in the fuzz test relies on that.
    void MutateOnce(Archive& z)
    {
        const size_t size = z.bytes.size();
        switch (Between(0, 4)) {
        case 0:
            // Flips exactly one bit, so this choice always changes something, while the next one
            // may write the value already there.
            z.bytes[Position(size)] ^= static_cast<unsigned char>(1u << Between(0, 7));
            break;
        case 1:
            z.bytes[Position(size)] = static_cast<unsigned char>(m_random());
            break;
        case 2: {
            // Earlier cuts may have moved the end before the field.
            const size_t at = FieldPosition(z);
            // Four bytes are asked for whichever width is written below, so both writes stay
            // inside.
            if (at + 4 > size) break;
            const uint32_t value = Interesting(size);
            // Either width may hit any field: two bytes change only part of a long one, and four
            // bytes on a short one spill into its neighbour.
            if (Between(0, 1) == 0) {
                z.Put16(at, static_cast<uint16_t>(value));
            } else {
                z.Put32(at, value);
            }
            break;
        }
        case 3:
            // The new size is between 0 and size - 1, so this always cuts something off.
            z.bytes.resize(Position(size));
            break;
        default: {
            const size_t from = Position(size);
            // The length is held to what remains: with 100 bytes and a start at 90, at most 10 are
            // erased. What follows moves forward, so the offsets stored in the archive no longer
            // fit.
            const size_t length = std::min<size_t>(size - from, static_cast<size_t>(Between(1, 64)));
            z.bytes.erase(z.bytes.begin() + from, z.bytes.begin() + from + length);
            break;
        }
        }
    }

    std::mt19937 m_random;
};

// Totals over all rounds, used at the end to show that the damage was neither too heavy nor too
// light to test anything.
struct Tally
{
    int opened = 0;
    int whole = 0;  // members read intact
    int failed = 0; // members that failed to read
};

// ZR_MORE adds to neither count; the only caller has already ruled it out.
void Count(ZipResult result, Tally& tally)
{
    if (result == ZR_OK) ++tally.whole;
    if (result == ZR_FAILED) ++tally.failed;
}

// Reads members in two ways: whole, by name and with the size found, and then in small pieces by
// index, which also reaches entries the lookup hides. The buffer must hold at least kWholeLimit
// bytes.
void ExerciseEverything(HZIP zip, testsupport::GuardedBuffer& out, Tally& tally)
{
    const unsigned kWholeLimit = 1u << 20;
    for (const std::string& n : kNames) {
        const std::wstring name(n.begin(), n.end());
        int index = -1;
        unsigned size = 0;
        // A damaged size may be larger than the shared buffer. Such members are left out here and
        // read only in pieces below.
        if (!FindZipItem(zip, name.c_str(), true, &index, &size) || size > kWholeLimit) continue;
        const ZipResult result = UnzipItem(zip, index, out.Tail(size), size);
        // The buffer has the size just reported, so ZR_MORE would mean that the reader contradicts
        // itself.
        ASSERT_TRUE(result == ZR_OK || result == ZR_FAILED) << result;
        Count(result, tally);
    }
    // The bases have three members, so 0 to 2 can be real and -1, 3 and 4 must be refused without
    // a fault.
    for (int index = -1; index < 5; ++index) {
        const unsigned piece = 97;
        ZipResult result = ZR_MORE;
        // 64 calls of 97 bytes cover 6208, more than the 4000 of the largest base member, so
        // intact ones are read to their end. The limit keeps a huge claimed size from running on.
        for (int call = 0; call < 64 && result == ZR_MORE; ++call) {
            result = UnzipItem(zip, index, out.Tail(piece), piece);
            ASSERT_TRUE(result == ZR_OK || result == ZR_MORE || result == ZR_FAILED) << result;
        }
    }
}

TEST(HostileArchiveFuzz, RandomDamageNeverReadsOrWritesOutOfBounds)
{
    // The second base adds what the first lacks: an empty member, a descriptor in the middle, a
    // long run of one letter and an archive comment.
    const std::vector<Archive> bases = {
        BaseArchive(),
        ziptest::WriteZip({{"a.txt", "", ziptest::kStored},
                           {"b.txt", Compressible(3000), ziptest::kDeflated, true},
                           {"c.txt", std::string(300, 'z'), ziptest::kDeflated}},
                          "a comment"),
    };
    // One pair of buffers serves all rounds. Damage never lengthens an archive, so the bases, a
    // few thousand bytes each, set the room needed here.
    testsupport::GuardedBuffer block(64 * 1024);
    // As large as kWholeLimit in ExerciseEverything, so every member read whole fits.
    testsupport::GuardedBuffer out(1u << 20);
    Mutator mutator(0x5eed1234u);
    Tally tally;
    for (int round = 0; round < 50000; ++round) {
        // The bases take turns, each getting half of the rounds.
        const std::vector<unsigned char> bytes = mutator.Mutate(bases[round % bases.size()]);
        HZIP zip = OpenZipFromMemory(block.Place(bytes.data(), bytes.size()), static_cast<unsigned>(bytes.size()));
        // Refusing to open is a valid answer to damage, so it is not counted as a failure.
        if (!zip) continue;
        ++tally.opened;
        ExerciseEverything(zip, out, tally);
        CloseZip(zip);
        // A failed ASSERT leaves only ExerciseEverything, so it is looked for here to end the
        // rounds. The handle is closed first and is not lost on this way out.
        if (HasFatalFailure()) return;
    }
    // The damage must leave enough archives whole, and enough members
    // readable or broken, for every path of the reader to be taken.
    EXPECT_GT(tally.opened, 10000);
    // Each opened archive can add up to three here, one for each name.
    EXPECT_GT(tally.whole, 10000);
    EXPECT_GT(tally.failed, 1000);
}

} // namespace
