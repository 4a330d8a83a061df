// Randomly damaged skin and settings documents: every load must return, a
// failure must leave a message and an empty document, and a success must
// give a tree whose every node and attribute can be walked. The inputs end
// at a no-access page, so decoding cannot read past them unseen. Seeded and
// time-boxed; a failure names its seed.
#include "ui/resource/Markup.h"

#include "tests/support/Mutator.h"

#include "tests/support/GuardedBuffer.h"
#include "tests/support/MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

using namespace Veneer;

namespace {

// Feeds damaged copies of three small documents to CMarkup::LoadFromMem and checks what must hold
// whatever the damage. Corpus supplies each document in several encodings, the Mutator alters one
// of them with the help of kTokens, LoadAndCheck loads it from a guarded buffer, and WalkTree
// visits the tree if there is one. CorpusLoads shows that the undamaged inputs are accepted, so
// the random runs start from working markup. The choices within a run are drawn from its seed,
// which is why reporting the seed is enough to repeat it.
const char kLoginSkin[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Window size=\"1024,545\" caption=\"0,0,0,545\" bktrans=\"true\">\r\n"
    "  <Container>\r\n"
    "    <VerticalLayout name=\"VerticalLayoutUI1\" bkimage=\"file='loginBg.png'  mask='0xffff00ff'\">\r\n"
    "      <Button name=\"minbtn\" float=\"true\" pos=\"827,86,852,111\" tooltip=\"&lt;min&gt;\"\r\n"
    "              normalimage=\"file=&apos;minimize_n.png&apos;\" hotimage=\"file='minimize_h.png'\" />\r\n"
    "      <Button name=\"closebtn\" float=\"true\" pos=\"857,86,882,111\" normalimage=\"close_n.png\"/>\r\n"
    "    </VerticalLayout>\r\n"
    "  </Container>\r\n"
    "</Window>\r\n";

// Adds what the first skin lacks: a byte-order mark, a comment, and names and values with
// multi-byte UTF-8 sequences that damage can split.
const char kGameSkin[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>\r\n"
    "<Window size=\"1280,800\" mininfo=\"800,600\" caption=\"0,0,0,32\" sizebox=\"4,4,4,4\">\r\n"
    "<!-- title bar, then the game -->\r\n"
    "<Font name=\"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91\" size=\"12\" default=\"true\" />\r\n"
    "<Container><VerticalLayout bkimage=\"file='PlayGameBg.png' corner='10,32,10,10' mask='0xffff00ff'\">\r\n"
    "  <HorizontalLayout height=\"32\">\r\n"
    "    <HorizontalLayout width=\"330\"><Control width=\"10\"/>\r\n"
    "      <Label name=\"titelLabel\" text=\"\" textcolor=\"#00FFFBF0\" disabledtextcolor=\"#FFA7A6AA\"/>\r\n"
    "    </HorizontalLayout>\r\n"
    "    <HorizontalLayout width=\"135\">\r\n"
    "      <Button name=\"kefubtn\" tooltip=\"\xE5\xAE\xA2\xE6\x9C\x8D\" width=\"27\" height=\"27\"\r\n"
    "        normalimage=\"file='kefubtn.png' source='0,0,27,27'\" hotimage=\"file='kefubtn.png' "
    "source='27,0,54,27'\"/>\r\n"
    "      <Button name=\"maxbtn\" visible=\"false\" normalimage=\"file='maxbtn.png' source='0,0,27,27'\"/>\r\n"
    "    </HorizontalLayout>\r\n"
    "  </HorizontalLayout>\r\n"
    "  <HorizontalLayout><Control width=\"2\"/>\r\n"
    "    <WebBrowser name=\"WebBrowser\" clsid=\"{8856F961-340A-11D0-A96B-00C04FD705A2}\" autonavi=\"true\" "
    "delaycreate=\"true\"/>\r\n"
    "  </HorizontalLayout>\r\n"
    "</VerticalLayout></Container>\r\n"
    "</Window>\r\n";

// Contributes text between tags and escaped quotes within it, and its lines end in a bare line
// feed where the skins use a carriage return as well.
const char kSettings[] = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                         "<microClient>\n"
                         "\t<loginFrameSize value=\"1024,545\"/>\n"
                         "\t<loginWebRect value=\"292,139,862,489\"/>\n"
                         "\t<loginURL value=\"http://example.invalid/login?a=1&amp;b=2\"/>\n"
                         "\t<playGamekeyWord value=\"client=pc\">text &quot;value&quot;</playGamekeyWord>\n"
                         "\t<clientName value=\"Velmora\"/>\n"
                         "</microClient>\n";

// Fragments with a meaning to the parser or the decoder, so that damage reaches more than plain
// text. Among them are UTF-8 sequences both whole and cut, and the marks of other encodings. The
// NUL needs its explicit length, since the bare literal would make an empty string.
const std::vector<std::string> kTokens = {
    "<",
    ">",
    "\"",
    "'",
    "&",
    "/>",
    "</",
    "=",
    " ",
    "\r\n",
    "\t",
    "&amp;",
    "&lt;",
    "&quot;",
    "&apos;",
    "&#65;",
    "<!--",
    "-->",
    "<?",
    "?>",
    "<!",
    "<a>",
    "</a>",
    "<b x=\"1\"/>",
    "\xEF\xBB\xBF",
    "\xE4\xB8",
    "\xE4\xB8\xAD",
    "\xC3",
    "\xF0\x9F\x98\x80",
    std::string("\0", 1),
    "\xFF\xFE",
    "\xFE\xFF",
};

// Walks the whole tree without recursion and reads every string it hands
// out, each of which must lie within the document (at most maxLength
// characters). Returns the number of elements, stopping beyond maxElements.
size_t WalkTree(const CMarkup& markup, size_t maxLength, size_t maxElements)
{
    size_t elements = 0;
    std::vector<CMarkupNode> pending;
    if (markup.GetRoot().IsValid()) pending.push_back(markup.GetRoot());
    // The count can reach maxElements + 1 and then the walk stops. A tree whose child links led
    // back to an earlier element would therefore end here with a result above the caller's limit.
    while (!pending.empty() && elements <= maxElements) {
        CMarkupNode node = pending.back();
        pending.pop_back();
        ++elements;
        EXPECT_LE(std::wcslen(node.GetName()), maxLength);
        EXPECT_LE(std::wcslen(node.GetValue()), maxLength);
        int count = node.GetAttributeCount();
        EXPECT_LE(count, static_cast<int>(CMarkupNode::MAX_XML_ATTRIBUTES));
        wchar_t buffer[16];
        for (int i = 0; i < count; ++i) {
            const wchar_t* name = node.GetAttributeName(i);
            EXPECT_LE(std::wcslen(name), maxLength);
            EXPECT_LE(std::wcslen(node.GetAttributeValue(i)), maxLength);
            // Looks up by name what was just found by index, so the two ways of access must agree.
            // With duplicate names the lookup may meet another attribute, so only its success is
            // checked.
            EXPECT_TRUE(node.HasAttribute(name));
            // Many values are longer than 16 characters, so this also covers the copy of a value
            // that does not fit, which must still succeed.
            EXPECT_TRUE(node.GetAttributeValue(name, buffer, 16));
        }
        for (CMarkupNode child = node.GetChild(); child.IsValid(); child = child.GetSibling()) {
            // Both sides are pointers and are compared as addresses, not as text. A parent link to
            // another element that happens to have the same name would fail.
            EXPECT_EQ(node.GetName(), child.GetParent().GetName());
            pending.push_back(child);
        }
    }
    return elements;
}

void LoadAndCheck(const std::string& bytes, int encoding, bool preserveWhitespace)
{
    testsupport::GuardedBuffer buffer(bytes.size() + 1);
    const unsigned char* data = buffer.Place(bytes.data(), bytes.size());
    CMarkup markup;
    // Set before the load, because whitespace is handled while the text is parsed.
    markup.SetPreserveWhitespace(preserveWhitespace);
    // Either outcome is acceptable. For an empty input both limits of the walk are zero, so a
    // successful load must have no root.
    if (markup.LoadFromMem(data, static_cast<unsigned long>(bytes.size()), encoding)) {
        ASSERT_TRUE(markup.IsValid());
        // Every element takes at least two characters of text ("<" and one
        // more), and no decoding yields more characters than bytes.
        EXPECT_LE(WalkTree(markup, bytes.size(), bytes.size() / 2), bytes.size() / 2);
    } else {
        EXPECT_FALSE(markup.IsValid());
        EXPECT_NE(L"", markuptest::LastError(markup));
    }
}

// Utf-16 forms are damaged after encoding, so odd sizes and broken
// surrogates turn up as well.
std::vector<std::pair<std::string, int>> Corpus()
{
    // Ends up with ten entries: four for the login skin and three each for the two documents that
    // begin with a UTF-8 mark, as those have no ANSI form.
    std::vector<std::pair<std::string, int>> corpus;
    for (const char* document : {kLoginSkin, kGameSkin, kSettings}) {
        const bool utf8Mark = std::strncmp(document, "\xEF\xBB\xBF", 3) == 0;
        corpus.push_back({document, MARKUP_ENCODING_UTF8});
        // No byte-order mark is skipped in the ANSI code page.
        if (!utf8Mark) corpus.push_back({document, MARKUP_ENCODING_ANSI});
        // Steps over the UTF-8 mark, since Utf16 writes a mark of its own and a second one would
        // become part of the text.
        const char* text = utf8Mark ? document + 3 : document;
        // UTF-8 never decodes to more UTF-16 units than it has bytes, so the byte count plus one
        // for the terminator is enough room.
        std::wstring wide(std::strlen(text) + 1, L'\0');
        // A length of -1 makes the conversion include the terminator in its count, and the
        // subtraction takes it off again.
        wide.resize(
            static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], static_cast<int>(wide.size()))) -
            1);
        corpus.push_back({markuptest::Utf16(wide, false), MARKUP_ENCODING_UTF16});
        corpus.push_back({markuptest::Utf16(wide, true), MARKUP_ENCODING_UTF16});
    }
    return corpus;
}

