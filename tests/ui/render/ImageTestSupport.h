#pragma once
// Shared by the image tests: where the test pictures are, reading a loaded
// picture back, and the toolkit's settings reset between tests.
#include "tests/support/LeakProbe.h"
#include "ui/render/RenderEngine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace imagetest {

struct ImageDeleter
{
    void operator()(Veneer::TImageInfo* image) const { Veneer::CRenderEngine::FreeImage(image); }
};
using ImagePtr = std::unique_ptr<Veneer::TImageInfo, ImageDeleter>;

// A path under the test data directory of the build tree ("generated/x.png").
std::wstring DataPath(const std::wstring& relative);

std::string ReadFileBytes(const std::wstring& path);

// The pixels of a picture as 0xAARRGGBB values in memory order (top row
// first for the toolkit's pictures); empty when the bitmap is not a 32-bit
// DIB section of the recorded size.
std::vector<uint32_t> ReadPixels(const Veneer::TImageInfo& image);

// Live heap blocks and DIB sections, counted once every decoder has run:
// the first decode of each format makes allocations that live as long as
// the thread (the decoder's settings are in emulated thread-local storage,
// allocated on first use), which are not leaks.
leakprobe::Snapshot CountLive();

// Resource settings as in a fresh process: no path, no archive, no module.
void ResetResourceSettings();

} // namespace imagetest
