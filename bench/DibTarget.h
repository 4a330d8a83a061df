#pragma once
// Bitmaps the benchmarks paint into and draw from.
#include "ui/base/GdiObjects.h"
#include "ui/render/BitmapDc.h"

#include <cstring>
#include <vector>

namespace bench {

// A 32-bit top-down DIB section selected into a memory device context: the
// form of the off-screen bitmap a window paints into.
class DibTarget
{
public:
    DibTarget(int width, int height)
        : m_bitmap(Veneer::CreateTopDownDib(width, height, &m_bits)),
          m_dc(nullptr, m_bitmap.Get()),
          m_size(static_cast<size_t>(width) * height)
    {}
    DibTarget(const DibTarget&) = delete;
    DibTarget& operator=(const DibTarget&) = delete;

    // Null when the bitmap or its context could not be made.
    HDC Dc() const { return m_bits ? m_dc.Get() : nullptr; }
    void Fill(DWORD value)
    {
        for (size_t i = 0; i < m_size; ++i) m_bits[i] = value;
    }
    void Clear() { std::memset(m_bits, 0, m_size * sizeof(DWORD)); }
    std::vector<DWORD> Pixels() const
    {
        ::GdiFlush();
        return std::vector<DWORD>(m_bits, m_bits + m_size);
    }

private:
    DWORD* m_bits = nullptr;
    // Declared before the context, so that it is deleted once the context
    // has let go of it.
    Veneer::CBitmap m_bitmap;
    Veneer::CBitmapDc m_dc;
    size_t m_size;
};

} // namespace bench
