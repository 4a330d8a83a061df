// Where a document comes from (text, file, archive member, executable
// resource), what a failed load reports, and Include elements, which load
// further documents the same way.
#include "tests/support/MarkupTestSupport.h"
#include "tests/support/ResourceTestSupport.h"
#include "tests/support/TestZipWriter.h"
#include "tests/support/TimeLimit.h"
#include "tests/ui/skin/BuilderTestSupport.h"
#include "tools/png/PngFile.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/resource/ResourceReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using namespace Veneer;
using namespace buildertest;

namespace {

// Every test works in a resource directory of its own documents and hands the tree it builds to an
// owner, usually root. TearDown then checks that no probe is left, which makes each test a leak
// test as well.
class BuilderSourceTest : public restest::ResourceDirTest
{
protected:
    void TearDown() override
    {
        // The order matters: the tree is freed first, then the probes are counted, and only then
        // does the base class clean up.
        root.reset();
        EXPECT_EQ(0, LiveProbes());
        restest::ResourceDirTest::TearDown();
    }

    // Takes wide text, so tests can write names in any script; the file gets it as UTF-8. Tests
    // that need exact bytes call WriteResourceFile themselves.
    void WriteDocument(const std::wstring& name, const std::wstring& text) const
    {
        WriteResourceFile(name, markuptest::Utf8(text));
    }

    ProbeCallback callback;
    // Owns either the control that Create returned or, when a test passes a parent, that parent.
    // In the second case the returned control belongs to the parent and must not be put here too,
    // or it would be deleted twice.
    std::unique_ptr<CControlUI> root;
};

// ---- The three sources --------------------------------------------------------

TEST_F(BuilderSourceTest, TextThatStartsWithATagIsTheDocument)
{
    CDialogBuilder builder;
    root.reset(builder.Create(L"<Window><Probe name=\"inline\"/></Window>", nullptr, &callback));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"inline", root->GetName());
    // The builder keeps the parsed document after the build, so its root element can still be
    // read.
    EXPECT_STREQ(L"Window", builder.GetMarkup()->GetRoot().GetName());
}

TEST_F(BuilderSourceTest, OtherTextIsAFileInTheResourceDirectory)
{
    // UTF-8 with a byte-order mark, as the client's own documents are written.
    WriteResourceFile(L"doc.xml",
                      "\xEF\xBB\xBF" + markuptest::Utf8(L"<Window><Probe name=\"\u65B0\u5B8B\"/></Window>"));
    CDialogBuilder builder;
    root.reset(builder.Create(L"doc.xml", nullptr, &callback));
    ASSERT_NE(nullptr, root);
    // The name would not match if the mark were taken as text or the bytes were read in another
    // encoding.
    EXPECT_STREQ(L"\u65B0\u5B8B", root->GetName());
}

TEST_F(BuilderSourceTest, OtherTextIsAMemberWhenAnArchiveIsSet)
{
    // Stored as skin/doc.xml and asked for below as SKIN\Doc.XML, so the lookup has to ignore both
    // letter case and the kind of separator.
    const ziptest::Archive archive = ziptest::WriteZip({{"skin/doc.xml", "<Window><Probe name=\"zipped\"/></Window>"}});
    WriteResourceFile(L"skin.zip", std::string(archive.bytes.begin(), archive.bytes.end()));
    // From here on the name is looked up in the archive; no loose doc.xml exists that could answer
    // instead.
    CPaintManagerUI::SetResourceZip(L"skin.zip", false);
    CDialogBuilder builder;
    root.reset(builder.Create(L"SKIN\\Doc.XML", nullptr, &callback));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"zipped", root->GetName());
}

// Resources of builder_tests.rc.
constexpr unsigned kResourceRoot = 201;
// These numbers have to agree with the resource script, or the tests below ask for resources that
// do not exist.
constexpr unsigned kResourceSelf = 203;
constexpr unsigned kResourceByName = 204;
constexpr unsigned kResourceNumberedType = 205;

