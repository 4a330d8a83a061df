// Writing the tail block: what a block may hold, and the file with exactly
// one block where the client looks for it.
#include "app/TailBlockWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Velmora;

namespace {

typedef std::vector<unsigned char> Bytes;

// Gives the bytes of the running test executable, so the tests work on headers that a real linker
// wrote. A failed read is recorded here but does not end the test, because the function still has
// to return something.
Bytes ThisProgram()
{
    Bytes bytes;
    EXPECT_TRUE(Veneer::ReadWholeFile(GetModulePath(), bytes)) << "cannot read this test program";
    return bytes;
}

// Copies four bytes in the machine's own order, which on Windows is the little-endian order of PE
// headers; memcpy lets the offset be unaligned. Nothing checks the range, so at + 4 must not go
// past the end of b.
std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    std::memcpy(&b[at], &v, 4);
}

TEST(TailBlockMaking, JoinsThePagesAndPadsWithNuls)
{
    std::string block;
    std::wstring reason;
    ASSERT_TRUE(MakeTailBlock("http://a.test/login", "https://a.test/help", block, reason)) << reason;
    // The text is 19 + 1 + 19 = 39 bytes long, so 25 NULs fill the block up to 64 bytes.
    EXPECT_EQ(block, std::string("http://a.test/login|https://a.test/help") + std::string(25, '\0'));

    // Longer texts are padded to one NUL, up to the 255 bytes the client reads.
    const std::string login = "http://a.test/" + std::string(200, 'l');
    // login has 14 + 200 = 214 bytes and the separator takes one, which leaves 40 for service: its
    // 14-byte start and 26 letters.
    const std::string service = "http://s.test/" + std::string(255 - 1 - 214 - 14, 's');
    ASSERT_EQ(login.size() + 1 + service.size(), 255u);
    ASSERT_TRUE(MakeTailBlock(login, service, block, reason)) << reason;
    EXPECT_EQ(block, login + "|" + service + std::string(1, '\0'));
    // One more letter makes 256 bytes of text, which leaves no room for the closing NUL.
    EXPECT_FALSE(MakeTailBlock(login, service + "s", block, reason));
    EXPECT_NE(reason.find(L"256 bytes"), std::wstring::npos) << reason;
}

TEST(TailBlockMaking, RefusesItemsTheClientWouldReadOtherwise)
{
    const struct
    {
        std::string login;
        std::string service;
        int faulty; // the item at fault
        TailItemFault fault;
        std::size_t at;
        const wchar_t* reason;
    } cases[] = {
        {"", "http://s/", 0, TailItemFault::Empty, 0, L"the login page is empty"},
        {"http://l/", "", 1, TailItemFault::Empty, 0, L"the customer-service page is empty"},
        {"http://l/a|b", "http://s/", 0, TailItemFault::Separator, 10, L"separator"},
        {"http://l/a b", "http://s/", 0, TailItemFault::Unprintable, 10, L"position 11"},
        {"http://l/", "http://s/\t", 1, TailItemFault::Unprintable, 9, L"customer-service page"},
        {"http://l/\xC3\xA4", "http://s/", 0, TailItemFault::Unprintable, 9, L"percent-encode"},
        {std::string("http://l/\0x", 11), "http://s/", 0, TailItemFault::Unprintable, 9, L"not printable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login + " " + c.service);
        // No case expects 99, so a check that forgets to set the position is noticed, also for an
        // empty item, where 0 is expected.
        std::size_t at = 99;
        EXPECT_EQ(CheckTailBlockItem(c.faulty == 0 ? c.login : c.service, at), c.fault);
        EXPECT_EQ(at, c.at);
        // A refusal must leave the caller's block as it was.
        std::string block = "unchanged";
        std::wstring reason;
        EXPECT_FALSE(MakeTailBlock(c.login, c.service, block, reason));
        EXPECT_EQ(block, "unchanged");
        EXPECT_NE(reason.find(c.reason), std::wstring::npos) << reason;
    }
}

// Reads this program and its layout afresh for each test. The ASSERT in SetUp keeps a test body
// from running on a layout that was not filled in.
class ExecutableLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        file_ = ThisProgram();
        std::wstring reason;
        ASSERT_TRUE(ReadExecutableLayout(file_, layout_, reason)) << reason;
    }

    Bytes file_;
    ExecutableLayout layout_;
};

