// The archive reader against archives written by other tools, and the
// reading and lookup rules that callers rely on.
#include "ui/resource/ResourceReader.h"
#include "ui/resource/ZipArchive.h"

#include "tests/support/GuardedBuffer.h"
#include "tests/support/TestZipWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;

namespace {

typedef std::vector<unsigned char> Bytes;

// The empty wide literal in front makes the compiler join the macro's string to it as a wide
// string.
std::wstring FixturePath(const std::wstring& name)
{
    return std::wstring(L"" ZIP_FIXTURE_DIR) + L"/" + name;
}

// The result of the read is not checked because it is false for empty.txt, whose bytes are then
// rightly empty.
Bytes InputFile(const std::wstring& name)
{
    Bytes bytes;
    ReadWholeFile(FixturePath(L"input/" + name).c_str(), bytes);
    return bytes;
}

// The member inflated, as readers do, into a buffer of exactly its size; the
// buffer ends at a no-access page, so a write past it fails the test.
bool ReadMember(HZIP zip, const wchar_t* name, bool ignoreCase, Bytes& out)
{
    int index = -1;
    unsigned size = 0;
    // The lookup supplies both the index to read and the size that the buffer must have.
    if (!FindZipItem(zip, name, ignoreCase, &index, &size)) return false;
    testsupport::GuardedBuffer buffer(size);
    unsigned char* tail = buffer.Tail(size);
    // A member of size zero is read with a null buffer and must still give ZR_OK. ZR_MORE counts
    // as a failure too, because the buffer holds the full size the lookup reported.
    if (UnzipItem(zip, index, size ? tail : nullptr, size) != ZR_OK) return false;
    // The output is replaced only after a complete read; on failure it keeps what it held.
    out.assign(tail, tail + size);
    return true;
}

// Beyond answering the question, the lookup resets reading of the member it finds, which
// FindingStartsTheMemberAgain depends on.
bool Found(HZIP zip, const wchar_t* name, bool ignoreCase)
{
    int index = -1;
    unsigned size = 0;
    return FindZipItem(zip, name, ignoreCase, &index, &size);
}

// One archive of the same input tree, with the one difference between writers that the tests must
// allow for.
struct ToolArchive
{
    const wchar_t* file;
    bool directoryEntry; // keeps "img/" as a member of its own
};

// The part of each file name before the dot becomes a test name, so it must be unique and hold
// only letters, digits and underscores.
const ToolArchive kToolArchives[] = {
    {L"infozip.zip", true},        {L"infozip_nodirs.zip", false}, {L"infozip_descriptor.zip", true},
    {L"infozip_stored.zip", true}, {L"cmake.zip", true},           {L"python_deflate.zip", false},
    {L"python_stored.zip", false}, {L"python_comment.zip", false},
};

// Pairs the name asked of the archive with the input file that holds the expected bytes; they
// differ where the separator does.
struct TreeMember
{
    const wchar_t* request; // the Windows way: the archives store "img/a.png"
    const wchar_t* file;
};

// The list covers a mixed-case name, a member in a directory, one larger than a single small read
// and one with no bytes.
const TreeMember kTreeMembers[] = {
    {L"login.xml", L"login.xml"}, {L"LoginBg.PNG", L"LoginBg.PNG"}, {L"img\\a.png", L"img/a.png"},
    {L"big.txt", L"big.txt"},     {L"empty.txt", L"empty.txt"},
};

class ToolArchiveTest : public ::testing::TestWithParam<ToolArchive>
{
protected:
    void SetUp() override
    {
        m_zip = OpenZipFromFile(FixturePath(GetParam().file).c_str());
        // When this fails the test body is skipped but TearDown still runs, so CloseZip has to
        // accept null.
        ASSERT_NE(m_zip, nullptr);
    }
    void TearDown() override { CloseZip(m_zip); }

