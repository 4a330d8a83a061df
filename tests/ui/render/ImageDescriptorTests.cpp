// The image descriptor language: what each key sets, how malformed text
// stops the scan, and when a descriptor with several pictures hands one on.
#include "tests/support/DrawingTestSupport.h"
#include "ui/render/ImageDescriptor.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace Veneer;
using namespace drawingtest;

namespace {

// Checks the descriptor scanner with a table of cases run through one parameterised test, plus two
// tests for hand-on order and DPI scaling. Each case pairs an image text, and sometimes a
// modifying text, with the full state expected afterwards. The test builds a starting descriptor
// and scans both texts into that same object, so the second scan refines what the first one left.
// Pictures displaced on the way reach a sink, whose record is compared too. The item's corner lies
// away from the origin, so an offset that was not added would show.
const RECT kItem = {10, 20, 110, 120};

// Cases() fills the leading fields by position, so their order must match the initialiser there.
struct DescriptorCase
{
    const char* title;
    const wchar_t* image;
    const wchar_t* modify;
    // Expected final state.
    const wchar_t* name;
    const wchar_t* resType;
    RECT dest;
    RECT source;
    RECT corner;
    DWORD mask;
    BYTE fade;
    bool hole;
    bool xtiled;
    bool ytiled;
    // Names handed on before the end, in order.
    std::vector<std::wstring> handedOn;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DescriptorCase. A failing case is then reported by its title instead of as raw bytes.
void PrintTo(const DescriptorCase& c, std::ostream* out)
{
    *out << c.title;
}

const RECT kZero = {};

std::vector<DescriptorCase> Cases()
{
    // Starts from the state left by a text without settings: dest is the whole item and fade is
    // 255. Each case then changes only the fields its text should affect, so an unwanted side
    // effect fails too.
    auto base = [](const char* title, const wchar_t* image, const wchar_t* name) {
        DescriptorCase c = {title, image, nullptr, name, L"", kItem, kZero, kZero, 0, 255, false, false, false, {}};
        return c;
    };
    std::vector<DescriptorCase> cases;
    cases.push_back(base("bare name", L"loginBg.png", L"loginBg.png"));
    cases.push_back(base("empty text", L"", L""));
    // Null text must give an empty name, not a null one, because EXPECT_STREQ treats the two as
    // different.
    cases.push_back(base("null text", nullptr, L""));
    {
        DescriptorCase c = base("file and source", L"file='kefubtn.png' source='27,0,54,27'", L"kefubtn.png");
        c.source = RECT{27, 0, 54, 27};
        cases.push_back(c);
    }
    {
        DescriptorCase c =
            base("corner and mask", L"file='PlayGameBg.png' corner='10,32,10,10' mask='0xffff00ff'", L"PlayGameBg.png");
        c.corner = RECT{10, 32, 10, 10};
        c.mask = 0xFFFF00FF;
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("mask after #", L"file='a.png' mask='#80FF0000'", L"a.png");
        c.mask = 0x80FF0000;
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("mask without prefix", L"file='a.png' mask='ff00ff00'", L"a.png");
        c.mask = 0xFF00FF00;
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("dest relative to the item", L"file='a.png' dest='5,6,25,36'", L"a.png");
        // The item's corner is added to both points: 5 + 10, 6 + 20, 25 + 10, 36 + 20.
        c.dest = RECT{15, 26, 35, 56};
        cases.push_back(c);
    }
    {
        DescriptorCase c =
            base("dest cut at the item's right and bottom", L"file='a.png' dest='0,0,1000,1000'", L"a.png");
        // The offsets alone would give 1010 and 1020; the item's own right and bottom edges, 110
        // and 120, limit them.
        c.dest = RECT{10, 20, 110, 120};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("dest may start left of the item", L"file='a.png' dest='-5,-6,20,30'", L"a.png");
        c.dest = RECT{5, 14, 30, 50};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("dest beyond int range is clamped, not wrapped",
                                L"file='a.png' dest='-2147483648,2147483647,5,5'", L"a.png");
        // Left is -2147483648 + 10, which still fits. Top would be 2147483647 + 20, so it stays at
        // the largest int, even though that puts it below the bottom edge.
        c.dest = RECT{-2147483638, 0x7FFFFFFF, 15, 25};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("missing numbers read as 0", L"file='a.png' source='1,2'", L"a.png");
        c.source = RECT{1, 2, 0, 0};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("an empty number reads as 0", L"file='a.png' source='1,,3,4'", L"a.png");
        // Each separator ends one number, so the doubled comma yields a 0 in second place instead
        // of shifting 3 and 4 forward.
        c.source = RECT{1, 0, 3, 4};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("any one separator", L"file='a.png' corner='1;2 3x4'", L"a.png");
        c.corner = RECT{1, 2, 3, 4};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("fade keeps its low 8 bits", L"file='a.png' fade='300'", L"a.png");
        // 300 - 256 = 44.
        c.fade = 44;
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("fade 128", L"file='a.png' fade='128'", L"a.png");
        c.fade = 128;
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("booleans", L"file='a.png' hole='true' xtiled='true' ytiled='true'", L"a.png");
        c.hole = c.xtiled = c.ytiled = true;
        cases.push_back(c);
    }
    cases.push_back(base("only the exact text true", L"file='a.png' hole='TRUE' xtiled='1' ytiled='yes'", L"a.png"));
    {
        DescriptorCase c =
            base("blanks around = and before the first key", L"\r\n file = 'a.png'  fade = '7'", L"a.png");
        c.fade = 7;
        cases.push_back(c);
    }
    {
        // The name starts out as the whole text and only a non-empty file or res replaces it, so
        // here the full text remains as the name while source still takes effect.
        DescriptorCase c = base("an empty value is ignored", L"file='' source='1,2,3,4'", L"file='' source='1,2,3,4'");
        c.source = RECT{1, 2, 3, 4};
        cases.push_back(c);
    }
    // Keys are case-sensitive: FADE is as unknown as foo, so fade stays 255. Scanning still goes
    // on past an unknown pair, or file would not be read.
    cases.push_back(base("unknown keys are ignored", L"foo='bar' file='a.png' FADE='1'", L"a.png"));
    // Malformed text: scanning stops, what was read stays.
    cases.push_back(base("key without =", L"file 'a.png'", L"file 'a.png'"));
    cases.push_back(base("value without apostrophes", L"file=a.png", L"file=a.png"));
    // A value counts only once its closing apostrophe is found, so the name is still the whole
    // text.
    cases.push_back(base("unterminated value", L"file='a.png", L"file='a.png"));
    // The file pair is complete and kept, but the tab ends the scan, so source stays empty.
    cases.push_back(base("a tab after the closing apostrophe", L"file='a.png'\tsource='1,2,3,4'", L"a.png"));
    cases.push_back(base("a comma after the closing apostrophe", L"file='a.png',fade='1'", L"a.png"));
    {
        DescriptorCase c = base("a malformed pair after good ones", L"file='a.png' fade='9' source=1", L"a.png");
        c.fade = 9;
        cases.push_back(c);
    }
    // The second apostrophe directly follows a closed value, which stops the scan with "it"
    // already stored.
    cases.push_back(base("a quoted apostrophe cannot be written", L"file='it''s.png'", L"it"));
    // Several pictures.
    {
        DescriptorCase c = base("a second file hands the first on, settings carry over",
                                L"file='a.png' source='0,0,1,1' file='b.png' fade='5'", L"b.png");
        c.source = RECT{0, 0, 1, 1};
        c.fade = 5;
        c.handedOn = {L"a.png"};
        cases.push_back(c);
    }
    {
        // Had res counted as a picture, the restype after it would have handed 101 on, as happens
        // after file in the next case.
        DescriptorCase c = base("res names a picture without counting it", L"res='101' restype='PNG'", L"101");
        c.resType = L"PNG";
        cases.push_back(c);
    }
    {
        // The name appears both as handed on and as the final one, because restype changes only
        // the type.
        DescriptorCase c = base("restype after file hands the file on", L"file='a.png' restype='PNG'", L"a.png");
        c.resType = L"PNG";
        c.handedOn = {L"a.png"};
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("res after file hands the file on", L"file='a.png' res='7'", L"7");
        c.handedOn = {L"a.png"};
        cases.push_back(c);
    }
    // Modifiers.
    {
        DescriptorCase c = base("modify overrides keys", L"file='a.png' source='0,0,10,10' fade='9'", L"a.png");
        c.modify = L"source='10,0,20,10'";
        c.source = RECT{10, 0, 20, 10};
        c.fade = 9;
        cases.push_back(c);
    }
    {
        DescriptorCase c =
            base("a file in modify replaces the picture: the count starts again", L"file='a.png' fade='9'", L"b.png");
        // The count of pictures belongs to one scan, not to the descriptor, so a.png is
        // overwritten here without reaching the sink.
        c.modify = L"file='b.png'";
        c.fade = 9;
        cases.push_back(c);
    }
    {
        DescriptorCase c = base("modify on a bare name", L"a.png", L"a.png");
        c.modify = L"dest='0,0,10,10'";
        c.dest = RECT{10, 20, 20, 30};
        cases.push_back(c);
    }
    return cases;
}

class DescriptorTest : public ::testing::TestWithParam<DescriptorCase>
{};

TEST_P(DescriptorTest, ScansToTheExpectedState)
{
    const DescriptorCase& c = GetParam();
    std::vector<std::wstring> handedOn;
    // Copies the name out during the call, because the scanner goes on changing the descriptor it
    // passes.
    const ImageDescriptorSink sink = [&](const TImageDescriptor& d) { handedOn.push_back(d.name.GetData()); };
    TImageDescriptor d = InitialImageDescriptor(kItem, c.image);
    ScanImageDescriptor(c.image, kItem, d, sink);
    // Most cases leave modify null, so this also requires that scanning null text changes nothing.
    ScanImageDescriptor(c.modify, kItem, d, sink);
    EXPECT_STREQ(c.name, d.name);
    EXPECT_STREQ(c.resType, d.resType);
    EXPECT_TRUE(EqualRect(&c.dest, &d.dest))
        << d.dest.left << "," << d.dest.top << "," << d.dest.right << "," << d.dest.bottom;
    EXPECT_TRUE(EqualRect(&c.source, &d.source))
        << d.source.left << "," << d.source.top << "," << d.source.right << "," << d.source.bottom;
    EXPECT_TRUE(EqualRect(&c.corner, &d.corner));
    EXPECT_EQ(c.mask, d.mask);
    EXPECT_EQ(c.fade, d.fade);
    EXPECT_EQ(c.hole, d.hole);
    EXPECT_EQ(c.xtiled, d.xtiled);
    EXPECT_EQ(c.ytiled, d.ytiled);
    EXPECT_EQ(c.handedOn, handedOn);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, DescriptorTest, ::testing::ValuesIn(Cases()));

// What is handed on is the state at that moment, not the final one.
TEST(DescriptorSequence, HandsOnTheSettingsReadSoFar)
{
    // Holds whole copies, so each entry keeps the fade it had when it was handed on.
    std::vector<TImageDescriptor> handedOn;
    TImageDescriptor d = InitialImageDescriptor(kItem, nullptr);
    ScanImageDescriptor(L"file='a.png' fade='10' file='b.png' fade='20' file='c.png'", kItem, d,
                        [&](const TImageDescriptor& pending) { handedOn.push_back(pending); });
    // Three files give two hand-ons: a.png when b.png is read, b.png when c.png is read. The last
    // one stays in d, with the fade of 20 carried over from b.png.
    ASSERT_EQ(2u, handedOn.size());
    EXPECT_STREQ(L"a.png", handedOn[0].name);
    EXPECT_EQ(10, handedOn[0].fade);
    EXPECT_STREQ(L"b.png", handedOn[1].name);
    EXPECT_EQ(20, handedOn[1].fade);
    EXPECT_STREQ(L"c.png", d.name);
    EXPECT_EQ(20, d.fade);
}

} // namespace

namespace {

// "dest" is written in logical pixels from the item's corner; the item is
// already in device pixels. Source and corner stay as written, for the
// picture to scale with.
TEST(DescriptorScale, DestOffsetsScaleAndTheRestStaysAsWritten)
{
    // At 144 dpi the offsets 10, 10, 40, 30 become 15, 15, 60, 45 before the corner (10, 20) is
    // added. At 120 dpi, 12.5 and 37.5 round up to 13 and 38, giving 23, 33, 60, 58. All results
    // lie inside the item, so its edges never cut them.
    const struct
    {
        UINT dpi;
        RECT dest;
    } cases[] = {{96, {20, 30, 50, 50}}, {144, {25, 35, 70, 65}}, {192, {30, 40, 90, 80}}, {120, {23, 33, 60, 58}}};
    for (const auto& c : cases) {
        TImageDescriptor d = InitialImageDescriptor(kItem, nullptr);
        ScanImageDescriptor(
            L"file='a.png' dest='10,10,40,30' source='1,2,3,4' corner='5,6,7,8'", kItem, d,
            [](const TImageDescriptor&) {}, CDpiScale(c.dpi));
        EXPECT_TRUE(::EqualRect(&c.dest, &d.dest))
            << c.dpi << ": " << d.dest.left << "," << d.dest.top << "," << d.dest.right << "," << d.dest.bottom;
        EXPECT_EQ(2, d.source.top);
        EXPECT_EQ(8, d.corner.bottom);
    }
}

} // namespace
