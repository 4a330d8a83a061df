// Hue, saturation and lightness adjustment of colours, for skins recoloured
// through the paint manager's window-wide HSL setting.
#include "ui/render/RenderEngine.h"

#include <cmath>

namespace Veneer {
namespace {

struct Hsl
{
    double hue;        // degrees
    double saturation; // 0..1
    double lightness;  // 0..1
};

double Clamp01(double value)
{
    return value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
}

Hsl ToHsl(double first, double second, double third)
{
    const double high = std::fmax(first, std::fmax(second, third));
    const double low = std::fmin(first, std::fmin(second, third));
    Hsl hsl = {0.0, 0.0, (high + low) / 2.0};
    const double range = high - low;
    // Equal channels have no hue or saturation, and returning here avoids dividing by a zero
    // range.
    if (range <= 0.0) return hsl;
    hsl.saturation = hsl.lightness > 0.5 ? range / (2.0 - high - low) : range / (high + low);
    // The 6 added when second is below third keeps the hue from going negative: channels 1, 0, 0.5
    // give -0.5 + 6 = 5.5, or 330 degrees.
    if (high == first) hsl.hue = (second - third) / range + (second < third ? 6.0 : 0.0);
    else if (high == second) hsl.hue = (third - first) / range + 2.0;
    else hsl.hue = (first - second) / range + 4.0;
    hsl.hue *= 60.0;
    return hsl;
}

double HueToChannel(double p, double q, double hue)
{
    hue = std::fmod(hue, 360.0);
    // fmod keeps the sign, so -120 becomes 240 here.
    if (hue < 0.0) hue += 360.0;
    if (hue < 60.0) return p + (q - p) * hue / 60.0;
    if (hue < 180.0) return q;
    if (hue < 240.0) return p + (q - p) * (240.0 - hue) / 60.0;
    return p;
}

DWORD ToByte(double channel)
{
    return static_cast<DWORD>(std::lround(Clamp01(channel) * 255.0));
}

} // namespace

// Hue 180, saturation 100 and lightness 100 are neutral: the hue is shifted by hue - 180 degrees,
// the other two are percentages, and alpha is kept. For example, 0xFF0000FF at hue 300 moves from
// 0 to 120 degrees with p = 0 and q = 1, and comes out as 0xFF00FF00.
DWORD CRenderEngine::AdjustColor(DWORD color, short hue, short saturation, short lightness)
{
    if (hue == 180 && saturation == 100 && lightness == 100) return color;
    // The lowest byte is the first channel and comes back in place.
    Hsl hsl = ToHsl((color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
    hsl.hue += hue - 180;
    if (hsl.hue <= 0.0) hsl.hue += 360.0;
    // At 200 percent a saturation of 0.8 would become 1.6; the clamp holds it at 1.
    hsl.saturation = Clamp01(hsl.saturation * saturation / 100.0);
    hsl.lightness = Clamp01(hsl.lightness * lightness / 100.0);
    const double q = hsl.lightness < 0.5 ? hsl.lightness * (1.0 + hsl.saturation)
                                         : hsl.lightness + hsl.saturation - hsl.lightness * hsl.saturation;
    const double p = 2.0 * hsl.lightness - q;
    return (color & 0xFF000000) | ToByte(HueToChannel(p, q, hsl.hue + 120.0)) |
           ToByte(HueToChannel(p, q, hsl.hue)) << 8 | ToByte(HueToChannel(p, q, hsl.hue - 120.0)) << 16;
}

} // namespace Veneer