    HZIP m_zip = nullptr;
};

// The expected bytes come from the input tree and not from another archive, so a mistake shared by
// all archives would still show.
TEST_P(ToolArchiveTest, EveryMemberMatchesItsFile)
{
    for (const TreeMember& member : kTreeMembers) {
        Bytes content;
        ASSERT_TRUE(ReadMember(m_zip, member.request, true, content)) << member.request;
        EXPECT_EQ(content, InputFile(member.file)) << member.request;
    }
}

TEST_P(ToolArchiveTest, MixedCaseNamesAreFoundIgnoringAsciiCaseOnlyWhenAsked)
{
    EXPECT_TRUE(Found(m_zip, L"LOGINBG.png", true));
    EXPECT_TRUE(Found(m_zip, L"IMG\\A.PNG", true));
    EXPECT_TRUE(Found(m_zip, L"LoginBg.PNG", false));
    EXPECT_FALSE(Found(m_zip, L"LOGINBG.png", false));
    // The trailing space counts as part of the name; nothing is trimmed before comparing.
    EXPECT_FALSE(Found(m_zip, L"loginbg.png ", true));
}

TEST_P(ToolArchiveTest, DirectoryEntriesAreMembersOfSizeZero)
{
    int index = -1;
    // Starting at 1 makes the zero below prove that the lookup wrote the size.
    unsigned size = 1;
    EXPECT_EQ(FindZipItem(m_zip, L"img\\", true, &index, &size), GetParam().directoryEntry);
    if (GetParam().directoryEntry) {
        EXPECT_EQ(size, 0u);
    }
    // The separator belongs to the stored name, so "img" finds nothing even where "img/" is a
    // member.
    EXPECT_FALSE(Found(m_zip, L"img", true));
}

// Opens the same archive both ways and reads each member through both handles in turn, so the two
// must also keep their reading state apart.
TEST_P(ToolArchiveTest, TheSameBlockInMemoryReadsTheSame)
{
    Bytes block;
    ASSERT_TRUE(ReadWholeFile(FixturePath(GetParam().file).c_str(), block));
    // The block outlives this handle, which is closed before the function ends, so its bytes are
    // there for every read.
    HZIP memory = OpenZipFromMemory(block.data(), static_cast<unsigned>(block.size()));
    ASSERT_NE(memory, nullptr);
    for (const TreeMember& member : kTreeMembers) {
        Bytes fromFile, fromMemory;
        EXPECT_TRUE(ReadMember(m_zip, member.request, true, fromFile));
        EXPECT_TRUE(ReadMember(memory, member.request, true, fromMemory));
        EXPECT_EQ(fromFile, fromMemory) << member.request;
    }
    CloseZip(memory);
}

INSTANTIATE_TEST_SUITE_P(Writers, ToolArchiveTest, ::testing::ValuesIn(kToolArchives),
                         [](const ::testing::TestParamInfo<ToolArchive>& info) {
                             std::string name;
                             // Test names may not contain a dot, so the name stops before it:
                             // "infozip_nodirs.zip" gives "infozip_nodirs". The cast to char loses
                             // nothing because the names are ASCII.
                             for (const wchar_t* c = info.param.file; *c && *c != L'.'; ++c) {
                                 name += static_cast<char>(*c);
                             }
                             return name;
                         });

// An archive made from a stream has no file name to store, so its one member is called "-"; its
// content is that of big.txt.
TEST(ZipArchive, StreamedMemberWithDescriptorAndZip64LocalHeaderReads)
{
    HZIP zip = OpenZipFromFile(FixturePath(L"infozip_stream.zip").c_str());
    ASSERT_NE(zip, nullptr);
    Bytes content;
    EXPECT_TRUE(ReadMember(zip, L"-", false, content));
    EXPECT_EQ(content, InputFile(L"big.txt"));
    CloseZip(zip);
}

// Python flags non-ASCII names as UTF-8; the rest of the world's are ANSI.
TEST(ZipArchive, Utf8FlaggedNamesMatchAndFoldOnlyAscii)
{
    HZIP zip = OpenZipFromFile(FixturePath(L"python_stored.zip").c_str());
    ASSERT_NE(zip, nullptr);
    Bytes content;
    ASSERT_TRUE(ReadMember(zip, L"caf\u00e9.txt", false, content));
    EXPECT_EQ(std::string(content.begin(), content.end()), "named in UTF-8\n");
    // The letters around the accented one fold. U+00C9 and U+00E9 differ by 0x20, just as "A" and
    // "a" do, so folding by that bit alone would wrongly accept the next name.
    EXPECT_TRUE(Found(zip, L"CAF\u00e9.TXT", true));
    EXPECT_FALSE(Found(zip, L"CAF\u00c9.TXT", true));
    CloseZip(zip);
}

// Each path fails for its own reason: no such file, a file without an end record, a file of no
// bytes, a directory and a null path.
TEST(ZipArchive, FilesThatAreNotArchivesDoNotOpen)
{
    EXPECT_EQ(OpenZipFromFile(FixturePath(L"missing.zip").c_str()), nullptr);
    EXPECT_EQ(OpenZipFromFile(FixturePath(L"input/login.xml").c_str()), nullptr);
    EXPECT_EQ(OpenZipFromFile(FixturePath(L"input/empty.txt").c_str()), nullptr);
    EXPECT_EQ(OpenZipFromFile(FixturePath(L"input").c_str()), nullptr);
    EXPECT_EQ(OpenZipFromFile(nullptr), nullptr);
}

// Reading in pieces, and what the current-member state does to it.
class ZipReadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_zip = OpenZipFromFile(FixturePath(L"python_deflate.zip").c_str());
        ASSERT_NE(m_zip, nullptr);
        // Indexes are looked up once here and then used directly, because another lookup in a test
        // would restart the member being read.
        ASSERT_TRUE(FindZipItem(m_zip, L"big.txt", false, &m_big, &m_bigSize));
        ASSERT_TRUE(FindZipItem(m_zip, L"login.xml", false, &m_login, &m_loginSize));
        m_bigContent = InputFile(L"big.txt");
    }
    void TearDown() override { CloseZip(m_zip); }

    // Returns the whole buffer whatever the result was. The content is meaningful to its full
    // length only when the read filled it, as with ZR_MORE.
    Bytes Piece(int index, unsigned size, ZipResult expected)
    {
        Bytes piece(size);
        EXPECT_EQ(UnzipItem(m_zip, index, piece.data(), size), expected);
        return piece;
    }
    // The count must not exceed the content's size, or the end iterator would lie past the vector.
    Bytes BigPrefix(size_t n) const { return Bytes(m_bigContent.begin(), m_bigContent.begin() + n); }

    HZIP m_zip = nullptr;
    int m_big = -1, m_login = -1;
    unsigned m_bigSize = 0, m_loginSize = 0;
    Bytes m_bigContent;
};

