// How the kit reads what publishers write: places in markup, near misses,
// value forms, client.txt and icons; and that its vocabulary knows every
// word the shipped skins use.
#include "tests/tools/clientkit/KitTestSupport.h"

#include "tools/clientkit/IconFile.h"
#include "tools/clientkit/KitFiles.h"
#include "tools/clientkit/MarkupFile.h"
#include "tools/clientkit/Problems.h"
#include "tools/clientkit/PublisherFolder.h"
#include "tools/clientkit/SkinVocabulary.h"
#include "tools/clientkit/ValueForms.h"

#include <gtest/gtest.h>

using namespace clientkit;

namespace {

// Embedded nulls survive because the range comes from the string's own length. A bare literal is
// cut at its first null when it becomes a std::string, so binary input has to be built with an
// explicit length before it gets here.
std::vector<unsigned char> Utf8(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Joins line and column as in "3:15", so one comparison covers both and a failure prints a
// readable place.
std::string PlaceText(Place place)
{
    return std::to_string(place.line) + ":" + std::to_string(place.column);
}

TEST(MarkupFilePlaces, ElementsAndAttributesAreFoundWhereTheyWereWritten)
{
    MarkupFile file;
    // Each oddity here could shift a count: the byte order mark, CRLF line ends, a comment with a
    // tag-like word in it, a tab, a three-byte character and blanks around an equals sign. Lines
    // and columns start at 1. In the third line the tag up to and including the quote fills
    // columns 1 to 14, so the value starts at 3:15. The tab of the fourth line counts as one
    // column.
    ASSERT_TRUE(file.Load(Utf8("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n"
                               "<!-- a <comment> -->\r\n"
                               "<Window size=\"1,2\">\r\n"
                               "\t<Label text=\"\xE5\x90\x8D\" \r\n"
                               "      name = \"t\"/><Button\r\n"
                               "  name=\"b\" text=\"a &amp; b\"/>\r\n"
                               "</Window>")));
    const std::vector<MarkupElement>& elements = file.Elements();
    // The declaration and the comment yield no elements, which leaves Window, Label and Button as
    // 0, 1 and 2. A different count ends the test here, before the lines below index past the end.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].name, L"Window");
    EXPECT_EQ(PlaceText(elements[0].place), "3:1");
    EXPECT_EQ(PlaceText(elements[0].attributes[0].valuePlace), "3:15");
    EXPECT_EQ(PlaceText(elements[1].place), "4:2");
    EXPECT_EQ(PlaceText(elements[1].attributes[0].namePlace), "4:9");
    EXPECT_EQ(elements[1].attributes[0].value, L"\u540D");
    EXPECT_EQ(PlaceText(elements[1].attributes[1].namePlace), "5:7");
    EXPECT_EQ(PlaceText(elements[1].attributes[1].valuePlace), "5:15");
    // The value t stands in column 15, its quote, the slash and the bracket take 16 to 18, and the
    // next element starts at 19 with no blank between.
    EXPECT_EQ(PlaceText(elements[2].place), "5:19");
    EXPECT_EQ(elements[2].attributes[1].value, L"a & b");
    // The place belongs to the value as written in the file, although the value itself comes back
    // with its entity decoded.
    EXPECT_EQ(PlaceText(elements[2].attributes[1].valuePlace), "6:18");
    // Children and parent are indexes into the one flat list, which is in document order.
    EXPECT_EQ(elements[0].children, (std::vector<int>{1, 2}));
    EXPECT_EQ(elements[2].parent, 0);
}

TEST(MarkupFilePlaces, AParseErrorIsPlacedWhereTheParserStopped)
{
    const struct
    {
        const char* text;
        const wchar_t* message;
        const char* place;
    } cases[] = {
        {"<a>\n  <b x=1/>\n</a>", L"Expected attribute value", "2:8"},
        {"<a>\r\n  <b/>\r\n  text\r\n</a>", L"Expected start tag", "3:3"},
        {"<a>\n<b>\n</c>\n</a>", L"Unmatched closing tag", "3:3"},
        {"\xEF\xBB\xBF<a \xE5\x90\x8D-x=\"1\"/>", L"Error while parsing attributes", "1:5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MarkupFile file;
        EXPECT_FALSE(file.Load(Utf8(c.text)));
        EXPECT_EQ(file.ErrorMessage(), c.message);
        EXPECT_EQ(PlaceText(file.ErrorPlace()), c.place);
    }
}

TEST(NearMisses, SlipsOfTheKeyboardFindWhatWasMeant)
{
    const std::vector<std::wstring> settings = {L"loginFrameSize",  L"loginWebRect", L"miniRect",   L"closeRect",
                                                L"playGamekeyWord", L"clientName",   L"loginTitle", L"gameTitle"};
    // An empty result means that no candidate is near enough. Swapped letters have to pass as one
    // slip although two positions differ, and the first row differs in the case of two letters.
    // The single letter at the end must not be matched to some arbitrary setting.
    const struct
    {
        const wchar_t* word;
        const wchar_t* meant;
    } cases[] = {
        {L"playGameKeyword", L"playGamekeyWord"}, // letter case
        {L"clientname", L"clientName"},
        {L"loginFrameSise", L"loginFrameSize"}, // one letter
        {L"minRect", L"miniRect"},              // one left out
        {L"closeRectt", L"closeRect"},          // one too many
        {L"gmaeTitle", L"gameTitle"},           // two swapped
        {L"windowTitle", L""},                  // no slip
        {L"x", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.word)));
        EXPECT_EQ(NearestName(c.word, settings), c.meant);
    }
    // These two calls take their candidates from the vocabulary itself, so they also need bkimage
    // to be listed for VerticalLayout and Button among the control classes.
    EXPECT_EQ(NearestName(L"bkimgae", AttributeNames(*FindControlClass(L"VerticalLayout"))), L"bkimage");
    EXPECT_EQ(DidYouMean(L"Buton", ControlClassNames()), L"did you mean `Button`?");
}

TEST(ValueForms, ReadStrictlyWhatTheClientReadsLeniently)
{
    // Both flags are compared in every row, so a row that expects a warning also demands that
    // there is no error. Comma, semicolon and x all pass as separators in the third row. With `0
    // ,0,27,27` the blank is used up as the separator and the comma then stands where a number
    // should begin. For colours, eight digits pass after either prefix, six draw a warning and
    // nine are an error.
    const struct
    {
        ValueKind kind;
        const wchar_t* value;
        bool error;
        bool warning;
    } cases[] = {
        {ValueKind::Rect, L"0,0,27,27", false, false},
        {ValueKind::Rect, L"0, 0, 27, 27", false, false}, // blanks after a separator are read
        {ValueKind::Rect, L"-5;6x7,8", false, false},
        {ValueKind::Rect, L"0,0,27", true, false},
        {ValueKind::Rect, L"0 ,0,27,27", true, false}, // the blank is the separator
        {ValueKind::Rect, L"0,0,27,27px", true, false},
        {ValueKind::Size, L"637,523", false, false},
        {ValueKind::Number, L"12", false, false},
        {ValueKind::Number, L"12px", true, false},
        {ValueKind::Bool, L"true", false, false},
        {ValueKind::Bool, L"True", false, true},
        {ValueKind::Colour, L"#FF000000", false, false},
        {ValueKind::Colour, L"0xffff00ff", false, false},
        {ValueKind::Colour, L"#FFFFFF", false, true},
        {ValueKind::Colour, L"red", true, false},
        {ValueKind::Colour, L"#FF0000001", true, false},
        {ValueKind::Align, L"center", false, false},
        {ValueKind::Align, L"centre", false, true},
        {ValueKind::Text, L"anything at all", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.value)));
        const ValueVerdict verdict = JudgeValue(c.kind, c.value);
        EXPECT_EQ(verdict.error, c.error) << testing::PrintToString(verdict.what);
        EXPECT_EQ(verdict.warning, c.warning) << testing::PrintToString(verdict.what);
    }
}