TEST_F(BuilderSourceTest, AnIdIsAnExecutableResourceAndItsIncludesAreIdsToo)
{
    // With a parent passed in, all top-level controls of the document become its children, which
    // lets a test see more than the single control that Create returns.
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    CDialogBuilder builder;
    // The result is the first control built, "resource"; the two rows from the include follow it
    // in the parent.
    CControlUI* pFirst = builder.Create(kResourceRoot, L"xml", &callback, nullptr, pParent);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_STREQ(L"resource", pFirst->GetName());
    EXPECT_EQ((std::vector<std::wstring>{L"resource", L"row", L"row"}), ChildNames(pParent));
}

TEST_F(BuilderSourceTest, ATypeCanBeANumber)
{
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    CDialogBuilder builder;
    // RT_RCDATA is a number cast to a pointer and not a string, so the type has to be passed on
    // without ever being read as text.
    ASSERT_NE(nullptr, builder.Create(kResourceNumberedType, RT_RCDATA, &callback, nullptr, pParent));
    EXPECT_EQ((std::vector<std::wstring>{L"rcdata", L"rcdata row"}), ChildNames(pParent));
}

TEST_F(BuilderSourceTest, AResourceDocumentIncludesNoFiles)
{
    // The file exists on purpose. Were the resource's include looked up in the directory, a probe
    // named "file" would join the expected "named".
    WriteDocument(L"row.xml", L"<Window><Probe name=\"file\"/></Window>");
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    CDialogBuilder builder;
    ASSERT_NE(nullptr, builder.Create(kResourceByName, L"xml", &callback, nullptr, pParent));
    EXPECT_EQ(std::vector<std::wstring>{L"named"}, ChildNames(pParent));
}

TEST_F(BuilderSourceTest, AResourceDocumentIncludingItselfIsFollowedOnce)
{
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    CDialogBuilder builder;
    ASSERT_NE(nullptr, builder.Create(kResourceSelf, L"xml", &callback, nullptr, pParent));
    // One "self" means that the document was built once and its include of itself added nothing.
    EXPECT_EQ(std::vector<std::wstring>{L"self"}, ChildNames(pParent));
}

TEST_F(BuilderSourceTest, AnAlreadyLoadedDocumentIsBuiltByTheShortForm)
{
    CDialogBuilder builder;
    // Create below takes no source, so it builds from whatever the markup object holds at that
    // moment.
    ASSERT_TRUE(builder.GetMarkup()->Load(L"<Window><Probe name=\"loaded\"/></Window>"));
    root.reset(builder.Create(&callback));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"loaded", root->GetName());
}

// ---- Failed loads ---------------------------------------------------------------

struct FailureCase
{
    // Used only to label a failing case.
    const wchar_t* what;
    const wchar_t* xml;  // text or file name
    unsigned resourceId; // used when xml is null
};

// Three kinds of failure: text that does not parse, sources that cannot be found, and a
// well-formed document that yields no control. The last one fails without a parse error, so its
// expected report is that of a successful load.
const FailureCase kFailureCases[] = {
    {L"unclosed element", L"<Window><Probe></Window>", 0},
    {L"bad attribute", L"<Window><Probe name=x/></Window>", 0},
    {L"text before the root", L"garbage<Window/>", 0},
    {L"no element at all", L"<?xml version=\"1.0\"?>", 0},
    {L"missing file", L"absent.xml", 0},
    {L"empty name", L"", 0},
    {L"missing resource", nullptr, 999},
    {L"document with no controls", L"<Window size=\"1,1\"><Font name=\"Arial\"/></Window>", 0},
};

class BuilderFailureTest : public BuilderSourceTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(BuilderFailureTest, YieldsNullAndTheParsersReport)
{
    const FailureCase& c = GetParam();
    CDialogBuilder builder;
    CPaintManagerUI pm;
    // A text or file name goes to one overload, a resource number with its type to the other.
    CControlUI* pRoot =
        c.xml ? builder.Create(c.xml, nullptr, &callback, &pm) : builder.Create(c.resourceId, L"xml", &callback, &pm);
    EXPECT_EQ(nullptr, pRoot) << c.what;
    // The builder reports what the markup parser reports for the same input.
    CMarkup markup;
    // Follows the builder's own rule: text that starts with "<" is the document, anything else is
    // a file name. The empty name therefore goes to LoadFromFile. For a missing resource neither
    // branch runs, and the report is compared with that of a parser that has loaded nothing.
    if (c.xml && c.xml[0] == L'<') markup.Load(c.xml);
    else if (c.xml) markup.LoadFromFile(c.xml);
    wchar_t message[100] = {};
    wchar_t location[50] = {};
    builder.GetLastErrorMessage(message, 100);
    builder.GetLastErrorLocation(location, 50);
    // Comparing with the parser's own answer keeps the test independent of the wording of the
    // messages.
    EXPECT_EQ(markuptest::LastError(markup), message) << c.what;
    EXPECT_EQ(markuptest::LastLocation(markup), location) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Inputs, BuilderFailureTest, ::testing::ValuesIn(kFailureCases));