// ZR_MORE is not an error: the buffer is full and the member has bytes left.
TEST_F(ZipReadingTest, ASmallBufferGetsTheFirstBytesAndMore)
{
    EXPECT_EQ(Piece(m_big, 100, ZR_MORE), BigPrefix(100));
}

TEST_F(ZipReadingTest, RepeatedReadsContinueTheMemberUntilDone)
{
    const unsigned chunk = 4096;
    Bytes all;
    ZipResult result = ZR_MORE;
    // The size test ends the loop even if the reader were to answer ZR_MORE forever.
    while (result == ZR_MORE && all.size() <= m_bigSize) {
        Bytes piece(chunk);
        result = UnzipItem(m_zip, m_big, piece.data(), chunk);
        // The reader reports no byte count, so it is derived: ZR_MORE means a full chunk, and the
        // last call gives what is left. A member of 10000 bytes would come as 4096, 4096 and 10000
        // - 8192 = 1808.
        const size_t got = result == ZR_MORE ? chunk : m_bigSize - all.size();
        all.insert(all.end(), piece.begin(), piece.begin() + got);
    }
    EXPECT_EQ(result, ZR_OK);
    EXPECT_EQ(all, m_bigContent);
}

// Only one member is in progress per handle. After the login read, big.txt gives bytes 0 to 99
// again and not 100 to 199.
TEST_F(ZipReadingTest, ReadingAnotherMemberClosesTheCurrentOne)
{
    Piece(m_big, 100, ZR_MORE);
    Piece(m_login, m_loginSize, ZR_OK);
    EXPECT_EQ(Piece(m_big, 100, ZR_MORE), BigPrefix(100));
}

