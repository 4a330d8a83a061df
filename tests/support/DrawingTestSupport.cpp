/*
 * Gives drawing tests a surface to draw on, ways to compare the pixels, and PNG output for looking
 * at the result. A Canvas shares its pixel memory with GDI: tests draw through its device context,
 * and the reading methods look at the same memory directly. GDI may batch drawing calls, so direct
 * access is preceded by GdiFlush. ScopedMsimg32 swaps a process-wide function table, so nested
 * objects must end in reverse order.
 */
#include "tests/support/DrawingTestSupport.h"

#include "tools/png/PngFile.h"
#include "ui/base/ModuleFunction.h"
#include "ui/render/BitmapDc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Veneer;

namespace drawingtest {

Canvas::Canvas(int width, int height, uint32_t fill)
    : m_width(width),
      m_height(height)
{
    DWORD* bits = nullptr;
    m_bitmap = CreateTopDownDib(width, height, &bits);
    m_bits = reinterpret_cast<uint32_t*>(bits);
    m_dc = CreateCompatibleDC(nullptr);
    // The bitmap selected before is kept, because the destructor must put it back.
    m_old = SelectObject(m_dc, m_bitmap);
    Fill(fill);
}

Canvas::~Canvas()
{
    // Order matters: a bitmap cannot be deleted while it is selected into a device context.
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
}

void Canvas::Fill(uint32_t color)
{
    // Finishes batched drawing first, or it could land on top of the fill.
    GdiFlush();
    for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = color;
}

uint32_t Canvas::At(int x, int y) const
{
    GdiFlush();
    // There is no bounds check: x and y must lie within the canvas, and so must the rectangles
    // given to the counting methods.
    return m_bits[y * m_width + x];
}

int Canvas::CountNot(const RECT& rc, uint32_t color) const
{
    int count = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) count += At(x, y) != color ? 1 : 0;
    }
    return count;
}

int Canvas::CountEqual(const RECT& rc, uint32_t color) const
{
    // Whatever does not differ is equal, so this is the area less CountNot; rc must not be
    // inverted.
    return (rc.right - rc.left) * (rc.bottom - rc.top) - CountNot(rc, color);
}

RECT Canvas::InkBounds(uint32_t background) const
{
    // Starts inside out, so the first differing pixel sets all four edges. Right and bottom are
    // exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
    RECT bounds = {m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) == background) continue;
            bounds.left = x < bounds.left ? x : bounds.left;
            bounds.top = y < bounds.top ? y : bounds.top;
            bounds.right = x + 1 > bounds.right ? x + 1 : bounds.right;
            bounds.bottom = y + 1 > bounds.bottom ? y + 1 : bounds.bottom;
        }
    }
    // Any differing pixel makes right at least 1, so 0 means none was found.
    if (bounds.right == 0) return RECT{};
    return bounds;
}

void Canvas::SavePng(const std::wstring& name) const
{
    GdiFlush();
    std::vector<uint32_t> pixels(m_bits, m_bits + m_width * m_height);
    // Alpha is set in the copy only; the canvas keeps its own values.
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000;
    WritePng(OutputDir() + L"/" + name, m_width, m_height, pixels);
}

HBITMAP MakeBitmap(int width, int height, const std::vector<uint32_t>& pixels)
{
    DWORD* bits = nullptr;
    HBITMAP bitmap = CreateTopDownDib(width, height, &bits);
    // Rows of 32-bit pixels need no padding, so one copy fills the bitmap; pixels must hold width
    // * height values.
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(uint32_t));
    return bitmap;
}

HBITMAP MakeSolidBitmap(int width, int height, uint32_t color)
{
    return MakeBitmap(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), color));
}

uint32_t Premultiply(uint32_t color)
{
    const uint32_t alpha = color >> 24;
    uint32_t result = alpha << 24;
    // Division truncates: 0x80C08040 becomes 0x80604020, as 192 * 128 / 255 gives 96.
    for (int shift = 0; shift < 24; shift += 8) result |= (((color >> shift) & 0xFF) * alpha / 255) << shift;
    return result;
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

bool NearRgb(uint32_t a, uint32_t b, int tolerance)
{
    // Forcing both alphas to 0xFF makes that channel always match.
    return Near(a | 0xFF000000, b | 0xFF000000, tolerance);
}

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(value));
    return text;
}

ScopedMsimg32::ScopedMsimg32(const TMsimg32Functions& functions)
    : m_saved(GetMsimg32Functions())
{
    SetMsimg32Functions(functions);
}

ScopedMsimg32::~ScopedMsimg32()
{
    SetMsimg32Functions(m_saved);
}

TMsimg32Functions ScopedMsimg32::System()
{
    HMODULE module = LoadLibraryW(L"msimg32.dll");
    TMsimg32Functions functions;
    functions.alphaBlend = ModuleFunction<ALPHABLENDPROC>(module, "AlphaBlend");
    functions.gradientFill = ModuleFunction<GRADIENTFILLPROC>(module, "GradientFill");
    return functions;
}

TMsimg32Functions ScopedMsimg32::None()
{
    return TMsimg32Functions();
}

std::wstring OutputDir()
{
    // Beside the program, so that each test program keeps its own pictures
    // in its own folder of the build tree.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // A result equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call repeats.
    while ((length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    // Searches back from the path's real end, past the unused zeros, and keeps the separator.
    path.resize(path.find_last_of(L"\\/", length) + 1);
    const std::wstring dir = path + L"drawing_output";
    // The result is ignored, so a folder left by an earlier run is simply used again.
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

bool WritePng(const std::wstring& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    return pngfile::WritePng(path, width, height, pixels);
}

} // namespace drawingtest
