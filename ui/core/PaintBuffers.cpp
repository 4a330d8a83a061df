#include "ui/core/PaintBuffers.h"

#include "ui/base/UiGeometry.h"
#include "ui/render/BitmapDc.h"

#include <cstring>

namespace Veneer {

bool CPaintBuffers::PrepareOffscreen(HDC paintDc, const RECT& rcClient)
{
    const CUiRect rc(rcClient);
    if (!m_dcOffscreen) m_dcOffscreen = CDc::CompatibleWith(paintDc);
    if (!m_bmpOffscreen && !::IsRectEmpty(&rcClient))
        m_bmpOffscreen.Reset(::CreateCompatibleBitmap(paintDc, rc.GetWidth(), rc.GetHeight()));
    return m_dcOffscreen && m_bmpOffscreen;
}

// A new DIB costs the system as much again as pushing it: the background is
// kept while the client size stays and paints follow one another, and
// cleared on every paint, as a new one would start.
bool CPaintBuffers::PrepareBackground(HDC paintDc, const RECT& rcClient)
{
    const CUiRect rc(rcClient);
    DIBSECTION dib = {};
    if (m_bmpBackground && ::GetObjectW(m_bmpBackground.Get(), sizeof(dib), &dib) == sizeof(dib) &&
        dib.dsBm.bmWidth == rc.GetWidth() && dib.dsBm.bmHeight == rc.GetHeight() && dib.dsBm.bmBits) {
        ::GdiFlush();
        std::memset(dib.dsBm.bmBits, 0, static_cast<size_t>(dib.dsBm.bmWidthBytes) * dib.dsBm.bmHeight);
        return true;
    }
    FreeBackground();
    // All zero, fully transparent, until something is drawn. The bitmap
    // stays selected until the context goes.
    m_dcBackground = CDc::CompatibleWith(paintDc);
    DWORD* pBits = nullptr;
    m_bmpBackground.Reset(CreateBottomUpDib(rc.GetWidth(), rc.GetHeight(), &pBits));
    if (!m_dcBackground || !m_bmpBackground) return false;
    ::SelectObject(m_dcBackground.Get(), m_bmpBackground.Get());
    return true;
}

// The context goes first: a bitmap cannot be deleted while it is selected.
void CPaintBuffers::FreeOffscreen()
{
    m_dcOffscreen.Reset();
    m_bmpOffscreen.Reset();
}

void CPaintBuffers::FreeBackground()
{
    m_dcBackground.Reset();
    m_bmpBackground.Reset();
}

} // namespace Veneer
