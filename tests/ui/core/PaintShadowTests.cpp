// The window shadow's geometry: where the eight pieces go for a client
// rectangle, the area left inside them, and the descriptor of one piece.
#include "tests/ui/core/PaintTestSupport.h"

#include <string>

using namespace Veneer;
using namespace painttest;

namespace {

struct ShadowCase
{
    const char* name;
    RECT topLeft, topRight, bottomLeft, bottomRight; // inside the shadow image
    RECT client;
    TWindowShadowInfo expected;
    RECT inside;
};

TWindowShadowInfo Pieces(RECT tl, RECT tr, RECT bl, RECT br, RECT top, RECT bottom, RECT left, RECT right)
{
    TWindowShadowInfo info;
    info.rcTopLeft = tl;
    info.rcTopRight = tr;
    info.rcBottomLeft = bl;
    info.rcBottomRight = br;
    info.rcTop = top;
    info.rcBottom = bottom;
    info.rcLeft = left;
    info.rcRight = right;
    return info;
}

const ShadowCase kShadowCases[] = {
    {"EvenCorners",
     {0, 0, 10, 10},
     {20, 0, 30, 10},
     {0, 20, 10, 30},
     {20, 20, 30, 30},
     {0, 0, 200, 150},
     Pieces({0, 0, 10, 10}, {190, 0, 200, 10}, {0, 140, 10, 150}, {190, 140, 200, 150}, {10, 0, 190, 10},
            {10, 140, 190, 150}, {0, 10, 10, 140}, {190, 10, 200, 140}),
     {10, 10, 190, 140}},
    // The bottom-right corner takes the top-right width and the bottom-left
    // height, whatever its own size.
    {"UnevenCorners",
     {0, 0, 12, 8},
     {40, 0, 46, 9},
     {0, 30, 7, 36},
     {40, 30, 50, 40},
     {0, 0, 100, 80},
     Pieces({0, 0, 12, 8}, {94, 0, 100, 9}, {0, 74, 7, 80}, {94, 74, 100, 80}, {12, 0, 94, 8}, {7, 74, 94, 80},
            {0, 8, 12, 74}, {94, 9, 100, 74}),
     {12, 8, 94, 74}},
    // Only the right and bottom of the client rectangle count.
    {"OffsetClient",
     {0, 0, 12, 8},
     {40, 0, 46, 9},
     {0, 30, 7, 36},
     {40, 30, 50, 40},
     {5, 5, 100, 80},
     Pieces({0, 0, 12, 8}, {94, 0, 100, 9}, {0, 74, 7, 80}, {94, 74, 100, 80}, {12, 0, 94, 8}, {7, 74, 94, 80},
            {0, 8, 12, 74}, {94, 9, 100, 74}),
     {12, 8, 94, 74}},
};

class ShadowGeometryTest : public ::testing::TestWithParam<ShadowCase>
{
protected:
    void SetUp() override
    {
        const ShadowCase& c = GetParam();
        const auto set = [](void (CPaintManagerUI::*setter)(int, int, int, int), CPaintManagerUI& pm, const RECT& rc) {
            (pm.*setter)(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        };
        set(&CPaintManagerUI::SetTopleftShadowRect, manager, c.topLeft);
        set(&CPaintManagerUI::SetToprightShadowRect, manager, c.topRight);
        set(&CPaintManagerUI::SetBottomleftShadowRect, manager, c.bottomLeft);
        set(&CPaintManagerUI::SetBottomrightShadowRect, manager, c.bottomRight);
        manager.CalMiddleShadowRect();
    }

    CPaintManagerUI manager;
};

TEST_P(ShadowGeometryTest, PlacesTheEightPieces)
{
    const ShadowCase& c = GetParam();
    RECT client = c.client;
    TWindowShadowInfo dest;
    manager.CalRealShadowRect(client, dest);
    const struct
    {
        const char* piece;
        const RECT& actual;
        const RECT& expected;
    } pieces[] = {
        {"top-left", dest.rcTopLeft, c.expected.rcTopLeft},
        {"top-right", dest.rcTopRight, c.expected.rcTopRight},
        {"bottom-left", dest.rcBottomLeft, c.expected.rcBottomLeft},
        {"bottom-right", dest.rcBottomRight, c.expected.rcBottomRight},
        {"top", dest.rcTop, c.expected.rcTop},
        {"bottom", dest.rcBottom, c.expected.rcBottom},
        {"left", dest.rcLeft, c.expected.rcLeft},
        {"right", dest.rcRight, c.expected.rcRight},
    };
    for (const auto& p : pieces) {
        EXPECT_TRUE(SameRect(p.actual, p.expected)) << p.piece;
    }
}

// Outside a paint there is no background to draw into; the rectangle still
// shrinks to the area inside the frame.
TEST_P(ShadowGeometryTest, LeavesTheAreaInsideTheFrame)
{
    const ShadowCase& c = GetParam();
    RECT rc = c.client;
    manager.DrawWindowShadow(rc);
    EXPECT_TRUE(SameRect(rc, c.inside));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowGeometryTest, ::testing::ValuesIn(kShadowCases),
                         [](const ::testing::TestParamInfo<ShadowCase>& info) { return info.param.name; });

// ---- The descriptor of one piece

constexpr size_t kBufferLength = 512;

struct DescriptorCase
{
    const char* name;
    RECT source;
    RECT dest;
    const wchar_t* expected;
};

const DescriptorCase kDescriptorCases[] = {
    {"Plain", {1, 2, 3, 4}, {5, 6, 7, 8}, L"file='shadow.png' dest='5,6,7,8' source='1,2,3,4'"},
    {"Zero", {0, 0, 0, 0}, {0, 0, 0, 0}, L"file='shadow.png' dest='0,0,0,0' source='0,0,0,0'"},
    // Numbers are written unsigned: a piece left of the origin, as on a
    // window narrower than its corners, reads as far beyond the window.
    {"Negative", {0, 0, 10, 10}, {-10, 0, 0, 10}, L"file='shadow.png' dest='4294967286,0,0,10' source='0,0,10,10'"},
};

class ShadowDescriptorTest : public ::testing::TestWithParam<DescriptorCase>
{};

TEST_P(ShadowDescriptorTest, NamesTheImageDestinationAndSource)
{
    const DescriptorCase& c = GetParam();
    CPaintManagerUI manager;
    manager.SetWindowShadowImage(L"shadow.png");
    wchar_t buffer[kBufferLength];
    RECT source = c.source;
    RECT dest = c.dest;
    manager.GenerateShadowRenderString(source, dest, buffer);
    EXPECT_EQ(std::wstring(c.expected), std::wstring(buffer));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadowDescriptorTest, ::testing::ValuesIn(kDescriptorCases),
                         [](const ::testing::TestParamInfo<DescriptorCase>& info) { return info.param.name; });

// A name too long for the buffer leaves it empty, which draws nothing,
// and nothing is written past its end.
TEST(ShadowDescriptor, TooLongForTheBufferIsLeftEmpty)
{
    CPaintManagerUI manager;
    manager.SetWindowShadowImage(std::wstring(600, L'x').c_str());
    wchar_t buffer[kBufferLength + 8];
    std::fill(buffer, buffer + kBufferLength + 8, L'#');
    RECT source = {0, 0, 10, 10};
    RECT dest = {0, 0, 10, 10};
    manager.GenerateShadowRenderString(source, dest, buffer);
    EXPECT_EQ(L'\0', buffer[0]);
    for (size_t i = kBufferLength; i < kBufferLength + 8; ++i) EXPECT_EQ(L'#', buffer[i]) << i;
}

TEST(ShadowDescriptor, ANullBufferIsIgnored)
{
    CPaintManagerUI manager;
    RECT source = {0, 0, 10, 10};
    RECT dest = {0, 0, 10, 10};
    manager.GenerateShadowRenderString(source, dest, nullptr);
}

} // namespace
