// Damaged image descriptors and markup texts, each placed right before a
// no-access page so that reading past its terminator faults: drawing them
// must end, stay where it may draw, and report sane link counts.
#include "tests/support/DrawingFuzzInputs.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/GuardedBuffer.h"
#include "tests/support/Mutator.h"
#include "ui/render/ImageDescriptor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

using namespace Veneer;
using namespace drawingtest;
using namespace testsupport;

namespace {

// Runs the image and markup drawing on mutated seed texts and checks the pixels and results
// afterwards. Each run picks a seed text by its number, damages its UTF-16 bytes, copies them into
// a GuardedText and draws them on a new canvas. Pixels outside the permitted rectangle must still
// be white. A run that finds a failure returns false, and each test finally compares the number of
// runs with kTexts.
const uint32_t kWhite = 0xFFFFFFFF;
// A fixed number of damaged texts per test, whatever the machine's load.
constexpr int kTexts = 1500;

// Mutated bytes as a terminated UTF-16 text ending at a guard page.
class GuardedText
{
public:
    // Reserves room before the body trims the bytes, so the size is an upper bound. Seven bytes
    // reserve 11, are cut to 6 and take 8 with the terminator.
    explicit GuardedText(std::string bytes)
        : m_buffer(bytes.size() + 2 * sizeof(wchar_t))
    {
        // Mutation can leave an odd byte, which is dropped so that the terminator falls on a whole
        // character.
        bytes.resize(bytes.size() / sizeof(wchar_t) * sizeof(wchar_t));
        bytes.append(sizeof(wchar_t), '\0');
        m_text = reinterpret_cast<const wchar_t*>(m_buffer.Place(bytes.data(), bytes.size()));
    }
    const wchar_t* Get() const { return m_text; }

private:
    GuardedBuffer m_buffer;
    // Points into m_buffer, so it is valid only as long as this object lives.
    const wchar_t* m_text = nullptr;
};

class DrawingFuzzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Neither picture is white, so a stray pixel of either stands out from the background.
        std::vector<uint32_t> frames(30 * 10, 0xFF00FF00);
        ASSERT_NE(nullptr, manager.AddImage(L"frames", MakeBitmap(30, 10, frames), 30, 10, false));
        ASSERT_NE(nullptr, manager.AddImage(L"dot", MakeSolidBitmap(1, 1, 0x80FF0000), 1, 1, true));
    }

    CPaintManagerUI manager;
};

TEST_F(DrawingFuzzTest, ImageDescriptors)
{
    const std::vector<std::wstring>& seeds = fuzzinputs::ImageDescriptorSeeds();
    Mutator mutator(1, fuzzinputs::Utf16Bytes(fuzzinputs::ImageDescriptorTokens()));
    // Leaves a margin of five pixels on each side of the 50 x 40 canvas.
    const RECT item = {5, 5, 45, 35};
    // dest may start left of or above the item, but is cut at its right
    // and bottom.
    const RECT outside[] = {{45, 0, 50, 40}, {0, 35, 50, 40}};
    const int runs = RunWithin(std::chrono::minutes(5), kTexts, 1, [&](uint32_t seed) {
        const std::wstring& seed_text = seeds[seed % seeds.size()];
        const GuardedText image(mutator.Mutate(fuzzinputs::Utf16Bytes(seed_text), 6));
        const GuardedText modify(mutator.Mutate(fuzzinputs::Utf16Bytes(L"source='0,0,5,5' fade='100'"), 3));
        // The scan starts from this descriptor and updates it. The callback does nothing, as only
        // the final state is checked.
        TImageDescriptor descriptor = InitialImageDescriptor(item, image.Get());
        ScanImageDescriptor(image.Get(), item, descriptor, [](const TImageDescriptor&) {});
        EXPECT_LE(descriptor.dest.right, item.right);
        EXPECT_LE(descriptor.dest.bottom, item.bottom);
        Canvas canvas(50, 40);
        // A mutated name usually names no picture: the result says so, and
        // only where the drawing went matters here.
        CRenderEngine::DrawImageString(canvas.Dc(), &manager, item, item, image.Get(), modify.Get());
        for (const RECT& rc : outside) {
            if (canvas.CountNot(rc, kWhite) != 0) {
                std::string shown;
                // Characters outside printable ASCII are shown as question marks to keep the
                // failure message readable.
                for (const wchar_t* p = image.Get(); *p != 0; ++p)
                    shown += *p >= 32 && *p < 127 ? static_cast<char>(*p) : '?';
                ADD_FAILURE() << "seed " << seed << " drew right of or below the item: " << shown;
                return false;
            }
        }
        // Also catches the two descriptor checks above, which record a failure without leaving the
        // run.
        return !HasFailure();
    });
    EXPECT_EQ(kTexts, runs);
}

TEST_F(DrawingFuzzTest, MarkupTexts)
{
    ASSERT_NE(nullptr, manager.AddFont(L"Tahoma", 14, false, false, false));
    const std::vector<std::wstring>& seeds = fuzzinputs::HtmlTextSeeds();
    Mutator mutator(2, fuzzinputs::Utf16Bytes(fuzzinputs::HtmlTextTokens()));
    const unsigned styles[] = {0,
                               DT_WORDBREAK,
                               DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                               DT_END_ELLIPSIS | DT_RIGHT,
                               DT_SINGLELINE | DT_END_ELLIPSIS | DT_BOTTOM,
                               DT_WORDBREAK | DT_CENTER | DT_END_ELLIPSIS};
    // Ten pixels remain free on every side of the 100 x 60 canvas, and the four rectangles below
    // cover that margin completely.
    const RECT area = {10, 10, 90, 50};
    const RECT outside[] = {{0, 0, 100, 10}, {0, 50, 100, 60}, {0, 10, 10, 50}, {90, 10, 100, 50}};
    const int runs = RunWithin(std::chrono::minutes(5), kTexts, 1, [&](uint32_t seed) {
        const std::wstring& seed_text = seeds[seed % seeds.size()];
        const GuardedText text(mutator.Mutate(fuzzinputs::Utf16Bytes(seed_text), 8));
        // Goes through the six styles in turn; seed 8, for example, takes index 2, the centred
        // single line.
        const unsigned style = styles[seed % (sizeof(styles) / sizeof(styles[0]))];
        RECT rects[3] = {};
        CUiString texts[3];
        Canvas canvas(100, 60);
        RECT rc = area;
        // Goes in as the capacity of both arrays and comes back as the number of links, so it must
        // match their size of 3.
        int count = 3;
        CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, rc, text.Get(), 0xFF000000, rects, texts, count, style);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 3);
        for (const RECT& outsideRect : outside) {
            if (canvas.CountNot(outsideRect, kWhite) != 0) ADD_FAILURE() << "drew outside the rectangle";
        }
        RECT measured = area;
        // The first call has overwritten count, so the capacity is set again before measuring.
        count = 3;
        CRenderEngine::DrawHtmlText(canvas.Dc(), &manager, measured, text.Get(), 0xFF000000, rects, texts, count,
                                    style | DT_CALCRECT);
        // DT_CALCRECT changes the rectangle instead of drawing. Even damaged text may not give a
        // negative height or widen the area.
        EXPECT_GE(measured.bottom, area.top);
        EXPECT_LE(measured.right, area.right);
        if (HasFailure()) {
            // Adds the seed and style to whichever check failed, so the run can be identified.
            ADD_FAILURE() << "seed " << seed << ", style " << style;
            return false;
        }
        return true;
    });
    // Fewer runs mean that a failure or the time limit ended the series early.
    EXPECT_EQ(kTexts, runs);
}

} // namespace