TEST(MarkupFuzz, CorpusLoads)
{
    for (const auto& entry : Corpus()) {
        CMarkup markup;
        ASSERT_TRUE(markuptest::LoadBytes(markup, entry.first, entry.second)) << markuptest::LastError(markup);
        // The login skin is the smallest with exactly five elements: a window, a container, a
        // layout and two buttons. Removing one from it would fail this check.
        EXPECT_GE(WalkTree(markup, entry.first.size(), entry.first.size()), 5u);
    }
}

TEST(MarkupFuzz, DamagedDocumentsLoadOrFailCleanly)
{
    const auto corpus = Corpus();
    int runs = testsupport::RunWithin(std::chrono::milliseconds(2000), 200000, 1, [&](uint32_t seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testsupport::Mutator mutator(seed, kTokens);
        // The entry, the damage and the whitespace setting are drawn in turn from the same
        // mutator. Changing the order or number of draws changes what a given seed stands for.
        const auto& entry = corpus[mutator.Below(static_cast<uint32_t>(corpus.size()))];
        std::string damaged = mutator.Mutate(entry.first, 6);
        // Whitespace is preserved for three of the four possible draws and collapsed for the
        // fourth.
        LoadAndCheck(damaged, entry.second, mutator.Below(4) != 0);
        return !HasFailure();
    });
    // Keeps the test from passing when the time limit allowed hardly any runs.
    EXPECT_GT(runs, 100);
}

} // namespace