TEST(ValueForms, AttributeListsSplitAsControlsApplyThem)
{
    std::vector<ListedAttribute> pairs;
    std::wstring why;
    // The blank after the last pair is accepted, and the single quotes stay part of the value
    // because only a double quote ends it.
    EXPECT_TRUE(SplitAttributeList(L"width=\"27\" normalimage=\"file='a.png'\" ", pairs, why));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].name, L"normalimage");
    EXPECT_EQ(pairs[1].value, L"file='a.png'");
    // In turn: no quotes, two blanks between pairs, a comma in place of the blank, and a quote
    // that is not closed. Exactly one blank may part two pairs, and the explanation has to say
    // where reading stopped.
    for (const wchar_t* broken :
         {L"width=27", L"width=\"27\"  height=\"3\"", L"width=\"27\",height=\"3\"", L"width=\"27"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(broken)));
        EXPECT_FALSE(SplitAttributeList(broken, pairs, why));
        EXPECT_NE(why.find(L"stops at character"), std::wstring::npos);
    }
}

TEST(ClientText, KeysValuesAndPlaces)
{
    // The first line contains an equals sign but is a comment, the empty line counts neither as an
    // entry nor as unreadable, and the last line has to be read although no line end follows it.
    const ClientText text = ParseClientText(Utf8("\xEF\xBB\xBF# note = not a key\r\n"
                                                 "\r\n"
                                                 "  loginPage =  http://a/  \r\n"
                                                 "servicePage=http://b/\r\n"
                                                 "what is this\r\n"
                                                 "loginPage = http://c/"));
    // Both loginPage lines are kept as entries, which makes three with servicePage; the choice
    // between them is made in Value.
    ASSERT_EQ(text.entries.size(), 3u);
    EXPECT_EQ(text.Value(L"loginPage"), L"http://c/") << "the last one counts";
    EXPECT_EQ(text.entries[0].value, L"http://a/");
    EXPECT_EQ(PlaceText(text.entries[0].keyPlace), "3:3");
    // Two blanks, nine letters, a blank, the equals sign and two more blanks fill columns 1 to 15,
    // so the trimmed value starts at 16.
    EXPECT_EQ(PlaceText(text.entries[0].valuePlace), "3:16");
    EXPECT_EQ(text.Value(L"servicePage"), L"http://b/");
    ASSERT_EQ(text.unreadable.size(), 1u);
    EXPECT_EQ(PlaceText(text.unreadable[0]), "5:1");
    EXPECT_EQ(text.Find(L"productName"), nullptr);
}

