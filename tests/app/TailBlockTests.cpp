/*
 * Checks how the client finds and takes apart the text appended to its executable behind the last
 * PE section. MakeHeaders supplies small headers for the offset calculation, TailBlockFile writes
 * copies of this program with a chosen tail for ReadTailBlock, and SplitText and TailBlockItem cut
 * a block at its bars. The copies have to come from this very program, because the offset used for
 * reading them is the running image's.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/TailBlock.h"

using namespace Velmora;

namespace {

std::vector<unsigned char> ReadFileBytes(const wchar_t* path)
{
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(Veneer::ReadWholeFile(path, bytes)) << "cannot read this test program";
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::vector<unsigned char>& bytes)
{
    // Truncation matters when a test writes the same path again: a shorter tail must not be
    // followed by the remains of a longer one. The stream closes on return, before the file is
    // read.
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v)
{
    // Copied bytewise because the offset need not be aligned. The bytes are little-endian on
    // Windows, as PE fields are; the caller makes sure that they fit.
    std::memcpy(&b[at], &v, 4);
}
void Put16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v)
{
    std::memcpy(&b[at], &v, 2);
}

// Minimal PE headers: NT headers at 64, `sections` section headers after an
// optional header of `optionalSize` bytes; the last section ends at
// rawPointer + rawSize.
std::vector<unsigned char> MakeHeaders(std::uint16_t optionalSize, std::uint16_t sections, std::uint32_t rawPointer,
                                       std::uint32_t rawSize)
{
    // The signature takes 4 bytes and the file header 20. With an optional header of 224 bytes the
    // table starts at 312, and three sections of 40 bytes make 432 in all.
    const std::size_t table = 64 + 4 + 20 + optionalSize;
    std::vector<unsigned char> b(table + 40u * sections, 0);
    b[0] = 'M';
    b[1] = 'Z';
    // Offset 60 of the DOS header holds the position of the NT headers. The file header follows
    // their signature at 68, with the section count at +2 and the optional header's size at +16.
    Put32(b, 60, 64);
    std::memcpy(&b[64], "PE\0\0", 4);
    Put16(b, 68 + 2, sections);
    Put16(b, 68 + 16, optionalSize);
    // Needs at least one section, since the subtraction would wrap for zero. Only the last section
    // gets a raw size and pointer; the others stay zero.
    const std::size_t last = table + 40u * (sections - 1u);
    Put32(b, last + 16, rawSize);
    Put32(b, last + 20, rawPointer);
    return b;
}

TEST(SplitText, DropsEmptyItems)
{
    // An empty delimiter yields no items at all, not the whole text as one.
    struct Case
    {
        const char* text;
        const char* delimiter;
        std::vector<std::string> items;
    } cases[] = {
        {"a|b", "|", {"a", "b"}},
        {"a||b", "|", {"a", "b"}},
        {"|a", "|", {"a"}},
        {"a|", "|", {"a"}},
        {"a", "|", {"a"}},
        {"", "|", {}},
        {"|||", "|", {}},
        {"a|b", "", {}},
        {"http://x/login|http://x/service", "|", {"http://x/login", "http://x/service"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.items, SplitText(c.text, c.delimiter)) << c.text;
}

TEST(TailBlockItem, NeedsABarAndCountsNonEmptyItems)
{
    // A null item means that the call must return false. The index counts what is left after empty
    // pieces are dropped, so "|a" has its "a" at 0 and "a|" has nothing at 1.
    struct Case
    {
        const char* block;
        int index;
        const wchar_t* item;
    } cases[] = {
        {"a|b", 0, L"a"}, {"a|b", 1, L"b"},    {"a", 0, nullptr}, // no '|': not even item 0
        {"|a", 0, L"a"},  {"a|", 0, L"a"},     {"a|", 1, nullptr},
        {"", 0, nullptr}, {"a|b", 2, nullptr}, {"a|b", -1, nullptr},
    };
    for (const Case& c : cases) {
        Veneer::CUiString item(L"untouched");
        const bool found = TailBlockItem(c.block, c.index, item);
        EXPECT_EQ(c.item != nullptr, found) << c.block << " #" << c.index;
        if (c.item != nullptr) {
            EXPECT_STREQ(c.item, item) << c.block << " #" << c.index;
        }
    }
}

TEST(TailBlockItem, ConvertsFromTheAnsiCodePage)
{
    const std::string block = "caf\xE9|x";
    // The expected text comes from the system's conversion and not from a literal, because the
    // meaning of byte 0xE9 depends on the machine's ANSI code page.
    wchar_t expected[8] = {};
    ::MultiByteToWideChar(CP_ACP, 0, "caf\xE9", 4, expected, 8);
    Veneer::CUiString item;
    ASSERT_TRUE(TailBlockItem(block, 0, item));
    EXPECT_STREQ(expected, item);
    EXPECT_EQ(4, item.GetLength());
}

TEST(TailBlockOffset, ReadsTheSectionTableOfPe32AndPe32Plus)
{
    // 224 bytes: the optional header of a 32-bit image; 240: of a 64-bit one.
    const auto pe32 = MakeHeaders(224, 3, 0x1400, 0x200);
    // The block starts where the last section's raw data ends: 0x1400 + 0x200 = 0x1600.
    EXPECT_EQ(0x1600u, TailBlockOffsetFromHeaders(pe32.data(), pe32.size()));
    const auto pe64 = MakeHeaders(240, 5, 0x9000, 0x1000);
    EXPECT_EQ(0xA000u, TailBlockOffsetFromHeaders(pe64.data(), pe64.size()));
}

TEST(TailBlockOffset, RefusesHeadersOutsideTheImage)
{
    auto valid = MakeHeaders(224, 2, 0x400, 0x200);
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"too short for the DOS header", std::vector<unsigned char>(valid.begin(), valid.begin() + 40)},
        {"section table cut off", std::vector<unsigned char>(valid.begin(), valid.end() - 1)},
        {"no sections", MakeHeaders(224, 1, 0, 0)},
        {"not MZ", valid},
        {"not PE", valid},
        {"NT headers far outside", valid},
        {"optional header size past the end", valid},
        {"huge section count", valid},
        {"end beyond 4 GiB", MakeHeaders(224, 1, 0xFFFFF000u, 0x2000)},
    };
    // These lines spoil the copies by their position in the list, so a row inserted further up
    // would shift which case gets which damage.
    Put16(cases[3].bytes, 68 + 2, 0);
    cases[4].bytes[0] = 'X';
    cases[5].bytes[65] = 'X';
    // In 32-bit arithmetic 0xFFFFFFF0 plus 24 header bytes wraps to 8, which would look like a
    // valid position. The 4 GiB case is similar: 0xFFFFF000 + 0x2000 wraps to 0x1000.
    Put32(cases[6].bytes, 60, 0xFFFFFFF0u);
    Put16(cases[7].bytes, 68 + 16, 0xFFFF);
    Put16(cases[8].bytes, 68 + 2, 0xFFFF);
    for (const Case& c : cases) {
        // 0 is the answer for refused headers; the empty case also passes a null pointer with
        // length 0.
        EXPECT_EQ(0u, TailBlockOffsetFromHeaders(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size())) << c.what;
    }
}

TEST(TailBlockOffset, RunningImageAgreesWithItsFile)
{
    const auto file = ReadFileBytes(GetModulePath());
    ASSERT_GT(file.size(), 1024u);
    const DWORD offset = GetTailBlockOffset();
    EXPECT_NE(0u, offset);
    EXPECT_EQ(TailBlockOffsetFromHeaders(file.data(), file.size()), offset);
    // Equality is allowed, as a program with nothing behind its last section ends exactly there.
    EXPECT_LE(offset, file.size());
}

// Copies of this test program, cut at the end of the last section and
// followed by a chosen tail, so that the running image's own section table
// locates the block in them.
class TailBlockFile : public testing::Test
{
protected:
    void SetUp() override
    {
        image_ = ReadFileBytes(GetModulePath());
        // Drops whatever already follows the last section, so that the chosen tail starts exactly
        // at the offset.
        image_.resize(GetTailBlockOffset());
        wchar_t dir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, dir);
        // The process id keeps test programs running side by side from overwriting each other's
        // copy.
        path_ = std::wstring(dir) + L"velmora-tail-" + std::to_wstring(::GetCurrentProcessId()) + L".exe";
    }
    void TearDown() override { ::DeleteFileW(path_.c_str()); }

    std::string ReadWithTail(const std::string& tail)
    {
        // Each call starts from the untouched image, so tails do not pile up from case to case.
        std::vector<unsigned char> bytes = image_;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        WriteFileBytes(path_, bytes);
        return ReadTailBlock(path_.c_str());
    }

    std::vector<unsigned char> image_;
    std::wstring path_;
};

TEST_F(TailBlockFile, ReadsUpToTheFirstNulWithinTheFirst256Bytes)
{
    const std::string shipped = "http://127.0.0.1/login|http://127.0.0.1/service";
    std::string padded = shipped;
    // The text has 47 characters, so 17 NULs follow it. The signature starts at byte 64, within
    // the 256 that are read, and only the first NUL keeps it out of the block.
    padded.resize(64, '\0');
    struct Case
    {
        const char* what;
        std::string tail;
        std::string block;
    } cases[] = {
        {"shipped block, signature after it", padded + "SIGNATURE-BYTES", shipped},
        {"first byte NUL", std::string("\0a|b", 4), ""},
        {"nothing after the sections", "", ""},
        {"no NUL in 300 bytes", std::string(300, 'x'), std::string(256, 'x')},
        {"short block without NUL", "a|b", "a|b"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.block, ReadWithTail(c.tail)) << c.what;
}

// Closes the message box that reports a missing file, remembering its texts.
class MessageBoxCloser
{
public:
    // The thread starts at once and writes the texts, so thread_ is declared after them and they
    // are constructed first.
    MessageBoxCloser()
        : thread_([this] { Run(); })
    {}
    ~MessageBoxCloser() { Join(); }
    void Join()
    {
        // Called by the test and again by the destructor; the check makes the second call do
        // nothing.
        if (thread_.joinable()) thread_.join();
    }
    std::wstring caption, text;

private:
    void Run()
    {
        // Looks for about 10 seconds, 1000 times 10 ms, and then ends with empty texts, so the
        // test's comparisons fail instead of hanging.
        for (int i = 0; i < 1000; ++i) {
            HWND box = ::FindWindowW(L"#32770", nullptr);
            if (box != nullptr) {
                wchar_t buffer[512] = {};
                ::GetWindowTextW(box, buffer, 512);
                caption = buffer;
                ::EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
                ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            ::Sleep(10);
        }
    }
    static BOOL CALLBACK CollectText(HWND child, LPARAM param)
    {
        wchar_t buffer[512] = {};
        ::GetWindowTextW(child, buffer, 512);
        // Collects the text of every child, buttons included, which is why the test searches for
        // its message instead of comparing the whole.
        reinterpret_cast<std::wstring*>(param)->append(buffer).append(L"\n");
        return TRUE;
    }
    std::thread thread_;
};

TEST(ReadTailBlock, MissingFileIsReportedAndGivesNoText)
{
    const wchar_t* path = L"C:\\no-such-dir\\velmora.exe";
    // Has to run before ReadTailBlock is called, as that call does not return until the box is
    // closed.
    MessageBoxCloser closer;
    const std::string block = ReadTailBlock(path);
    // The texts belong to the other thread until it has been joined.
    closer.Join();
    EXPECT_EQ("", block);
    EXPECT_EQ(L"提示", closer.caption);
    EXPECT_NE(std::wstring::npos, closer.text.find(std::wstring(L"资源文件不存在，打开错误") + path))
        << "message box text: " << std::string(closer.text.begin(), closer.text.end());
}

} // namespace