TEST_F(ExecutableLayoutTest, FindsTheBlocksPlaceInThisProgramOfEitherWidth)
{
    EXPECT_EQ(layout_.pe32Plus, sizeof(void*) == 8);
    // The writer's layout and the function that finds the block for reading must agree on the
    // offset, or the block would be written where nobody looks.
    EXPECT_EQ(layout_.sectionsEnd, TailBlockOffsetFromHeaders(file_.data(), file_.size()));
    EXPECT_EQ(layout_.certificateSize, 0u) << "test programs are not signed";
    // This is where the table entry lies in the headers, not where a certificate lies, so it is
    // set for an unsigned program too.
    EXPECT_NE(layout_.certificateEntry, 0u);
}

TEST_F(ExecutableLayoutTest, SectionsOnlyCutsOldBlocksAndKeepsTheSections)
{
    // Whatever follows the sections goes first, so that the block appended below starts exactly at
    // sectionsEnd.
    Bytes file = SectionsOnly(file_, layout_);
    ASSERT_EQ(file.size(), layout_.sectionsEnd);
    // The text has 16 + 1 + 15 = 32 bytes, so 32 NULs make a block of 64; the word after it must
    // be cut off too.
    const std::string old = std::string("http://old/login|http://old/help") + std::string(32, '\0') + "trailing";
    file.insert(file.end(), old.begin(), old.end());
    EXPECT_EQ(TailBlockText(file, layout_), "http://old/login|http://old/help");

    const Bytes cut = SectionsOnly(file, layout_);
    EXPECT_EQ(cut, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(layout_.sectionsEnd)));
    EXPECT_EQ(TailBlockText(cut, layout_), "");
}

TEST_F(ExecutableLayoutTest, ABlockWithoutNulIsRead256BytesLong)
{
    Bytes file = SectionsOnly(file_, layout_);
    // More than 256 bytes without a NUL, so the limit on the length has to end the text and not
    // the end of the file.
    file.insert(file.end(), 300, 'x');
    EXPECT_EQ(TailBlockText(file, layout_), std::string(256, 'x'));
}

// A signature or symbol table after the sections would be cut off with the
// old block: the headers must not name them afterwards.
TEST_F(ExecutableLayoutTest, CutTablesAreNoLongerNamed)
{
    Bytes file = SectionsOnly(file_, layout_);
    const std::uint32_t end = static_cast<std::uint32_t>(file.size());
    file.insert(file.end(), 64, 0);
    Put32(file, layout_.certificateEntry, end);
    Put32(file, layout_.certificateEntry + 4, 64);
    // In the COFF file header, offset 8 holds the file position of the symbol table and offset 12
    // the number of symbols.
    Put32(file, layout_.fileHeader + 8, end);
    Put32(file, layout_.fileHeader + 12, 3);

    // The layout has to be read again, since layout_ describes the headers before these edits.
    ExecutableLayout layout;
    std::wstring reason;
    ASSERT_TRUE(ReadExecutableLayout(file, layout, reason)) << reason;
    EXPECT_EQ(layout.certificateSize, 64u);
    EXPECT_EQ(layout.symbolPointer, end);
    const Bytes cut = SectionsOnly(file, layout);
    EXPECT_EQ(Get32(cut, layout.certificateEntry), 0u);
    EXPECT_EQ(Get32(cut, layout.certificateEntry + 4), 0u);
    EXPECT_EQ(Get32(cut, layout.fileHeader + 8), 0u);
    EXPECT_EQ(Get32(cut, layout.fileHeader + 12), 0u);
}

TEST_F(ExecutableLayoutTest, RefusesWhatIsNoExecutableOrCutShort)
{
    const std::size_t nt = Get32(file_, 0x3C);
    const struct
    {
        const char* why;
        std::size_t at;
        unsigned char value;
        // How many bytes of the file are kept; 0 keeps the whole file. The cases that cut the file
        // write 'M' over the 'M' already at offset 0, so the cut is their only damage.
        std::size_t keep;
        const wchar_t* reason;
    } cases[] = {
        {"no MZ", 0, 'X', 0, L"no MZ header"},
        {"no PE signature", nt, 'X', 0, L"no PE signature"},
        {"unknown optional header", nt + 24, 0x0C, 0, L"unknown optional header"},
        {"cut inside the sections", 0, 'M', layout_.sectionsEnd - 1, L"shorter than its sections"},
        {"cut inside the headers", 0, 'M', nt + 30, L"cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Bytes file = c.keep ? Bytes(file_.begin(), file_.begin() + static_cast<std::ptrdiff_t>(c.keep)) : file_;
        file[c.at] = c.value;
        ExecutableLayout layout;
        std::wstring reason;
        EXPECT_FALSE(ReadExecutableLayout(file, layout, reason));
        EXPECT_NE(reason.find(c.reason), std::wstring::npos) << reason;
    }
}

} // namespace