TEST(ClientText, WhatInitWritesReadsBack)
{
    const std::string written = FormatClientText("http://l/", "http://s/", L"", L"Game client", L"");
    const ClientText text = ParseClientText(Utf8(written));
    EXPECT_EQ(text.Value(L"loginPage"), L"http://l/");
    EXPECT_EQ(text.Value(L"servicePage"), L"http://s/");
    EXPECT_EQ(text.Find(L"productName"), nullptr) << "an empty name is written as an example only";
    EXPECT_EQ(text.Value(L"description"), L"Game client");
    // Together with the missing productName this means that whatever is written for an empty value
    // must be a line the parser passes over without complaint.
    EXPECT_TRUE(text.unreadable.empty());
}

TEST(IconFiles, TheShippedIconReadsAndWritesBackByteForByte)
{
    // The empty wide literal in front makes the whole concatenation wide even where the macro is a
    // narrow string.
    const std::vector<unsigned char> bytes = kittest::FileBytes(L"" VELMORA_SOURCE L"/resources/velmora.ico");
    std::vector<IconImage> images;
    std::wstring reason;
    ASSERT_TRUE(ReadIconFile(bytes, images, reason)) << reason;
    ASSERT_EQ(images.size(), 4u);
    for (const IconImage& image : images) {
        int width = 0;
        int height = 0;
        EXPECT_TRUE(image.DataSize(width, height));
        EXPECT_EQ(width, image.width);
        EXPECT_EQ(height, image.height);
        EXPECT_TRUE(image.HasAlpha());
    }
    // Comparing the whole file covers the order of the images, their offsets and the directory
    // fields at once.
    EXPECT_TRUE(WriteIconFile(images) == bytes);

    std::vector<IconGroupEntry> entries;
    // Ids are paired with images by position, so the third entry carries 9 and the size of the
    // third image's data.
    ASSERT_TRUE(ReadIconGroup(WriteIconGroup(images, {7, 8, 9, 10}), entries));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].id, 9);
    EXPECT_EQ(entries[2].image.width, images[2].width);
    EXPECT_EQ(entries[2].bytes, images[2].data.size());
}

