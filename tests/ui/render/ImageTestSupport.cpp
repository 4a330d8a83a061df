/*
 * Finds and reads the test pictures, copies a loaded picture's pixels out, takes leak counts and
 * clears the toolkit's global resource settings. CountLive relies on DataPath and ReadFileBytes
 * for the pictures it decodes as a warm-up. That warm-up has to finish before the first snapshot
 * is taken.
 */
#include "tests/ui/render/ImageTestSupport.h"

#include <cstdlib>
#include <cstring>
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ImageDecoder.h"
#include "ui/resource/ResourceReader.h"

using namespace Veneer;

namespace imagetest {

std::wstring DataPath(const std::wstring& relative)
{
    // The empty wide literal makes the adjacent macro string wide as well.
    return std::wstring(L"" IMAGE_DATA_DIR) + L"/" + relative;
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::vector<unsigned char> bytes;
    ReadWholeFile(path.c_str(), bytes);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint32_t> ReadPixels(const TImageInfo& image)
{
    DIBSECTION dib = {};
    if (GetObjectW(image.hBitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr) return {};
    // GetObject reports the height without its sign: that the rows run top
    // to bottom shows in the pixels of multi-row test pictures.
    const BITMAPINFOHEADER& header = dib.dsBmih;
    // A stride of exactly four bytes per pixel means no row padding, so one memcpy can take all
    // rows.
    if (header.biBitCount != 32 || header.biWidth != image.nX || std::abs(header.biHeight) != image.nY ||
        dib.dsBm.bmWidthBytes != image.nX * 4)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(image.nX) * static_cast<size_t>(image.nY));
    std::memcpy(pixels.data(), dib.dsBm.bmBits, pixels.size() * sizeof(uint32_t));
    return pixels;
}

leakprobe::Snapshot CountLive()
{
    // A function-local static runs its initializer once, so later calls go straight to the
    // snapshot.
    static const bool warm = [] {
        for (const wchar_t* name : {L"rgb8.png", L"solid.jpg", L"bgr24.bmp", L"binary_alpha.gif"}) {
            const std::string bytes = ReadFileBytes(DataPath(std::wstring(L"generated/") + name));
            CRenderEngine::FreeImage(DecodeImage(bytes.data(), bytes.size(), 0));
        }
        return true;
    }();
    (void)warm;
    return leakprobe::Take();
}

void ResetResourceSettings()
{
    CPaintManagerUI::Term();
    CPaintManagerUI::SetResourceZip(L"", false);
    CPaintManagerUI::SetResourcePath(L"");
    CPaintManagerUI::SetResourceDll(nullptr);
    CPaintManagerUI::SetInstance(nullptr);
}

} // namespace imagetest
