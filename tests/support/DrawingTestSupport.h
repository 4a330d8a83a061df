#pragma once
// Shared by the drawing tests: a 32-bit canvas whose pixels can be read
// back, test bitmaps made from pixel values, the choice of blend path, and
// PNG copies of what was drawn.
#include "ui/core/PaintManagerUI.h"
#include "ui/render/Msimg32Functions.h"
#include "ui/render/RenderEngine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drawingtest {

// A top-down 32-bit DIB section selected into a memory device context.
// Pixels are 0xAARRGGBB values as the toolkit's bitmaps hold them.
class Canvas
{
public:
    Canvas(int width, int height, uint32_t fill = 0xFFFFFFFF);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Fill(uint32_t color);
    uint32_t At(int x, int y) const;
    // Pixels within rc that differ from color.
    int CountNot(const RECT& rc, uint32_t color) const;
    int CountEqual(const RECT& rc, uint32_t color) const;
    // The smallest rectangle holding every pixel that differs from
    // background; empty when there is none.
    RECT InkBounds(uint32_t background) const;
    // Writes the canvas, made opaque, to drawing_output/name beside the
    // test program.
    void SavePng(const std::wstring& name) const;

private:
    int m_width;
    int m_height;
    uint32_t* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_old = nullptr;
};

// A top-down 32-bit DIB section holding pixels (rows top first), which
// the caller deletes.
HBITMAP MakeBitmap(int width, int height, const std::vector<uint32_t>& pixels);

// A width x height bitmap of one colour.
HBITMAP MakeSolidBitmap(int width, int height, uint32_t color);

// Premultiplies an 0xAARRGGBB colour the way image loading does.
uint32_t Premultiply(uint32_t color);

// Per channel, |a - b| <= tolerance.
bool Near(uint32_t a, uint32_t b, int tolerance = 1);
// Colour channels only.
bool NearRgb(uint32_t a, uint32_t b, int tolerance = 1);
std::string Hex(uint32_t value);

// Drawing goes through the given msimg32 functions for the object's
// lifetime, then through the process's own again.
class ScopedMsimg32
{
public:
    explicit ScopedMsimg32(const Veneer::TMsimg32Functions& functions);
    ~ScopedMsimg32();
    ScopedMsimg32(const ScopedMsimg32&) = delete;
    ScopedMsimg32& operator=(const ScopedMsimg32&) = delete;

    // AlphaBlend and GradientFill as msimg32.dll exports them.
    static Veneer::TMsimg32Functions System();
    // Neither: the built-in blend and gradient bands.
    static Veneer::TMsimg32Functions None();

private:
    Veneer::TMsimg32Functions m_saved;
};

// Where the tests write files: drawing_output beside the test program.
std::wstring OutputDir();
// Writes 32-bit 0xAARRGGBB pixels (rows top first) as an RGBA PNG.
bool WritePng(const std::wstring& path, int width, int height, const std::vector<uint32_t>& pixels);

} // namespace drawingtest
