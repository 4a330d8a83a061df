// The markup parser: document shapes, values and entities, attributes,
// navigation, every parse error with its location, and nothing but clean
// failures from malformed input.
#include "ui/resource/Markup.h"

#include "tests/support/MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Veneer;
using markuptest::LastError;
using markuptest::LastLocation;

namespace {

// The first lines of a skin document as the skin archive carries them.
const char kSkinDocument[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
    "<Window size=\"1024,545\" caption=\"0,0,0,545\" bktrans=\"true\">\r\n"
    "  <!-- the login screen -->\r\n"
    "  <Container>\r\n"
    "    <VerticalLayout name=\"VerticalLayoutUI1\" bkimage=\"file='loginBg.png'  mask='0xffff00ff'\">\r\n"
    "      <Button name=\"minbtn\" float=\"true\" normalimage=\"file=&apos;minimize_n.png&apos;\" />\r\n"
    "      <Button name=\"closebtn\" float=\"true\"/>\r\n"
    "    </VerticalLayout>\r\n"
    "  </Container>\r\n"
    "</Window>\r\n";

// Loads bytes instead of wide text, so the byte-order mark, the XML declaration and the UTF-8
// decoding all come before the first element. None of them may leave a trace in the tree, and
// neither may the comment: the first child of Window has to be Container, with VerticalLayout
// directly below it.
TEST(MarkupDocument, SkinDocumentWithByteOrderMarkAndDeclaration)
{
    CMarkup markup;
    ASSERT_TRUE(markuptest::LoadBytes(markup, kSkinDocument, MARKUP_ENCODING_UTF8)) << LastError(markup);
    CMarkupNode root = markup.GetRoot();
    ASSERT_TRUE(root.IsValid());
    EXPECT_STREQ(L"Window", root.GetName());
    EXPECT_FALSE(root.HasSiblings());
    EXPECT_FALSE(root.GetParent().IsValid());
    EXPECT_EQ(3, root.GetAttributeCount());
    EXPECT_STREQ(L"0,0,0,545", root.GetAttributeValue(L"caption"));

    CMarkupNode layout = root.GetChild().GetChild();
    EXPECT_STREQ(L"VerticalLayout", layout.GetName());
    // Apostrophes inside a double-quoted value are ordinary characters, and both spaces before
    // mask survive because whitespace is preserved unless the caller turns that off.
    EXPECT_STREQ(L"file='loginBg.png'  mask='0xffff00ff'", layout.GetAttributeValue(L"bkimage"));

    CMarkupNode minimize = layout.GetChild();
    EXPECT_STREQ(L"minbtn", minimize.GetAttributeValue(L"name"));
    EXPECT_STREQ(L"file='minimize_n.png'", minimize.GetAttributeValue(L"normalimage"));
    EXPECT_STREQ(L"", minimize.GetValue());
    CMarkupNode close = minimize.GetSibling();
    // Attributes are numbered from 0 in the order written, so name is 0 and float is 1.
    EXPECT_STREQ(L"closebtn", close.GetAttributeValue(0));
    EXPECT_STREQ(L"float", close.GetAttributeName(1));
    EXPECT_FALSE(close.HasSiblings());
    EXPECT_STREQ(L"Container", close.GetParent().GetParent().GetName());
}

// GetChild with a name returns the first direct child with exactly that name: "a" gives the
// element with n="1", not the later one, and "A" finds nothing. Asking for the sibling of the last
// child, or for a child of a leaf, gives an invalid node, and that is what ends a loop over
// siblings.
TEST(MarkupDocument, NavigationFollowsDocumentOrder)
{
    CMarkup markup(L"<r><a n=\"1\"/><b>bv<c/></b><a n=\"2\"/></r>");
    CMarkupNode root = markup.GetRoot();
    ASSERT_TRUE(root.HasChildren());

    CMarkupNode first = root.GetChild(L"a");
    EXPECT_STREQ(L"1", first.GetAttributeValue(L"n"));
    EXPECT_FALSE(root.GetChild(L"A").IsValid());
    EXPECT_FALSE(root.GetChild(L"c").IsValid()) << "only direct children are searched";

    CMarkupNode b = first.GetSibling();
    EXPECT_STREQ(L"b", b.GetName());
    // The text ahead of the first child element is the value, so b has the value bv as well as the
    // child c.
    EXPECT_STREQ(L"bv", b.GetValue());
    EXPECT_STREQ(L"b", b.GetChild(L"c").GetParent().GetName());

    CMarkupNode last = b.GetSibling();
    EXPECT_STREQ(L"2", last.GetAttributeValue(L"n"));
    EXPECT_FALSE(last.HasSiblings());
    EXPECT_FALSE(last.GetSibling().IsValid());
    EXPECT_FALSE(last.HasChildren());
    EXPECT_FALSE(last.GetChild().IsValid());
}

// A default-constructed node belongs to no document, yet every query on it must return. Names and
// values come back as null here, whereas a missing attribute of a valid element reads as an empty
// string, so callers can tell the two apart. The buffer starts out as "keep" to show that a failed
// copy writes nothing, not even a terminator.
TEST(MarkupDocument, InvalidNodeAnswersNothing)
{
    CMarkupNode node;
    wchar_t buffer[8] = L"keep";
    EXPECT_FALSE(node.IsValid());
    EXPECT_FALSE(node.GetParent().IsValid());
    EXPECT_FALSE(node.GetSibling().IsValid());
    EXPECT_FALSE(node.GetChild().IsValid());
    EXPECT_FALSE(node.GetChild(L"a").IsValid());
    EXPECT_FALSE(node.HasSiblings());
    EXPECT_FALSE(node.HasChildren());
    EXPECT_EQ(nullptr, node.GetName());
    EXPECT_EQ(nullptr, node.GetValue());
    EXPECT_FALSE(node.HasAttributes());
    EXPECT_FALSE(node.HasAttribute(L"a"));
    EXPECT_EQ(0, node.GetAttributeCount());
    EXPECT_EQ(nullptr, node.GetAttributeName(0));
    EXPECT_EQ(nullptr, node.GetAttributeValue(0));
    EXPECT_EQ(nullptr, node.GetAttributeValue(L"a"));
    EXPECT_FALSE(node.GetAttributeValue(0, buffer, 8));
    EXPECT_FALSE(node.GetAttributeValue(L"a", buffer, 8));
    EXPECT_STREQ(L"keep", buffer);
}

// Text without any element is not an error: Load returns true and the document counts as valid, so
// a caller has to check the root before using the tree. In the last text the comment has no end
// and takes in everything after it, which is why the <a/> inside does not become an element.
TEST(MarkupDocument, NoElementLoadsWithoutRoot)
{
    for (const wchar_t* text : {L"", L"  \r\n\t ", L"<?xml version=\"1.0\"?>", L"<!-- only a comment -->",
                                L"<!-- a comment that never ends <a/>"}) {
        SCOPED_TRACE(text);
        CMarkup markup;
        EXPECT_TRUE(markup.Load(text));
        EXPECT_TRUE(markup.IsValid());
        EXPECT_FALSE(markup.GetRoot().IsValid());
    }
}

// The document may hold more than one top-level element. The later ones hang off the root as
// siblings, and they have no parent either, so an invalid parent alone does not identify the root.
TEST(MarkupDocument, SecondTopLevelElementIsSiblingOfRoot)
{
    CMarkup markup(L"<a/>\n<b>t</b>");
    CMarkupNode second = markup.GetRoot().GetSibling();
    EXPECT_STREQ(L"b", second.GetName());
    EXPECT_STREQ(L"t", second.GetValue());
    EXPECT_FALSE(second.GetParent().IsValid());
}

// An end tag where an element or the end may stand ends that element list,
// so at the top level it ends the document.
TEST(MarkupDocument, EndTagAtTopLevelEndsTheDocument)
{
    // The text after </b> would fail with "Expected start tag" if it were parsed. A valid document
    // therefore shows that parsing stopped at the stray end tag.
    CMarkup markup(L"<a/></b> anything <c>");
    ASSERT_TRUE(markup.IsValid());
    EXPECT_STREQ(L"a", markup.GetRoot().GetName());
    EXPECT_FALSE(markup.GetRoot().HasSiblings());
}

// The text may run out while the root, or the root and one child, are still open. The tolerance
// ends there: the error table has <r><a><b>, with three open elements, fail. Names and values
// still have to be terminated properly when no following tag marks their end.
TEST(MarkupDocument, MissingEndTagIsToleratedForRootAndItsChildren)
{
    CMarkup markup;
    ASSERT_TRUE(markup.Load(L"<root>text"));
    EXPECT_STREQ(L"root", markup.GetRoot().GetName()) << "the name ends even without an end tag";
    EXPECT_STREQ(L"text", markup.GetRoot().GetValue());

    // The value ends in an entity right at the end of the text, so the decoded "x&" is shorter
    // than what was written and nothing of "amp;" may remain behind it.
    ASSERT_TRUE(markup.Load(L"<root a=\"1\"><child>x&amp;"));
    CMarkupNode child = markup.GetRoot().GetChild();
    EXPECT_STREQ(L"child", child.GetName());
    EXPECT_STREQ(L"x&", child.GetValue());
    EXPECT_STREQ(L"1", markup.GetRoot().GetAttributeValue(L"a"));

    ASSERT_TRUE(markup.Load(L"<root><a/>"));
    EXPECT_STREQ(L"a", markup.GetRoot().GetChild().GetName());
}

// One spelling of an empty element a, placed before <b>v</b> inside a root, and the number of
// attributes a carries.
struct EmptyElementCase
{
    const wchar_t* text;
    int attributes;
};

class MarkupEmptyElement : public testing::TestWithParam<EmptyElementCase>
{};

// An empty element has an empty value, not a null one. Checking b as well shows that the parser
// resumed right after "/>" and did not take b for a child of a. The document is first loaded with
// the plain form, so each case also replaces an earlier tree.
TEST_P(MarkupEmptyElement, HasNoValueAndNoChildren)
{
    CMarkup markup(L"<r><a/><b>v</b></r>");
    ASSERT_TRUE(markup.Load(GetParam().text)) << LastError(markup);
    CMarkupNode a = markup.GetRoot().GetChild();
    EXPECT_STREQ(L"a", a.GetName());
    EXPECT_STREQ(L"", a.GetValue());
    EXPECT_FALSE(a.HasChildren());
    EXPECT_EQ(GetParam().attributes, a.GetAttributeCount());
    EXPECT_STREQ(L"b", a.GetSibling().GetName());
    EXPECT_STREQ(L"v", a.GetSibling().GetValue());
}

INSTANTIATE_TEST_SUITE_P(Forms, MarkupEmptyElement,
                         testing::Values(EmptyElementCase{L"<r><a/><b>v</b></r>", 0},
                                         EmptyElementCase{L"<r><a /><b>v</b></r>", 0},
                                         EmptyElementCase{L"<r><a\t\r\n/><b>v</b></r>", 0},
                                         EmptyElementCase{L"<r><a x=\"1\"/><b>v</b></r>", 1},
                                         EmptyElementCase{L"<r><a x=\"1\" y=\"&lt;\" /><b>v</b></r>", 2}));

// A document with the value expected for its root. A null attribute field means the case does not
// check one, while an empty string means the attribute v must read as empty.
struct ValueCase
{
    const wchar_t* text;
    const wchar_t* value;     // of the root
    const wchar_t* attribute; // value of the root's attribute "v", if any
};

class MarkupValue : public testing::TestWithParam<ValueCase>
{};

// Only the five named entities are decoded, and only when spelled exactly: "&#65;", "&foo;",
// "&amp" without its semicolon and "&AMP;" all stay as written. A lone ampersand is kept too, so
// "&&amp;&" becomes "&&&". Inside a quoted value "<" and ">" are plain characters, and line breaks
// are kept.
TEST_P(MarkupValue, IsDecoded)
{
    CMarkup markup;
    ASSERT_TRUE(markup.Load(GetParam().text)) << LastError(markup);
    CMarkupNode root = markup.GetRoot();
    EXPECT_STREQ(GetParam().value, root.GetValue());
    if (GetParam().attribute) {
        EXPECT_STREQ(GetParam().attribute, root.GetAttributeValue(L"v"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entities, MarkupValue,
    testing::Values(ValueCase{L"<a>&amp;&lt;&gt;&quot;&apos;</a>", L"&<>\"'", nullptr},
                    ValueCase{L"<a>&#65;</a>", L"&#65;", nullptr},
                    ValueCase{L"<a>&foo; &amp &AMP;</a>", L"&foo; &amp &AMP;", nullptr},
                    ValueCase{L"<a>&&amp;&</a>", L"&&&", nullptr}, ValueCase{L"<a>x&amp;</a>", L"x&", nullptr},
                    ValueCase{L"<a>&amp;x<b/></a>", L"&x", nullptr}, ValueCase{L"<a>text <b/></a>", L"text ", nullptr},
                    ValueCase{L"<a v=\"&amp;&quot;x&quot;\"/>", L"", L"&\"x\""},
                    ValueCase{L"<a v=\"a&\"/>", L"", L"a&"}, ValueCase{L"<a v=\"<>\">x>y</a>", L"x>y", L"<>"},
                    ValueCase{L"<a v=\"\"/>", L"", L""}, ValueCase{L"<a v = \"1\"/>", L"", L"1"},
                    ValueCase{L"<a u=\"0\"v=\"1\"/>", L"", L"1"},
                    ValueCase{L"<a v=\"line1\r\n  line2\"/>", L"", L"line1\r\n  line2"},
                    ValueCase{L"<\u7a97\u53e3 v=\"\u6e38\u620f\">\u503c</\u7a97\u53e3>", L"\u503c", L"\u6e38\u620f"}));

// Decoding shortens a value: the eight characters of "&lt;&gt;" become two. The start of the next
// attribute therefore cannot be worked out from the length of the decoded value, it lies behind
// the original closing quote. The attribute y is the tightest case, as it follows a shortened
// value without even a space between them.
TEST(MarkupAttributes, ShortenedValueDoesNotHideTheNextAttribute)
{
    CMarkup markup(L"<a v=\"&lt;&gt;\" w=\"2\"   x=\"&apos;&apos;\"y=\"3\"/>");
    CMarkupNode root = markup.GetRoot();
    ASSERT_EQ(4, root.GetAttributeCount());
    EXPECT_STREQ(L"<>", root.GetAttributeValue(L"v"));
    EXPECT_STREQ(L"2", root.GetAttributeValue(L"w"));
    EXPECT_STREQ(L"''", root.GetAttributeValue(L"x"));
    EXPECT_STREQ(L"y", root.GetAttributeName(3));
    EXPECT_STREQ(L"3", root.GetAttributeValue(3));
}

// Names are compared with their case, so k and K are different attributes. Duplicates are neither
// rejected nor merged: all three count, a lookup by name gives the first k, and the second one can
// be reached only by its index, 2. Unknown names and indexes outside 0 to 2, negative ones
// included, read as empty strings on a valid node.
TEST(MarkupAttributes, LookupIsExactAndFindsTheFirstDuplicate)
{
    CMarkup markup(L"<a k=\"1\" K=\"x\" k=\"2\"/>");
    CMarkupNode root = markup.GetRoot();
    EXPECT_TRUE(root.HasAttributes());
    EXPECT_EQ(3, root.GetAttributeCount());
    EXPECT_STREQ(L"1", root.GetAttributeValue(L"k"));
    EXPECT_STREQ(L"x", root.GetAttributeValue(L"K"));
    EXPECT_STREQ(L"2", root.GetAttributeValue(2));
    EXPECT_FALSE(root.HasAttribute(L"kk"));
    EXPECT_STREQ(L"", root.GetAttributeValue(L"kk"));
    EXPECT_STREQ(L"", root.GetAttributeValue(3));
    EXPECT_STREQ(L"", root.GetAttributeValue(-1));
    EXPECT_STREQ(L"", root.GetAttributeName(3));
}

// The space after the name must not start an attribute, and the quotes in the text must not be
// taken for the quotes of a value.
TEST(MarkupAttributes, ElementWithoutAttributesHasNone)
{
    CMarkup markup(L"<a >\"quoted\" text<b/></a>");
    EXPECT_FALSE(markup.GetRoot().HasAttributes());
    EXPECT_EQ(0, markup.GetRoot().GetAttributeCount());
    EXPECT_STREQ(L"\"quoted\" text", markup.GetRoot().GetValue());
}

// The size counts the terminator: with 4, "abcdef" is cut to "abc", and with 1 only the terminator
// fits. A cut copy still returns true, so the result tells whether the attribute exists and not
// whether the value fitted.
TEST(MarkupAttributes, CopiesAreCutToTheBuffer)
{
    CMarkup markup(L"<a v=\"abcdef\"/>");
    CMarkupNode root = markup.GetRoot();
    wchar_t buffer[8];
    EXPECT_TRUE(root.GetAttributeValue(L"v", buffer, 4));
    EXPECT_STREQ(L"abc", buffer);
    EXPECT_TRUE(root.GetAttributeValue(0, buffer, 8));
    EXPECT_STREQ(L"abcdef", buffer);
    EXPECT_TRUE(root.GetAttributeValue(0, buffer, 1));
    EXPECT_STREQ(L"", buffer);

    // Lookups that find nothing return false and leave the buffer as it was, so a caller can put a
    // default there beforehand.
    wcscpy(buffer, L"keep");
    EXPECT_FALSE(root.GetAttributeValue(L"w", buffer, 8));
    EXPECT_FALSE(root.GetAttributeValue(1, buffer, 8));
    EXPECT_FALSE(root.GetAttributeValue(-1, buffer, 8));
    EXPECT_STREQ(L"keep", buffer);
}

// Attributes past the 64th are dropped without an error, and the element still parses to its end,
// as the child b shows. The values are ten times the index, so a63 must read "630", while a64 to
// a69 behave like names that were never written.
TEST(MarkupAttributes, OnlyTheFirst64AreVisible)
{
    std::wstring text = L"<a";
    for (int i = 0; i < 70; ++i) text += L" a" + std::to_wstring(i) + L"=\"" + std::to_wstring(i * 10) + L"\"";
    text += L"><b/></a>";
    CMarkup markup;
    ASSERT_TRUE(markup.Load(text.c_str())) << LastError(markup);
    CMarkupNode root = markup.GetRoot();
    EXPECT_EQ(64, root.GetAttributeCount());
    EXPECT_STREQ(L"a63", root.GetAttributeName(63));
    EXPECT_STREQ(L"630", root.GetAttributeValue(L"a63"));
    EXPECT_FALSE(root.HasAttribute(L"a64"));
    EXPECT_STREQ(L"", root.GetAttributeValue(L"a69"));
    EXPECT_STREQ(L"", root.GetAttributeValue(64));
    EXPECT_STREQ(L"b", root.GetChild().GetName());
}

// The count is asked for before the copy is made, so the copy is taken from a node that has
// already answered an attribute query. It must be able to answer by index itself.
TEST(MarkupAttributes, NodeCopiesKeepTheirTable)
{
    CMarkup markup(L"<a x=\"1\" y=\"2\"/>");
    CMarkupNode root = markup.GetRoot();
    ASSERT_EQ(2, root.GetAttributeCount());
    CMarkupNode copy = root;
    EXPECT_STREQ(L"2", copy.GetAttributeValue(1));
}

TEST(MarkupWhitespace, PreservedByDefault)
{
    CMarkup markup(L"<a v=\"x  \t y\">p  \n q</a>");
    EXPECT_STREQ(L"x  \t y", markup.GetRoot().GetAttributeValue(L"v"));
    EXPECT_STREQ(L"p  \n q", markup.GetRoot().GetValue());
}

// Only a run that begins with a space is reduced, and it becomes one space whatever else it
// contains: "x  \t y" turns into "x y". A run that begins with another whitespace character stays
// whole, as "\n\t" before z and the final "\r\n" show. The shortened value must not hide the
// attribute w after it.
TEST(MarkupWhitespace, RunsStartingWithASpaceCollapseWhenNotPreserved)
{
    CMarkup markup;
    // Has to come before Load, so that the setting is in force while the text is parsed.
    markup.SetPreserveWhitespace(false);
    ASSERT_TRUE(markup.Load(L"<a v=\"x  \t y\n\tz\" w=\"1\">p  \n q\r\n</a>"));
    EXPECT_STREQ(L"x y\n\tz", markup.GetRoot().GetAttributeValue(L"v"));
    EXPECT_STREQ(L"1", markup.GetRoot().GetAttributeValue(L"w"));
    EXPECT_STREQ(L"p q\r\n", markup.GetRoot().GetValue());
}

// A malformed text, the exact message, and the excerpt that begins where the parser stopped. An
// empty location means that the text ran out. The last case of the table shows that the excerpt
// has an upper limit: it is cut after 49 characters.
struct ErrorCase
{
    const wchar_t* text;
    const wchar_t* message;
    const wchar_t* location;
};

class MarkupError : public testing::TestWithParam<ErrorCase>
{};

// Starts from a document that loaded well, because a failed Load must not leave the earlier tree
// reachable: afterwards both the document and its root are invalid.
TEST_P(MarkupError, FailsWithMessageAndLocation)
{
    CMarkup markup(L"<previous/>");
    ASSERT_TRUE(markup.IsValid());
    EXPECT_FALSE(markup.Load(GetParam().text));
    EXPECT_EQ(GetParam().message, LastError(markup));
    EXPECT_EQ(GetParam().location, LastLocation(markup));
    EXPECT_FALSE(markup.IsValid());
    EXPECT_FALSE(markup.GetRoot().IsValid());
}

// The parse never changes the text after the place where it stops, so the
// excerpt is the original text from that place on.
TEST_P(MarkupError, OffsetIsWhereTheExcerptBegins)
{
    CMarkup markup;
    ASSERT_FALSE(markup.Load(GetParam().text));
    const std::wstring text = GetParam().text;
    const std::wstring location = GetParam().location;
    const long offset = markup.GetLastErrorOffset();
    ASSERT_GE(offset, 0);
    // Keeps the substr below from throwing, which it does for a position beyond the end. A
    // position equal to the size is allowed.
    ASSERT_LE(static_cast<size_t>(offset), text.size());
    // An empty excerpt would match at any offset, so this case demands the end of the text
    // instead: "<a" has to report 2.
    if (location.empty()) {
        EXPECT_EQ(static_cast<size_t>(offset), text.size());
    } else {
        EXPECT_EQ(text.substr(static_cast<size_t>(offset), location.size()), location);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkupError,
    testing::Values(ErrorCase{L"text", L"Expected start tag", L"text"},
                    ErrorCase{L"<r><a/>text</r>", L"Expected start tag", L"text</r>"},
                    ErrorCase{L"<r>value<a/>after</r>", L"Expected start tag", L"after</r>"},
                    ErrorCase{L"<r><a><b/>", L"Expected start tag", L""},
                    ErrorCase{L"<a/><b/><c><d/>", L"Expected start tag", L""},
                    ErrorCase{L"<a", L"Error parsing element name", L""},
                    ErrorCase{L"<r><\u540d", L"Error parsing element name", L""},
                    ErrorCase{L"<a ", L"Expected start-tag closing", L""},
                    ErrorCase{L"<a x=\"1\"", L"Expected start-tag closing", L""},
                    ErrorCase{L"<a/ >", L"Expected start-tag closing", L"/ >"},
                    ErrorCase{L"<r><a><b>", L"Expected end-tag start", L""},
                    ErrorCase{L"<r><a>x</b></r>", L"Unmatched closing tag", L"b></r>"},
                    ErrorCase{L"<r>x</rr>", L"Unmatched closing tag", L"r>"},
                    ErrorCase{L"<r>x</r y>", L"Unmatched closing tag", L"y>"},
                    ErrorCase{L"<r>x</r", L"Unmatched closing tag", L""},
                    ErrorCase{L"<r>x</", L"Unmatched closing tag", L""},
                    ErrorCase{L"<a b>", L"Error while parsing attributes", L">"},
                    ErrorCase{L"<a x=\"1\" y/>", L"Error while parsing attributes", L"/>"},
                    ErrorCase{L"<a x-y=\"1\"/>", L"Error while parsing attributes", L"-y=\"1\"/>"},
                    ErrorCase{L"<a x=1/>", L"Expected attribute value", L"1/>"},
                    ErrorCase{L"<a x='1'/>", L"Expected attribute value", L"'1'/>"},
                    ErrorCase{L"<a x=", L"Expected attribute value", L""},
                    ErrorCase{L"<a x=\"1", L"Error while parsing attribute string", L""},
                    ErrorCase{L"<a x=\"1/><b/>", L"Error while parsing attribute string", L""},
                    ErrorCase{L"<r>\r\n  <a/>\r\n  stray text that goes on for far longer than fifty characters</r>",
                              L"Expected start tag", L"stray text that goes on for far longer than fifty"}));

// The sizes include the terminator: 9 leaves room for the eight letters of "Expected", and 3 for
// the first two characters of the excerpt.
TEST(MarkupErrors, CopiesAreCutToTheBuffer)
{
    CMarkup markup(L"<a x='1'/>");
    wchar_t buffer[9];
    markup.GetLastErrorMessage(buffer, 9);
    EXPECT_STREQ(L"Expected", buffer);
    markup.GetLastErrorLocation(buffer, 3);
    EXPECT_STREQ(L"'1", buffer);
}

// After a success the offset is -1 and not 0, because 0 is a real position: the text "text" fails
// at its very first character.
TEST(MarkupErrors, SuccessfulLoadClearsTheError)
{
    CMarkup markup(L"<a");
    ASSERT_EQ(L"Error parsing element name", LastError(markup));
    ASSERT_TRUE(markup.Load(L"<a/>"));
    EXPECT_EQ(L"", LastError(markup));
    EXPECT_EQ(L"", LastLocation(markup));
    EXPECT_EQ(-1, markup.GetLastErrorOffset());
}

// The earlier parse error leaves the offset 2 behind. A file that cannot be opened has no position
// to report, so the old offset must be replaced and not kept next to the new message.
TEST(MarkupErrors, FailuresOutsideTheTextHaveNoOffset)
{
    CMarkup markup(L"<a");
    ASSERT_EQ(2, markup.GetLastErrorOffset());
    EXPECT_FALSE(markup.LoadFromFile(L"Z:\\no such folder\\no such file.xml"));
    EXPECT_EQ(L"Error opening file", LastError(markup));
    EXPECT_EQ(-1, markup.GetLastErrorOffset());
}

// Offsets count UTF-16 characters of the decoded text: the byte-order mark
// is not part of it, a character of three UTF-8 bytes is one.
TEST(MarkupErrors, OffsetCountsDecodedCharacters)
{
    CMarkup markup;
    // Counting from the "<" as 0, the character in the value of a is 6, the second "<" is 10 and
    // the apostrophe is 15. In bytes the apostrophe would be at 20: three more for the mark and
    // two more for the three-byte character.
    const std::string bytes = "\xEF\xBB\xBF<r a=\"\xE5\x90\x8D\"> <b c='x'/></r>";
    ASSERT_FALSE(markuptest::LoadBytes(markup, bytes, MARKUP_ENCODING_UTF8));
    EXPECT_EQ(L"Expected attribute value", LastError(markup));
    EXPECT_EQ(15, markup.GetLastErrorOffset());
}

// Each Load replaces the document before it. After Release the object can be used again, and a
// null text then loads like an empty one: it succeeds but has no root.
TEST(MarkupLifecycle, ReleaseEmptiesAndLoadReplaces)
{
    CMarkup markup(L"<first/>");
    EXPECT_STREQ(L"first", markup.GetRoot().GetName());
    ASSERT_TRUE(markup.Load(L"<second/>"));
    EXPECT_STREQ(L"second", markup.GetRoot().GetName());
    markup.Release();
    EXPECT_FALSE(markup.IsValid());
    EXPECT_FALSE(markup.GetRoot().IsValid());
    EXPECT_TRUE(markup.Load(nullptr));
    EXPECT_FALSE(markup.GetRoot().IsValid());
}

// The document decodes "&amp;" for its own nodes, while the array passed in must still hold the
// entity afterwards. Parsing therefore may not write through the caller's pointer.
TEST(MarkupLifecycle, DocumentIsACopyOfTheCallersText)
{
    wchar_t text[] = L"<a v=\"&amp;\">x</a>";
    CMarkup markup(text);
    EXPECT_STREQ(L"<a v=\"&amp;\">x</a>", text);
    EXPECT_STREQ(L"&", markup.GetRoot().GetAttributeValue(L"v"));
}

// Element records live in one array that grows to 500, 1250, 2375, ...
// entries (element 0 included); links must survive every move.
class MarkupGrowth : public testing::TestWithParam<int>
{};

// Each child carries its index, so a link damaged by a move shows up as a wrong number, a wrong
// parent or a wrong count. The records are element 0, the root, the children, last and leaf: 496
// children make exactly 500. The case of 6000 goes through several growths in one parse.
TEST_P(MarkupGrowth, EveryElementSurvivesReallocation)
{
    const int children = GetParam();
    std::wstring text = L"<r>";
    for (int i = 0; i < children; ++i) text += L"<e i=\"" + std::to_wstring(i) + L"\"/>";
    text += L"<last><leaf/></last></r>";

    CMarkup markup;
    ASSERT_TRUE(markup.Load(text.c_str())) << LastError(markup);
    CMarkupNode root = markup.GetRoot();
    int seen = 0;
    CMarkupNode node = root.GetChild();
    // The element last has no attribute i, so it ends the loop while node is still valid and can
    // be checked below.
    for (; node.IsValid() && node.HasAttribute(L"i"); node = node.GetSibling(), ++seen) {
        ASSERT_EQ(std::to_wstring(seen), node.GetAttributeValue(L"i"));
        ASSERT_STREQ(L"r", node.GetParent().GetName());
    }
    EXPECT_EQ(children, seen);
    EXPECT_STREQ(L"last", node.GetName());
    EXPECT_STREQ(L"last", node.GetChild(L"leaf").GetParent().GetName());
}

// With element 0, the root and the two closing elements: 499, 500 and 501
// records, and so on around each capacity.
INSTANTIATE_TEST_SUITE_P(AroundCapacities, MarkupGrowth,
                         testing::Values(495, 496, 497, 1245, 1246, 1247, 2370, 2371, 2372, 6000));

std::string Repeat(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// 4 MiB of nesting: parsed without recursion, so the depth is bounded only
// by memory.
TEST(MarkupLimits, FourMebibytesOfNestingParse)
{
    // One level takes seven bytes, three for "<a>" and four for "</a>", which gives 599186 levels
    // and keeps the text just within 4 MiB.
    const size_t depth = 4096 * 1024 / 7;
    std::string bytes = Repeat("<a>", depth) + Repeat("</a>", depth);
    CMarkup markup;
    ASSERT_TRUE(markuptest::LoadBytes(markup, bytes, MARKUP_ENCODING_UTF8)) << LastError(markup);

    CMarkupNode node = markup.GetRoot();
    // The root is level 1. Walking down must count every level, and walking back up by the parents
    // must arrive at 1 again, so both directions of the links are checked over the full depth.
    size_t levels = 1;
    for (; node.HasChildren(); node = node.GetChild()) ++levels;
    EXPECT_EQ(depth, levels);
    for (; node.GetParent().IsValid(); node = node.GetParent()) --levels;
    EXPECT_EQ(1u, levels);
}

// Errors must be found at great depth as well. The first text consists of start tags only and runs
// out with all of them open, far beyond what is tolerated for the root and its children.
TEST(MarkupLimits, DeepNestingFailuresAreReported)
{
    const size_t depth = 4096 * 1024 / 3;
    CMarkup markup;
    EXPECT_FALSE(markuptest::LoadBytes(markup, Repeat("<a>", depth), MARKUP_ENCODING_UTF8));
    EXPECT_EQ(L"Expected end-tag start", LastError(markup));

    // The wrong end tag meets the innermost element, with 100000 elements open. The remaining end
    // tags would fit, so the mismatch is the only error.
    std::string mismatched = Repeat("<a>", 100000) + "</b>" + Repeat("</a>", 99999);
    EXPECT_FALSE(markuptest::LoadBytes(markup, mismatched, MARKUP_ENCODING_UTF8));
    EXPECT_EQ(L"Unmatched closing tag", LastError(markup));

    // The root's own end tag may be missing even below deep nesting.
    std::string unclosedRoot = Repeat("<a>", 100000) + Repeat("</a>", 99999);
    EXPECT_TRUE(markuptest::LoadBytes(markup, unclosedRoot, MARKUP_ENCODING_UTF8)) << LastError(markup);
}

TEST(MarkupLimits, FourMebibytesOfSiblings)
{
    // Leaving out two elements of four bytes makes room for the seven bytes of the root's tags, so
    // the text is one byte short of 4 MiB.
    std::string bytes = "<r>" + Repeat("<a/>", 4096 * 256 - 2) + "</r>";
    CMarkup markup;
    ASSERT_TRUE(markuptest::LoadBytes(markup, bytes, MARKUP_ENCODING_UTF8)) << LastError(markup);
    size_t count = 0;
    for (CMarkupNode node = markup.GetRoot().GetChild(); node.IsValid(); node = node.GetSibling()) ++count;
    EXPECT_EQ(4096u * 256 - 2, count);
}

} // namespace
