// CMarkup::LoadFromFile: documents from the resource directory and from the
// resource archive (a file opened per read, a cached file, a memory block),
// with every failure message. Files are written to a fresh temporary
// directory per test.
#include "ui/resource/Markup.h"

#include "ui/core/PaintManagerUI.h"

#include "tests/support/MarkupTestSupport.h"
#include "tests/support/TestZipWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;
using markuptest::LastError;
using markuptest::LastLocation;

namespace {

// Loads documents by name through CMarkup::LoadFromFile and checks the tree, or the message and
// location, that come back. Where a name is looked up is process-wide state in CPaintManagerUI,
// set by SetResourcePath and SetResourceZip, so the fixture resets it before and after a test.
// MarkupFileTest writes files into a temporary directory and remembers them for deletion.
// MarkupArchiveTest builds one archive on top of that and runs the same series of reads against it
// opened per read, cached, and from memory.
const std::string kDocument = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Window size=\"1,2\"><Label/></Window>\r\n";
// The limit is inclusive: a document of 4,194,304 bytes loads, and one byte more is "File too
// large".
const unsigned kMaxSize = 4096 * 1024;

// A valid document of exactly size bytes.
std::string PaddedDocument(size_t size)
{
    std::string text = "<a/>";
    text.resize(size, ' ');
    return text;
}

class MarkupFileTest : public testing::Test
{
protected:
    // The process id keeps test programs running at the same time out of each other's directory.
    // The path ends in a backslash because Write appends names to it directly. Old settings are
    // cleared before the new path is set, so an archive chosen by an earlier test cannot take
    // precedence over the directory.
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
        m_dir = temp + std::wstring(L"markup_tests_") + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(m_dir.c_str(), nullptr);
        CreateDirectoryW((m_dir + L"sub").c_str(), nullptr);
        ResetSettings();
        CPaintManagerUI::SetResourcePath(m_dir.c_str());
    }

    // Settings go first, so that a cached archive is no longer held open when its file is deleted.
    // The files must go before the directories and sub before its parent, since RemoveDirectoryW
    // refuses a directory that is not empty. Deleting a file a test has already removed simply
    // fails and is ignored.
    void TearDown() override
    {
        ResetSettings();
        for (const std::wstring& file : m_files) DeleteFileW(file.c_str());
        RemoveDirectoryW((m_dir + L"sub").c_str());
        RemoveDirectoryW(m_dir.c_str());
    }

    static void ResetSettings()
    {
        CPaintManagerUI::Term();
        CPaintManagerUI::SetResourceZip(L"", false);
        CPaintManagerUI::SetResourcePath(L"");
    }

    // The handle is closed before returning, because the file is opened without sharing and a load
    // could not open it otherwise. Failures are reported with EXPECT, as ASSERT cannot be used in
    // a function that returns a value.
    std::wstring Write(const std::wstring& name, const std::string& bytes)
    {
        std::wstring path = m_dir + name;
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        EXPECT_EQ(bytes.size(), written);
        m_files.push_back(path);
        return path;
    }

    // The file is not shared for deletion, so this fails while a handle is
    // still open.
    static bool Removable(const std::wstring& path) { return DeleteFileW(path.c_str()) != FALSE; }

    static void ExpectDocument(const CMarkup& markup)
    {
        CMarkupNode root = markup.GetRoot();
        EXPECT_STREQ(L"Window", root.GetName());
        EXPECT_STREQ(L"1,2", root.GetAttributeValue(L"size"));
        EXPECT_STREQ(L"Label", root.GetChild().GetName());
    }

    // For failures that happen before parsing, which is why the location must be empty. Calls
    // share one markup, so each also shows that the object can be used again after a failure.
    static void ExpectFailure(CMarkup& markup, const wchar_t* name, const wchar_t* message)
    {
        EXPECT_FALSE(markup.LoadFromFile(name));
        EXPECT_EQ(message, LastError(markup));
        EXPECT_EQ(L"", LastLocation(markup));
        EXPECT_FALSE(markup.IsValid());
    }