TEST_F(BuilderSourceTest, AParseErrorIsReportedWithItsLocation)
{
    CDialogBuilder builder;
    EXPECT_EQ(nullptr, builder.Create(L"<Window><Probe></Window>", nullptr, &callback));
    wchar_t message[100] = {};
    builder.GetLastErrorMessage(message, 100);
    // Makes the prefix check below meaningful, as an empty message would have an empty prefix.
    EXPECT_STRNE(L"", message);
    // A short buffer gets a terminated prefix.
    wchar_t shortMessage[4] = {L'x', L'x', L'x', L'x'};
    // The buffer starts out full of x without a terminator, so the comparison only works if the
    // call writes one itself: three characters and a null.
    builder.GetLastErrorMessage(shortMessage, 4);
    EXPECT_EQ(std::wstring(message).substr(0, 3), shortMessage);
}

// ---- Include ------------------------------------------------------------------

TEST_F(BuilderSourceTest, IncludeAddsCountCopiesToTheCurrentParent)
{
    WriteDocument(L"row.xml", L"<Window><Probe name=\"r1\"/><Probe name=\"r2\"/></Window>");
    // The builder is a temporary that is destroyed at the end of this statement, while the tree it
    // made lives on in root.
    root.reset(CDialogBuilder().Create(L"<Window><Box><Probe name=\"before\"/><Include count=\"3\" source=\"row.xml\"/>"
                                       L"<Probe name=\"after\"/></Box></Window>",
                                       nullptr, &callback));
    ASSERT_NE(nullptr, root);
    // Each copy is the whole document, so the rows come as r1, r2, r1, r2 and not grouped by name,
    // and they stand where the Include stood, between "before" and "after".
    EXPECT_EQ((std::vector<std::wstring>{L"before", L"r1", L"r2", L"r1", L"r2", L"r1", L"r2", L"after"}),
              ChildNames(root.get()));
}

struct IncludeCase
{
    // The element as written inside the Box, and the names of the children the Box must then have.
    const wchar_t* include;
    std::vector<std::wstring> children;
};

// Without a count there is one copy. Zero, negative numbers and a count that is not a number give
// none, and so does a source that is absent or empty; none of these makes the build fail. The
// escaped source shows that the rule about a leading "<" holds for includes too.
const IncludeCase kIncludeCases[] = {
    {L"<Include source=\"row.xml\"/>", {L"r"}},
    {L"<Include count=\"0\" source=\"row.xml\"/>", {}},
    {L"<Include count=\"-2\" source=\"row.xml\"/>", {}},
    {L"<Include count=\"two\" source=\"row.xml\"/>", {}},
    {L"<Include count=\"2\"/>", {}},
    {L"<Include/>", {}},
    {L"<Include source=\"\"/>", {}},
    // A missing document is tried once, however many copies were asked for.
    {L"<Include count=\"2000000000\" source=\"absent.xml\"/>", {}},
    {L"<Include source=\"&lt;Window&gt;&lt;Probe name=&quot;inline&quot;/&gt;&lt;/Window&gt;\"/>", {L"inline"}},
    {L"<Include source=\"ROW.XML\"/>", {L"r"}},
};

class BuilderIncludeTest : public BuilderSourceTest, public ::testing::WithParamInterface<IncludeCase>
{};

TEST_P(BuilderIncludeTest, AddsWhatTheSourceHolds)
{
    WriteDocument(L"row.xml", L"<Window><Probe name=\"r\"/></Window>");
    const std::wstring xml = std::wstring(L"<Window><Box>") + GetParam().include + L"</Box></Window>";
    root.reset(CDialogBuilder().Create(xml.c_str(), nullptr, &callback));
    // The Box is there whatever the include adds, so even the cases without children must return a
    // tree.
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(GetParam().children, ChildNames(root.get()));
}

