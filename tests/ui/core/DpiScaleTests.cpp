// A window's scale: rounding of logical lengths at the common scales, and
// the scale a manager takes from its screen.
#include "ui/core/DpiScale.h"
#include "tests/support/WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace Veneer;
using namespace windowtest;

namespace {

// One row of the rounding table: a dpi, a logical length and the device length expected from it.
// The test below sends each row through both the int and the RECT overload of Scale.
struct ScaleCase
{
    UINT dpi;
    int logical;
    int device;
};

// 120 = 125 %, 144 = 150 %, 168 = 175 %, 192 = 200 %; halves round away
// from zero in both directions.
const ScaleCase kScaleCases[] = {
    {96, 1024, 1024}, {96, -7, -7},    {120, 1024, 1280}, {120, 1, 1},     {120, 2, 3},
    {120, -2, -3},    {144, 545, 818}, {144, 3, 5},       {144, -3, -5},   {168, 30, 53},
    {192, 545, 1090}, {192, -1, -2},   {0, 100, 100},     {288, 33, 99},
};

// The exact halves matter most: 2 at 120 dpi is 2.5 and gives 3, and -3 at 144 dpi is -4.5 and
// gives -5. A dpi of 0 leaves 100 as it is.
TEST(DpiScaleTest, ScalesLengthsRoundingHalvesAwayFromZero)
{
    for (const ScaleCase& c : kScaleCases) {
        const CDpiScale scale(c.dpi);
        EXPECT_EQ(c.device, scale.Scale(c.logical)) << c.dpi << " dpi, " << c.logical;
        const RECT r = scale.Scale(RECT{c.logical, 0, 0, c.logical});
        EXPECT_EQ(c.device, r.left) << c.dpi << " dpi";
        EXPECT_EQ(c.device, r.bottom) << c.dpi << " dpi";
    }
}

TEST(DpiScaleTest, IdentityAndPercent)
{
    EXPECT_TRUE(CDpiScale().IsIdentity());
    EXPECT_TRUE(CDpiScale(0).IsIdentity());
    EXPECT_FALSE(CDpiScale(144).IsIdentity());
    EXPECT_EQ(150, CDpiScale(144).Percent());
    // Unscale goes back to logical units: 1227 * 96 / 144 = 818.
    EXPECT_EQ(818, CDpiScale(144).Unscale(1227));
}

TEST(DpiScaleTest, ManagerTakesItsScreensScaleAndChangesOnRequest)
{
    ManagedWindow window;
    ASSERT_NE(nullptr, window.CreateAt(nullptr));
    const HDC screen = ::GetDC(nullptr);
    const UINT screenDpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSX));
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(screenDpi, window.pm.GetDpiScale().Dpi());

    // An explicit dpi replaces the one taken from the screen, so 100 becomes 100 * 192 / 96 = 200
    // on any machine.
    window.pm.SetDpi(192);
    EXPECT_EQ(192u, window.pm.GetDpiScale().Dpi());
    EXPECT_EQ(200, window.pm.GetDpiScale().Scale(100));
}

} // namespace