    std::wstring m_dir;
    std::vector<std::wstring> m_files;
};

TEST_F(MarkupFileTest, PlainFileLoadsAndIsClosed)
{
    std::wstring path = Write(L"login.xml", kDocument);
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromFile(L"login.xml")) << LastError(markup);
    ExpectDocument(markup);
    // Removable really deletes the file; TearDown tolerates that it is gone.
    EXPECT_TRUE(Removable(path));
}

TEST_F(MarkupFileTest, PlainFileInSubdirectoryWithEncoding)
{
    Write(L"sub\\doc.xml", markuptest::Utf16(L"<Window size=\"1,2\"><Label/></Window>", true));
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromFile(L"sub\\doc.xml", MARKUP_ENCODING_UTF16)) << LastError(markup);
    ExpectDocument(markup);
}

TEST_F(MarkupFileTest, PlainFileOfExactlyTheLimitLoads)
{
    std::wstring path = Write(L"limit.xml", PaddedDocument(kMaxSize));
    CMarkup markup;
    EXPECT_TRUE(markup.LoadFromFile(L"limit.xml")) << LastError(markup);
    EXPECT_TRUE(Removable(path));
}

TEST_F(MarkupFileTest, PlainFileFailures)
{
    std::wstring empty = Write(L"empty.xml", std::string());
    std::wstring large = Write(L"large.xml", PaddedDocument(kMaxSize + 1));
    // The content is readable but wrong, so this file gets past the loading checks and fails in
    // the parser.
    Write(L"broken.xml", "<a x='1'/>");
    CMarkup markup(L"<previous/>");
    ExpectFailure(markup, L"missing.xml", L"Error opening file");
    ExpectFailure(markup, L"empty.xml", L"File is empty");
    ExpectFailure(markup, L"large.xml", L"File too large");
    EXPECT_TRUE(Removable(empty));
    EXPECT_TRUE(Removable(large));

    EXPECT_FALSE(markup.LoadFromFile(L"broken.xml"));
    EXPECT_EQ(L"Expected attribute value", LastError(markup));
    // Here the location is set: it is the rest of the text from the point of failure. A value has
    // to open with a double quote, so parsing stops at the single one.
    EXPECT_EQ(L"'1'/>", LastLocation(markup));
}

// Names are relative to the resource directory only.
TEST_F(MarkupFileTest, PlainFileIsLookedUpInTheResourceDirectory)
{
    Write(L"login.xml", kDocument);
    // The file exists one level above the new resource directory, so finding it would mean the
    // lookup had strayed from that directory.
    CPaintManagerUI::SetResourcePath((m_dir + L"sub").c_str());
    CMarkup markup;
    ExpectFailure(markup, L"login.xml", L"Error opening file");
}

class MarkupArchiveTest : public MarkupFileTest
{
protected:
    void SetUp() override
    {
        MarkupFileTest::SetUp();
        // An uncompressed member, so reading is tested without inflation too. Its capital S lets
        // the later request for stored.xml test that case is ignored.
        ziptest::Member stored{"Stored.xml", kDocument, ziptest::kStored};
        m_archive = ziptest::WriteZip({
            {"login.xml", kDocument},
            stored,
            {"img/doc.xml", kDocument},
            {"empty.xml", ""},
            {"large.xml", PaddedDocument(kMaxSize + 1)},
            {"limit.xml", PaddedDocument(kMaxSize)},
            {"broken.xml", "<a x='1'/>"},
            {"damaged.xml", kDocument},
        });
        // A wrong checksum in both headers: found, but it cannot be inflated
        // intact.
        const size_t damaged = 7;
        // Index 7 is damaged.xml, counting login.xml as 0, so a member inserted before it would
        // shift the index. Flipping one bit guarantees a value that differs from the right one,
        // and writing it to both headers keeps them in agreement.
        uint32_t crc = m_archive.Get32(m_archive.central[damaged] + ziptest::CentralField::kCrc) ^ 1;
        m_archive.Put32(m_archive.central[damaged] + ziptest::CentralField::kCrc, crc);
        m_archive.Put32(m_archive.local[damaged] + ziptest::LocalField::kCrc, crc);
        // The bytes are copied into the file here, so the checksum has to be changed first. The
        // memory archive test uses the same altered bytes.
        m_archivePath = Write(L"skin.zip", std::string(m_archive.bytes.begin(), m_archive.bytes.end()));
    }

