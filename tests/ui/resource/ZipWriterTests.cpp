// The archive writer against the archive reader beside it: what it writes is
// read back member by member, under the names it was given, and what the
// reader could never find is refused before anything is written.
#include "ui/resource/ResourceReader.h"
#include "ui/resource/ZipArchive.h"
#include "ui/resource/ZipArchiveWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;

namespace {

typedef std::vector<unsigned char> Bytes;

// Copies just the characters, with no terminating null, so a member's expected size is the length
// of its string.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Every byte value, and a run long enough for deflate to shrink.
Bytes Pattern(size_t size)
{
    // Sizes up to 256 give an ascending run of distinct bytes. From index 256 on, i / 7 makes runs
    // of seven equal bytes and % 13 repeats them every 91 bytes; index 256 gives 36 % 13 = 10.
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i < 256 ? i : (i / 7) % 13);
    return bytes;
}

struct Listed
{
    std::wstring name;
    unsigned size;
};

// Collects what the archive's listing says, without unpacking anything. It returns a value, so it
// has to use EXPECT: the ASSERT macros of gtest only compile in functions returning void.
std::vector<Listed> List(HZIP zip)
{
    std::vector<Listed> members;
    for (int i = 0; i < GetZipItemCount(zip); ++i) {
        wchar_t name[300] = L"";
        unsigned size = 0;
        EXPECT_TRUE(GetZipItemInfo(zip, i, name, 300, &size)) << i;
        members.push_back(Listed{name, size});
    }
    return members;
}

TEST(ZipWriter, MembersReadBackInOrderUnderTheirNames)
{
    const std::vector<TZipMember> members = {
        {L"login.xml", Text("<Window bktrans=\"true\"/>")},
        {L"loginBg.png", Pattern(70000)},
        {L"empty.txt", {}},
        {L"\u767B\u5F55.png", Pattern(300)}, // stored in UTF-8 and flagged so
        {L"img\\a.png", Pattern(10)},        // kept with "/", as lookups expect
    };
    Bytes archive;
    ASSERT_TRUE(WriteZipArchive(members, archive));
    HZIP zip = OpenZipFromMemory(archive.data(), static_cast<unsigned>(archive.size()));
    ASSERT_NE(zip, nullptr);

    const std::vector<Listed> listed = List(zip);
    ASSERT_EQ(listed.size(), members.size());
    // The same order as members, since the loop compares by index. Only the last entry differs
    // from the name passed in: the backslash of img\a.png is listed as a slash.
    const wchar_t* storedNames[] = {L"login.xml", L"loginBg.png", L"empty.txt", L"\u767B\u5F55.png", L"img/a.png"};
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].name, storedNames[i]);
        EXPECT_EQ(listed[i].size, members[i].data.size());
        Bytes data;
        if (members[i].data.empty()) continue; // the reader refuses empty members as data
        // The lookup uses the name as it was given to the writer, so the last member is asked for
        // with a backslash although it is listed with a slash.
        ASSERT_TRUE(ReadZipMember(zip, members[i].name.c_str(), data));
        EXPECT_EQ(data, members[i].data);
    }
    CloseZip(zip);
}

TEST(ZipWriter, SameMembersGiveTheSameBytes)
{
    const std::vector<TZipMember> members = {{L"a.xml", Text("<a/>")}, {L"b.png", Pattern(5000)}};
    Bytes first;
    Bytes second;
    ASSERT_TRUE(WriteZipArchive(members, first));
    // The second call gets the same input, so anything in the output that varied from call to call
    // would make the byte comparison fail.
    ASSERT_TRUE(WriteZipArchive(members, second));
    EXPECT_EQ(first, second);
}

TEST(ZipWriter, RefusesWhatTheReaderCouldNotFind)
{
    const struct
    {
        const char* why;
        std::vector<TZipMember> members;
    } cases[] = {
        {"an empty name", {{L"", Text("x")}}},
        {"a name of 256 bytes", {{std::wstring(252, L'n') + L".png", Text("x")}}},
        {"two names that differ in letter case only", {{L"Close.png", Text("a")}, {L"close.PNG", Text("b")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Filled beforehand, so that finding it empty afterwards shows that the refusing call
        // cleared it and did not merely leave it alone.
        Bytes archive = Text("left over");
        EXPECT_FALSE(WriteZipArchive(c.members, archive));
        EXPECT_TRUE(archive.empty());
    }
    Bytes archive;
    EXPECT_TRUE(WriteZipArchive({{std::wstring(251, L'n') + L".png", Text("x")}}, archive))
        << "255 bytes are the longest name the reader finds";
}

TEST(ZipWriter, AnArchiveWithoutMembersOpens)
{
    Bytes archive;
    ASSERT_TRUE(WriteZipArchive({}, archive));
    HZIP zip = OpenZipFromMemory(archive.data(), static_cast<unsigned>(archive.size()));
    ASSERT_NE(zip, nullptr);
    // An empty archive still opens to a real handle, so a count of 0 here is distinct from the 0
    // that a null handle gives.
    EXPECT_EQ(GetZipItemCount(zip), 0);
    CloseZip(zip);
}

TEST(ZipListing, BadIndexesAndHandlesGiveNothing)
{
    Bytes archive;
    ASSERT_TRUE(WriteZipArchive({{L"a.xml", Text("<a/>")}}, archive));
    HZIP zip = OpenZipFromMemory(archive.data(), static_cast<unsigned>(archive.size()));
    ASSERT_NE(zip, nullptr);
    wchar_t name[4] = L"?";
    // A marker value: the two refused calls must leave it at 7.
    unsigned size = 7;
    EXPECT_FALSE(GetZipItemInfo(zip, -1, name, 4, &size));
    // The archive has one member, so index 1 is the first one past the end.
    EXPECT_FALSE(GetZipItemInfo(zip, 1, name, 4, &size));
    EXPECT_EQ(size, 7u);
    // A name longer than the buffer is cut and terminated.
    EXPECT_TRUE(GetZipItemInfo(zip, 0, name, 4, &size));
    // Four characters of buffer hold three of "a.xml" and the terminator.
    EXPECT_STREQ(name, L"a.x");
    CloseZip(zip);
    EXPECT_EQ(GetZipItemCount(nullptr), 0);
    EXPECT_FALSE(GetZipItemInfo(nullptr, 0, name, 4, &size));
}

} // namespace
