#pragma once
// Pictures, places and fonts for the paint manager resource tests: a scratch
// resource directory that the toolkit reads images from, small BMP files of
// one colour written into it, and the height a font was made at.
#include "ui/core/PaintManagerUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace restest {

// The bytes of a 24-bit BMP of one colour (0xRRGGBB).
std::string SolidBmp(int width, int height, uint32_t rgb);

// A fresh directory installed as the resource path with plain files; the
// resource settings go back to plain files in the working directory after
// the test, and the directory is removed.
class ResourceDirTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes (or replaces) a file under the directory.
    void WriteResourceFile(const std::wstring& name, const std::string& bytes) const;
    void DeleteResourceFile(const std::wstring& name) const;

    std::wstring m_dir; // ends in a backslash
};

// The colour of the top-left pixel of a cached picture, 0xAARRGGBB.
uint32_t TopLeftPixel(const Veneer::TImageInfo& image);

// Whether a GDI object handle still names a live object.
bool IsLiveGdiObject(HGDIOBJ hObject);

// The font's lfHeight: negative for a character height in pixels, which is
// how the toolkit makes its fonts at a scale.
LONG FontHeightOf(HFONT hFont);

} // namespace restest