    void ExpectArchiveReads()
    {
        CMarkup markup;
        // Names match without regard to case, and either slash separates directories.
        for (const wchar_t* name : {L"login.xml", L"LOGIN.XML", L"stored.xml", L"img\\doc.xml", L"img/doc.xml"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(markup.LoadFromFile(name)) << LastError(markup);
            ExpectDocument(markup);
        }
        EXPECT_TRUE(markup.LoadFromFile(L"limit.xml")) << LastError(markup);
        ExpectFailure(markup, L"missing.xml", L"Could not find ziped file");
        // The archive has this name only under img, so the whole path must match and not just its
        // last part.
        ExpectFailure(markup, L"doc.xml", L"Could not find ziped file");
        ExpectFailure(markup, L"empty.xml", L"File is empty");
        ExpectFailure(markup, L"large.xml", L"File too large");
        ExpectFailure(markup, L"damaged.xml", L"Could not unzip file");
        EXPECT_FALSE(markup.LoadFromFile(L"broken.xml"));
        EXPECT_EQ(L"Expected attribute value", LastError(markup));
        // A member is read after a failed one through the same handle.
        EXPECT_TRUE(markup.LoadFromFile(L"login.xml")) << LastError(markup);
    }

    ziptest::Archive m_archive;
    std::wstring m_archivePath;
};

TEST_F(MarkupArchiveTest, FileArchiveOpenedPerRead)
{
    CPaintManagerUI::SetResourceZip(L"skin.zip", false);
    ExpectArchiveReads();
    // Without caching, the archive must be closed again after the reads, failed ones included.
    EXPECT_TRUE(Removable(m_archivePath));
}

TEST_F(MarkupArchiveTest, CachedFileArchive)
{
    CPaintManagerUI::SetResourceZip(L"skin.zip", true);
    // Confirms that a handle is held open, so the reads below go through it.
    ASSERT_NE(nullptr, CPaintManagerUI::GetResourceZipHandle());
    ExpectArchiveReads();
}

TEST_F(MarkupArchiveTest, MemoryArchive)
{
    // The bytes belong to the fixture, which outlives the reads, and TearDown resets the setting
    // before they are destroyed.
    CPaintManagerUI::SetResourceZip(m_archive.bytes.data(), static_cast<unsigned>(m_archive.bytes.size()));
    ASSERT_STREQ(L"membuffer", CPaintManagerUI::GetResourceZip().GetData());
    ExpectArchiveReads();
}

// Plain files beside the archive are not consulted in archive mode.
TEST_F(MarkupArchiveTest, MissingArchive)
{
    Write(L"loose.xml", kDocument);
    CMarkup markup;
    CPaintManagerUI::SetResourceZip(L"absent.zip", false);
    ExpectFailure(markup, L"loose.xml", L"Error opening zip file");
    CPaintManagerUI::SetResourceZip(L"absent.zip", true);
    ExpectFailure(markup, L"loose.xml", L"Error opening zip file");
    // This file exists but is not an archive, and the message is the same as for an absent one.
    CPaintManagerUI::SetResourceZip(L"loose.xml", false);
    ExpectFailure(markup, L"loose.xml", L"Error opening zip file");
}

} // namespace