INSTANTIATE_TEST_SUITE_P(Forms, BuilderIncludeTest, ::testing::ValuesIn(kIncludeCases));

TEST_F(BuilderSourceTest, AnIncludeCountIsBounded)
{
    // An excessive count is cut down to the limit and the build still succeeds, unlike the bounds
    // on the whole build tested further down, which make it fail.
    root.reset(CDialogBuilder().Create(
        L"<Window><Box><Include count=\"2000000000\" source=\"&lt;Window&gt;&lt;Probe/&gt;&lt;/Window&gt;\"/>"
        L"</Box></Window>",
        nullptr, &callback));
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(static_cast<size_t>(CDialogBuilder::MAX_INCLUDE_COUNT), ChildNames(root.get()).size());
}

TEST_F(BuilderSourceTest, ADocumentIncludingItselfIsNotFollowedIntoItself)
{
    // The include spells the name with a capital, so recognising the document as one already being
    // built must not depend on letter case.
    WriteDocument(L"self.xml", L"<Window><Probe name=\"s\"/><Include count=\"3\" source=\"Self.xml\"/></Window>");
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    // The count of 3 has no effect here, since each of those copies would be the document inside
    // itself.
    ASSERT_NE(nullptr, CDialogBuilder().Create(L"self.xml", nullptr, &callback, nullptr, pParent));
    EXPECT_EQ(std::vector<std::wstring>{L"s"}, ChildNames(pParent));
    // Included three times from elsewhere, each copy still stops at itself.
    ProbeBox* pOther = new ProbeBox;
    std::unique_ptr<CControlUI> other(pOther);
    CDialogBuilder().Create(L"<Window><Include count=\"3\" source=\"self.xml\"/></Window>", nullptr, &callback, nullptr,
                            pOther);
    // Three copies one after another are allowed, because a document counts as open only while it
    // is being built. Each adds its one "s" and drops its own include.
    EXPECT_EQ((std::vector<std::wstring>{L"s", L"s", L"s"}), ChildNames(pOther));
}

TEST_F(BuilderSourceTest, DocumentsIncludingEachOtherEnd)
{
    WriteDocument(L"a.xml", L"<Window><Probe name=\"a\"/><Include count=\"4\" source=\"b.xml\"/></Window>");
    WriteDocument(L"b.xml", L"<Window><Probe name=\"b\"/><Include count=\"4\" source=\"a.xml\"/></Window>");
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    ASSERT_NE(nullptr, CDialogBuilder().Create(L"a.xml", nullptr, &callback, nullptr, pParent));
    // The a.xml document adds "a" and then four copies of b.xml. Inside each copy a.xml is still
    // open, so its includes add nothing: 1 + 4 = 5 names.
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"b", L"b", L"b"}), ChildNames(pParent));
}

TEST_F(BuilderSourceTest, AChainOfIncludesStopsAtTheDepthBound)
{
    // The chain must be longer than the depth bound. The last file, c39.xml, includes a c40.xml
    // that does not exist, so with a bound of 39 or more it would be the missing file that ended
    // the chain and not the bound.
    const int files = 40;
    for (int i = 0; i < files; ++i) {
        WriteDocument(L"c" + std::to_wstring(i) + L".xml", L"<Window><Probe name=\"c" + std::to_wstring(i) +
                                                               L"\"/><Include source=\"c" + std::to_wstring(i + 1) +
                                                               L".xml\"/></Window>");
    }
    ProbeBox* pParent = new ProbeBox;
    root.reset(pParent);
    ASSERT_NE(nullptr, CDialogBuilder().Create(L"c0.xml", nullptr, &callback, nullptr, pParent));
    const std::vector<std::wstring> names = ChildNames(pParent);
    // The document c0.xml is at depth 0 and adds a control as well, so a bound of N gives N + 1
    // controls, the last of them named c followed by N.
    ASSERT_EQ(static_cast<size_t>(CDialogBuilder::MAX_INCLUDE_DEPTH + 1), names.size());
    EXPECT_EQ(L"c" + std::to_wstring(CDialogBuilder::MAX_INCLUDE_DEPTH), names.back());
}

