// Damaged attribute values, read at a guard page, followed by a paint: the
// label and the button read only their own text and always end in a state
// that paints.
#include "tests/support/GuardedBuffer.h"
#include "tests/support/Mutator.h"
#include "tests/ui/controls/LabelButtonFixture.h"

#include <string>
#include <vector>

using namespace Veneer;
using namespace labeltest;

namespace {

// Sets attributes of a button and a label to a mix of intact and mutated values and paints the
// result. The table pairs attributes with well-formed values; in two rounds out of three a sample
// is mutated, then widened and placed against a guard page, so that a read past its end faults.
// Both controls of a round draw on the same mutator, so adding or reordering samples changes the
// damage that later values get.
struct TSample
{
    const wchar_t* name;
    const char* value;
};

const TSample kSamples[] = {
    {L"align", "right bottom"},
    {L"endellipsis", "true"},
    {L"font", "2"},
    {L"textcolor", "#FF102030"},
    {L"disabledtextcolor", "#FFA7A6AA"},
    {L"textpadding", "2,4,6,8"},
    {L"showhtml", "true"},
    {L"enabledeffect", "true"},
    {L"rhaa", "4"},
    {L"transshadow", "60"},
    {L"transtext", "168"},
    {L"transshadow1", "60"},
    {L"transtext1", "168"},
    {L"gradientangle", "12"},
    {L"enabledstroke", "true"},
    {L"enabledshadow", "true"},
    {L"transstroke", "255"},
    {L"gradientlength", "30"},
    {L"shadowoffset", "2,45"},
    {L"textcolor1", "#FF0000FF"},
    {L"textshadowcolora", "#FF000000"},
    {L"textshadowcolorb", "#FF00FF00"},
    {L"strokecolor", "#FFFFFFFF"},
    {L"normalimage", "file='normal' source='0,0,20,20'"},
    {L"hotimage", "hot"},
    {L"pushedimage", "file='pushed' corner='2,2,2,2'"},
    {L"focusedimage", "focused"},
    {L"disabledimage", "disabled"},
    {L"foreimage", "file='normal' dest='0,0,8,8'"},
    {L"hotforeimage", "hot"},
    {L"hotbkcolor", "#FF336699"},
    {L"hottextcolor", "#FF00A000"},
    {L"pushedtextcolor", "#FFC00000"},
    {L"focusedtextcolor", "#FFC000C0"},
    {L"text", "<b>{c #FF00FF00}MM{/c}</b> <a x>W</a>"},
};

const std::vector<std::string> kTokens = {"#",    ",",      "'",       "=",    "<",          ">",
                                          "{",    "}",      "0x",      "-",    "4294967295", "99999999999",
                                          "true", "center", "vcenter", "-181", "180"};

// The value as the skin builder hands it on: wide characters, ending at the
// guard page.
const wchar_t* PlaceWide(testsupport::GuardedBuffer& guard, const std::string& bytes)
{
    std::wstring wide;
    // A zero byte becomes a space, since an embedded terminator would stop the reader short of the
    // guard page. The unsigned loop variable keeps a byte such as 0xFF from being sign-extended.
    for (unsigned char c : bytes) wide += static_cast<wchar_t>(c == 0 ? L' ' : c);
    // The extra character is the terminator, and the size is in bytes: "2,4,6,8" has 7 characters,
    // so 8 * sizeof(wchar_t) bytes are placed.
    return reinterpret_cast<const wchar_t*>(guard.Place(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
}

// The fixture under a name of its own, so that the fuzz tests are found by name.
class LabelButtonFuzzTest : public LabelButtonTest
{};

TEST_F(LabelButtonFuzzTest, DamagedAttributeValuesNeverBreakAPaint)
{
    for (const wchar_t* image : {L"normal", L"hot", L"pushed", L"focused", L"disabled"})
        AddSolidImage(image, 0xFF204060);
    // The constant seed lets a failing round be reproduced.
    testsupport::Mutator mutator(20261215u, kTokens);
    testsupport::GuardedBuffer guard(4096);
    constexpr int kRounds = 400;
    for (int round = 0; round < kRounds; ++round) {
        ProbeButton* button = Attach(new ProbeButton);
        CLabelUI* label = Attach(new CLabelUI);
        // The cast gives both list elements one type, without which the braced list would not
        // compile.
        for (CLabelUI* control : {static_cast<CLabelUI*>(button), label}) {
            for (const TSample& sample : kSamples) {
                // Depends on the round and the first letter of the name: 'a' is 97, so "align"
                // stays intact in rounds 2, 5, 8 and so on.
                const bool keep = (round + sample.name[0]) % 3 == 0;
                const std::string value = keep ? sample.value : mutator.Mutate(sample.value);
                control->SetAttribute(sample.name, PlaceWide(guard, value));
            }
            TEventUI enter = Event(EVENT_MOUSEENTER, kInside);
            control->Event(enter);
            Paint(*control);
            // Whatever "enabledeffect" ended up as, toggling it makes both settings go through a
            // paint.
            control->SetEnabledEffect(!control->GetEnabledEffect());
            Paint(*control);
            // GDI+ defines text rendering hints 0 to 5, so a damaged "rhaa" must not leave a value
            // outside them.
            const int hint = control->GetTextRenderingHintAntiAlias();
            ASSERT_TRUE(hint >= 0 && hint <= 5) << "round " << round;
            // Taken out of the root before the delete, so that the root keeps no pointer to a
            // freed control.
            root->Remove(control);
            delete control;
        }
    }
}

} // namespace
