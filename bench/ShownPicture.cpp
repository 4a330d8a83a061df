#include "bench/ShownPicture.h"

#include "ui/render/StbImage.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace bench {
namespace {

// The login picture's face left of the web window (which starts at x 292):
// no other window and no button covers it.
constexpr int kBandRight = 280;
constexpr int kStep = 40;
constexpr int kChannelTolerance = 8;
// Colours an empty screen may show where the window will be: the X
// server's black and white root weave.
constexpr int kDarkest = 60;
constexpr int kBrightest = 3 * 255 - 60;
constexpr COLORREF kMaskColour = RGB(255, 0, 255);

struct StbFree
{
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool IsTelling(const stbi_uc* rgba)
{
    const int sum = rgba[0] + rgba[1] + rgba[2];
    return rgba[3] == 255 && RGB(rgba[0], rgba[1], rgba[2]) != kMaskColour && sum >= kDarkest && sum <= kBrightest;
}

bool IsNear(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= kChannelTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= kChannelTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kChannelTolerance;
}

} // namespace

ShownPicture::ShownPicture(const std::vector<unsigned char>& encoded)
    : m_screen(::GetDC(nullptr))
{
    if (encoded.empty() || encoded.size() > INT_MAX) return;
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> rgba(
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, &channels, 4));
    if (!rgba) return;
    for (int y = kStep / 2; y < height; y += kStep) {
        for (int x = kStep / 2; x < width && x < kBandRight; x += kStep) {
            const stbi_uc* pixel = rgba.get() + (static_cast<size_t>(y) * width + x) * 4;
            if (IsTelling(pixel)) m_samples.push_back({POINT{x, y}, RGB(pixel[0], pixel[1], pixel[2])});
        }
    }
}

ShownPicture::~ShownPicture()
{
    if (m_screen) ::ReleaseDC(nullptr, m_screen);
}

bool ShownPicture::IsShownBy(HWND hwnd) const
{
    RECT window = {};
    if (!HasSamples() || !m_screen || !::GetWindowRect(hwnd, &window)) return false;
    for (const Sample& sample : m_samples) {
        const COLORREF shown = ::GetPixel(m_screen, window.left + sample.at.x, window.top + sample.at.y);
        if (shown == CLR_INVALID || !IsNear(shown, sample.colour)) return false;
    }
    return true;
}

} // namespace bench