TEST_F(BuilderSourceTest, AnIncludeWithoutParentGivesTheResultWhenItComesFirst)
{
    WriteDocument(L"row.xml", L"<Window><Probe name=\"r1\"/><Probe name=\"r2\"/></Window>");
    root.reset(CDialogBuilder().Create(
        L"<Window><Include count=\"2\" source=\"row.xml\"/><Probe name=\"after\"/></Window>", nullptr, &callback));
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ(L"r1", root->GetName());
    // Without a parent only one control can be returned. Of the two rows in each copy and the
    // probe after them, just the first "r1" may still be alive.
    EXPECT_EQ(1, LiveProbes());
}

TEST_F(BuilderSourceTest, AnIncludedDocumentsResourcesReachTheManager)
{
    WriteDocument(L"styled.xml", L"<Window><Default name=\"Probe\" value=\"text=&quot;styled&quot;\"/>"
                                 L"<Font name=\"Arial\" size=\"9\"/><Probe name=\"p\"/></Window>");
    // The manager is declared after the fixture's root and so is destroyed before it, at the end
    // of the test body.
    CPaintManagerUI pm;
    root.reset(CDialogBuilder().Create(L"<Window><Box><Include count=\"2\" source=\"styled.xml\"/></Box></Window>",
                                       nullptr, &callback, &pm));
    ASSERT_NE(nullptr, root);
    // Each copy adds one probe, so index 1 is the probe of the second copy; the default text must
    // reach that one too.
    CControlUI* pProbe = ChildAt(root.get(), 1);
    EXPECT_STREQ(L"styled", pProbe->GetText());
    // Each copy registers its font again: two copies of one Font element give two entries.
    EXPECT_EQ(2u, pm.GetCustomFontCount());
}

// ---- The work of one build ----------------------------------------------------

class BuilderWorkTest : public BuilderSourceTest
{
protected:
    // Puts a copy of the login skin beside the documents a test writes, so that an Include can
    // name it without leaving the resource directory.
    void SetUp() override
    {
        BuilderSourceTest::SetUp();
        std::vector<unsigned char> login;
        ASSERT_TRUE(ReadWholeFile(L"" SKIN_DIR L"/login.xml", login));
        WriteResourceFile(L"login.xml", std::string(login.begin(), login.end()));
    }

    // Builds xml within a time limit: null, with the reason and where the
    // bound was reached.
    void ExpectRefused(const wchar_t* xml, const wchar_t* reason, const wchar_t* where)
    {
        // Made outside the lambda, because the message and location are read from it after the
        // build.
        CDialogBuilder builder;
        testsupport::RunWithinTimeLimit(std::chrono::seconds(10), "build",
                                        [&] { root.reset(builder.Create(xml, nullptr, &callback)); });
        // Nothing of the unfinished tree may come back, and TearDown then checks that its probes
        // were deleted as well.
        EXPECT_EQ(nullptr, root);
        wchar_t message[100] = {};
        wchar_t location[100] = {};
        builder.GetLastErrorMessage(message, 100);
        builder.GetLastErrorLocation(location, 100);
        EXPECT_STREQ(reason, message);
        // The location names what the build had reached: a control's element for the control
        // bound, the included document's name for the other two.
        EXPECT_STREQ(where, location);
    }
};

// 86 bytes that once took seconds to build, lay out and paint.
TEST_F(BuilderWorkTest, IncludingTheLoginSkinTenThousandTimesFailsAtOnce)
{
    // The login skin brings several controls per copy, so the control bound is met long before the
    // copies are through, and the Control after the Include is never reached.
    ExpectRefused(L"<Window size=\"1024,545\"><Include count=\"10000\" source=\"login.xml\"/><Control/></Window>",
                  L"Too many controls", L"Container");
}