// The lookup alone is enough to lose the position, even for the member already being read.
TEST_F(ZipReadingTest, FindingStartsTheMemberAgain)
{
    Piece(m_big, 100, ZR_MORE);
    ASSERT_TRUE(Found(m_zip, L"big.txt", false));
    EXPECT_EQ(Piece(m_big, 100, ZR_MORE), BigPrefix(100));
}

// Finishing a member ends its state, so the next read with the same index starts over instead of
// reporting an end.
TEST_F(ZipReadingTest, ACompletedMemberReadsAgainFromTheStart)
{
    Piece(m_big, m_bigSize, ZR_OK);
    EXPECT_EQ(Piece(m_big, 100, ZR_MORE), BigPrefix(100));
}

TEST_F(ZipReadingTest, BadArgumentsFail)
{
    unsigned char byte = 0;
    EXPECT_EQ(UnzipItem(nullptr, m_big, &byte, 1), ZR_FAILED);
    EXPECT_EQ(UnzipItem(m_zip, -1, &byte, 1), ZR_FAILED);
    EXPECT_EQ(UnzipItem(m_zip, 1000, &byte, 1), ZR_FAILED);
    EXPECT_EQ(UnzipItem(m_zip, m_big, nullptr, 10), ZR_FAILED);
    EXPECT_FALSE(FindZipItem(nullptr, L"big.txt", true, nullptr, nullptr));
    EXPECT_FALSE(FindZipItem(m_zip, nullptr, true, nullptr, nullptr));
    EXPECT_FALSE(FindZipItem(m_zip, L"", true, nullptr, nullptr));
    // Both outputs are optional, so a lookup can serve as a plain test for existence.
    EXPECT_TRUE(FindZipItem(m_zip, L"big.txt", true, nullptr, nullptr));
    EXPECT_EQ(OpenZipFromMemory(nullptr, 100), nullptr);
    EXPECT_EQ(OpenZipFromMemory(&byte, 0), nullptr);
    // There is no result to check; returning without a fault is the test.
    CloseZip(nullptr);
}

TEST_F(ZipReadingTest, ReadZipMemberReadsWholeAndRefusesEmptyOrAbsent)
{
    Bytes content;
    EXPECT_TRUE(ReadZipMember(m_zip, L"BIG.TXT", content));
    EXPECT_EQ(content, m_bigContent);
    EXPECT_FALSE(ReadZipMember(m_zip, L"empty.txt", content));
    // The vector still held big.txt before this call, so the check shows that a refused read
    // clears old content.
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(ReadZipMember(m_zip, L"absent.txt", content));
    EXPECT_FALSE(ReadZipMember(nullptr, L"big.txt", content));
}

TEST(ReadWholeFile, ReadsFilesAndRefusesEmptyOrMissingOnes)
{
    Bytes bytes;
    EXPECT_TRUE(ReadWholeFile(FixturePath(L"input/login.xml").c_str(), bytes));
    EXPECT_GT(bytes.size(), 1000u);
    EXPECT_FALSE(ReadWholeFile(FixturePath(L"input/empty.txt").c_str(), bytes));
    // As with archive members, the bytes of the earlier successful read must be gone after a
    // refused one.
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadWholeFile(FixturePath(L"input/missing").c_str(), bytes));
    EXPECT_FALSE(ReadWholeFile(FixturePath(L"input").c_str(), bytes));
    EXPECT_FALSE(ReadWholeFile(nullptr, bytes));
}

// Lookup rules on names chosen for the purpose.
class ZipNameTest : public ::testing::Test
{
protected:
    // Meant for one call per test, since TearDown closes only the handle held last.
    void Open(const std::vector<ziptest::Member>& members)
    {
        // The archive is kept in the fixture so that its bytes live as long as the handle opened
        // on them.
        m_archive = ziptest::WriteZip(members);
        m_zip = OpenZipFromMemory(m_archive.bytes.data(), static_cast<unsigned>(m_archive.bytes.size()));
        ASSERT_NE(m_zip, nullptr);
    }
    void TearDown() override { CloseZip(m_zip); }
    std::string Read(const wchar_t* name, bool ignoreCase)
    {
        Bytes content;
        // The marker keeps a failed read apart from a member that is truly empty, which gives "".
        if (!ReadMember(m_zip, name, ignoreCase, content)) return "<not read>";
        return std::string(content.begin(), content.end());
    }