TEST(IconFiles, WhatIsNoIconIsRefused)
{
    std::vector<IconImage> images;
    std::wstring reason;
    // The lengths are given because the bytes contain nulls. In turn: no data, a header whose type
    // is 2 instead of 1, an entry of nothing but zeros, and a 16 by 16 entry that promises 0x50
    // bytes at offset 0x16. That offset is 22, which is where the 22-byte file already ends.
    for (const std::string& bytes :
         {std::string(), std::string("\0\0\2\0\1\0", 6), std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0'),
          std::string("\0\0\1\0\1\0\20\20\0\0\1\0\40\0\x50\0\0\0\x16\0\0\0", 22)}) {
        EXPECT_FALSE(ReadIconFile(Utf8(bytes), images, reason));
        EXPECT_FALSE(reason.empty());
    }
}

// The skins shipped with the client use only words the kit knows, so that
// a folder made from the client checks clean.
TEST(Vocabulary, KnowsEveryWordOfTheShippedSkins)
{
    int attributes = 0;
    for (const wchar_t* document : kSkinDocuments) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(document)));
        MarkupFile file;
        ASSERT_TRUE(file.Load(kittest::FileBytes(std::wstring(L"" VELMORA_SOURCE L"/resources/skin/") + document)));
        for (const MarkupElement& element : file.Elements()) {
            SCOPED_TRACE(testing::PrintToString(element.name));
            const ControlClass* control = FindControlClass(element.name);
            const std::vector<AttributeInfo>* resource = FindResourceElement(element.name);
            // The test has to stop when neither lookup succeeds, because the attribute loop
            // dereferences resource whenever control is null.
            ASSERT_TRUE(control || resource);
            for (const MarkupAttribute& attribute : element.attributes) {
                EXPECT_TRUE(control ? FindAttribute(*control, attribute.name) != nullptr
                                    : FindIn(*resource, attribute.name) != nullptr)
                    << testing::PrintToString(attribute.name);
                ++attributes;
            }
        }
    }
    // Keeps the test from passing merely because the documents yielded few or no attributes.
    EXPECT_GT(attributes, 100);
}

TEST(Vocabulary, ClassesInheritTheirBasesAttributes)
{
    const ControlClass& button = *FindControlClass(L"Button");
    for (const wchar_t* name : {L"normalimage", L"textcolor", L"bkimage", L"pos"}) {
        EXPECT_NE(FindAttribute(button, name), nullptr) << testing::PrintToString(std::wstring(name));
    }
    // The other direction: looking up an attribute must not find one that the class does not have,
    // or misplaced attributes would go unreported.
    EXPECT_EQ(FindAttribute(*FindControlClass(L"Label"), L"normalimage"), nullptr);
    EXPECT_EQ(FindAttribute(*FindControlClass(L"VerticalLayout"), L"sepwidth"), nullptr);
    EXPECT_NE(FindAttribute(*FindControlClass(L"WebBrowser"), L"clsid"), nullptr);
    EXPECT_EQ(FindControlClass(L"button"), nullptr) << "class names are case-sensitive";
    EXPECT_TRUE(IsUnbuiltClass(L"Edit"));
}

} // namespace