// Two levels of 10,000 make 10^8 copies, which never finished; each bound
// stops its own kind of chain.
TEST_F(BuilderWorkTest, AChainOfIncludesMultipliesNoFurtherThanTheBounds)
{
    WriteDocument(L"many.xml", L"<Window><Include count=\"10000\" source=\"login.xml\"/></Window>");
    ExpectRefused(L"<Window><Include count=\"10000\" source=\"many.xml\"/></Window>", L"Too many controls",
                  L"Container");
    // This document has no controls, so the control bound can never end the chain; only counting
    // the included documents does.
    WriteDocument(L"empty.xml", L"<Window/>");
    WriteDocument(L"empties.xml", L"<Window><Include count=\"10000\" source=\"empty.xml\"/></Window>");
    ExpectRefused(L"<Window><Include count=\"10000\" source=\"empties.xml\"/></Window>", L"Too many included documents",
                  L"empty.xml");
    // Again no controls, but over 2,000 characters in each copy. The 10 x 10,000 copies asked for
    // would come to more than 200 million characters, and the text bound has to be met before the
    // one on documents.
    WriteDocument(L"text.xml", L"<Window note=\"" + std::wstring(2000, L'x') + L"\"/>");
    WriteDocument(L"texts.xml", L"<Window><Include count=\"10000\" source=\"text.xml\"/></Window>");
    ExpectRefused(L"<Window><Include count=\"10\" source=\"texts.xml\"/></Window>", L"Too much included text",
                  L"text.xml");
}

// Every copy of an included document asks for its pictures again; each is
// decoded once per build all the same.
TEST_F(BuilderWorkTest, APictureRepeatedByIncludesIsDecodedOnce)
{
    // About 4.2 million pixels, or 16 MiB at four bytes each. Decoding that for each of the 5,000
    // copies would come to some 78 GiB and would not fit in the time limit.
    const std::vector<uint32_t> pixels(2048 * 2048, 0xFF336699);
    // The name is appended directly, so m_dir has to end with a separator.
    ASSERT_TRUE(pngfile::WritePng(m_dir + L"big.png", 2048, 2048, pixels));
    WriteDocument(L"pictured.xml", L"<Window><Image name=\"big.png\" mask=\"#FFFF00FF\"/><Probe/></Window>");
    CPaintManagerUI pm;
    testsupport::RunWithinTimeLimit(std::chrono::seconds(10), "build", [&] {
        root.reset(CDialogBuilder().Create(
            L"<Window><Box><Include count=\"5000\" source=\"pictured.xml\"/></Box></Window>", nullptr, &callback, &pm));
    });
    ASSERT_NE(nullptr, root);
    // One probe per copy shows that all the copies were built and that the speed does not come
    // from skipping any.
    EXPECT_EQ(5000u, ChildNames(root.get()).size());
    const TImageInfo* image = pm.GetImage(L"big.png");
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(2048, image->nX);
}

// A build of exactly as many controls as the bound is whole; one more
// fails it.
TEST_F(BuilderWorkTest, TheControlBoundIsExact)
{
    WriteDocument(L"row.xml", L"<Window><Probe/></Window>");
    // The Box counts as one control and the first Include gives MAX_INCLUDE_COUNT, so this is what
    // is left. With a bound of 15,000 and a count of 10,000, for instance, it would be 4,999. It
    // has to stay between 0 and MAX_INCLUDE_COUNT, or the second Include cannot fill the gap
    // exactly.
    const int rest = CDialogBuilder::MAX_BUILD_CONTROLS - 1 - CDialogBuilder::MAX_INCLUDE_COUNT;
    // The Box is left open, so the same text can be closed as it is or given one more control
    // first. The literal 10000 has to be at least MAX_INCLUDE_COUNT for the sum above to hold.
    const std::wstring xml = L"<Window><Box><Include count=\"10000\" source=\"row.xml\"/><Include count=\"" +
                             std::to_wstring(rest) + L"\" source=\"row.xml\"/>";
    root.reset(CDialogBuilder().Create((xml + L"</Box></Window>").c_str(), nullptr, &callback));
    ASSERT_NE(nullptr, root);
    // One less than the bound, since the Box is itself a control but not among its own children.
    EXPECT_EQ(static_cast<size_t>(CDialogBuilder::MAX_BUILD_CONTROLS - 1), ChildNames(root.get()).size());
    // Frees the full tree first, so that the second build does not run while all those controls
    // are still alive.
    root.reset();
    // The added Probe is the first control over the bound, which is why the location names it.
    ExpectRefused((xml + L"<Probe/></Box></Window>").c_str(), L"Too many controls", L"Probe");
}

} // namespace