    ziptest::Archive m_archive;
    HZIP m_zip = nullptr;
};

// Ignoring case, "Dup.txt" comes first and wins; with exact case it is passed over and the second
// entry wins over the equal third.
TEST_F(ZipNameTest, TheFirstMatchInDirectoryOrderWins)
{
    Open({{"Dup.txt", "first"}, {"dup.txt", "second"}, {"dup.txt", "third"}});
    EXPECT_EQ(Read(L"DUP.TXT", true), "first");
    EXPECT_EQ(Read(L"dup.txt", false), "second");
}

// The two lengths stand on either side of the limit. The longer member does exist in the archive,
// so its lookup fails because of the length and not because it is absent.
TEST_F(ZipNameTest, NamesOf256BytesOrMoreAreNeverFound)
{
    const std::string longest(255, 'n');
    const std::string tooLong(256, 'n');
    Open({{longest, "255"}, {tooLong, "256"}});
    EXPECT_EQ(Read(std::wstring(255, L'n').c_str(), false), "255");
    EXPECT_FALSE(Found(m_zip, std::wstring(256, L'n').c_str(), false));
    EXPECT_FALSE(Found(m_zip, std::wstring(300, L'n').c_str(), true));
}

// The separators are the one thing treated as equal. A drive, a leading slash or a dot segment is
// plain text, and a bare file name does not match a member inside a directory.
TEST_F(ZipNameTest, PathsAreComparedAsStoredWithoutResolvingThem)
{
    Open({{"a.txt", "a"}, {"dir/b.txt", "b"}, {"C:/c.txt", "c"}});
    EXPECT_EQ(Read(L"dir/b.txt", false), "b");
    EXPECT_EQ(Read(L"dir\\b.txt", false), "b");
    EXPECT_EQ(Read(L"C:\\c.txt", false), "c");
    EXPECT_FALSE(Found(m_zip, L"dir/../a.txt", false));
    EXPECT_FALSE(Found(m_zip, L"./a.txt", false));
    EXPECT_FALSE(Found(m_zip, L"/a.txt", false));
    EXPECT_FALSE(Found(m_zip, L"b.txt", false));
    EXPECT_FALSE(Found(m_zip, L"c.txt", false));
}

// Where the ANSI code page lacks U+4E2D, a lossy conversion would turn it into a question mark and
// wrongly match the stored "?.txt".
TEST_F(ZipNameTest, NamesWithoutAnAnsiFormAreNotFound)
{
    Open({{"?.txt", "question mark"}});
    EXPECT_EQ(Read(L"?.txt", false), "question mark");
    EXPECT_FALSE(Found(m_zip, L"\u4e2d.txt", false));
}

// A deflated member without content still has a small compressed stream, so it takes another path
// than the stored empty one. The last member has its sizes in a descriptor after the data.
TEST_F(ZipNameTest, EmptyAndStoredMembersAndDescriptorsRead)
{
    Open({{"empty", "", ziptest::kStored},
          {"deflated-empty", "", ziptest::kDeflated},
          {"stored", "plain bytes", ziptest::kStored},
          {"late", std::string(5000, 'x'), ziptest::kDeflated, true}});
    EXPECT_EQ(Read(L"empty", false), "");
    EXPECT_EQ(Read(L"deflated-empty", false), "");
    EXPECT_EQ(Read(L"stored", false), "plain bytes");
    EXPECT_EQ(Read(L"late", false), std::string(5000, 'x'));
}

// With no entries even index 0 is out of range and must be refused.
TEST(ZipArchive, AnArchiveWithoutMembersOpensAndFindsNothing)
{
    ziptest::Archive empty = ziptest::WriteZip({});
    HZIP zip = OpenZipFromMemory(empty.bytes.data(), static_cast<unsigned>(empty.bytes.size()));
    ASSERT_NE(zip, nullptr);
    EXPECT_FALSE(Found(zip, L"a", true));
    unsigned char byte = 0;
    EXPECT_EQ(UnzipItem(zip, 0, &byte, 1), ZR_FAILED);
    CloseZip(zip);
}

} // namespace
