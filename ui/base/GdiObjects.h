#pragma once
// Owners of GDI handles, and guards that hold a device context in a state
// for a scope. Each is named after what it wraps; the owned forms release
// their handle when they go, the borrowed forms (…Handle) never do and only
// give the handle a type:
//   CBitmap, CFont, CPen, CBrush, CRgn   DeleteObject (owned)
//   CBitmapHandle, CFontHandle, …        borrowed
//   CDc                                  CreateCompatibleDC … DeleteDC
//   CWindowDc                            GetDC … ReleaseDC
//   CSelectObject                        SelectObject, and the previous object
//                                        selected back
//   CSaveDc                              SaveDC … RestoreDC
#include "ui/base/UiBase.h"

#include <utility>

namespace Veneer {

template <class THandle, bool Owned> class CGdiObjectT;

// A GDI object owned here: deleted when this goes, or when another handle
// takes its place.
template <class THandle> class CGdiObjectT<THandle, true>
{
public:
    CGdiObjectT() = default;
    explicit CGdiObjectT(THandle handle)
        : m_handle(handle)
    {}
    ~CGdiObjectT() { Reset(); }
    CGdiObjectT(CGdiObjectT&& other) noexcept
        : m_handle(other.Detach())
    {}
    CGdiObjectT& operator=(CGdiObjectT&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    CGdiObjectT(const CGdiObjectT&) = delete;
    CGdiObjectT& operator=(const CGdiObjectT&) = delete;

    THandle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // Hands the handle over: the caller deletes it now.
    THandle Detach() { return std::exchange(m_handle, nullptr); }
    void Reset(THandle handle = nullptr)
    {
        if (m_handle != nullptr && m_handle != handle) ::DeleteObject(m_handle);
        m_handle = handle;
    }

private:
    THandle m_handle = nullptr;
};

// A GDI object that someone else owns (a stock object, or one selected out
// of a device context), with its type.
template <class THandle> class CGdiObjectT<THandle, false>
{
public:
    CGdiObjectT() = default;
    explicit CGdiObjectT(THandle handle)
        : m_handle(handle)
    {}

    THandle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    THandle m_handle = nullptr;
};

using CBitmap = CGdiObjectT<HBITMAP, true>;
using CBitmapHandle = CGdiObjectT<HBITMAP, false>;
using CFont = CGdiObjectT<HFONT, true>;
using CFontHandle = CGdiObjectT<HFONT, false>;
using CPen = CGdiObjectT<HPEN, true>;
using CPenHandle = CGdiObjectT<HPEN, false>;
using CBrush = CGdiObjectT<HBRUSH, true>;
using CBrushHandle = CGdiObjectT<HBRUSH, false>;
using CRgn = CGdiObjectT<HRGN, true>;
using CRgnHandle = CGdiObjectT<HRGN, false>;

// A memory device context of our own (CreateCompatibleDC), deleted with
// DeleteDC.
class CDc
{
public:
    CDc() = default;
    explicit CDc(HDC dc)
        : m_dc(dc)
    {}
    ~CDc() { Reset(); }
    CDc(CDc&& other) noexcept
        : m_dc(std::exchange(other.m_dc, nullptr))
    {}
    CDc& operator=(CDc&& other) noexcept
    {
        Reset(std::exchange(other.m_dc, nullptr));
        return *this;
    }
    CDc(const CDc&) = delete;
    CDc& operator=(const CDc&) = delete;

    static CDc CompatibleWith(HDC dc) { return CDc(::CreateCompatibleDC(dc)); }

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }
    void Reset(HDC dc = nullptr)
    {
        if (m_dc != nullptr && m_dc != dc) ::DeleteDC(m_dc);
        m_dc = dc;
    }

private:
    HDC m_dc = nullptr;
};

// A window's device context, borrowed from the system for a scope.
class CWindowDc
{
public:
    explicit CWindowDc(HWND hwnd)
        : m_hwnd(hwnd),
          m_dc(::GetDC(hwnd))
    {}
    ~CWindowDc()
    {
        if (m_dc != nullptr) ::ReleaseDC(m_hwnd, m_dc);
    }
    CWindowDc(const CWindowDc&) = delete;
    CWindowDc& operator=(const CWindowDc&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
};

// Selects an object into a device context; the object that was selected
// before goes back in when this goes. Not for regions: SelectObject answers
// a region type for them, not the previous region.
class CSelectObject
{
public:
    CSelectObject(HDC dc, HGDIOBJ object)
        : m_dc(dc),
          m_previous(dc && object ? ::SelectObject(dc, object) : nullptr)
    {}
    ~CSelectObject()
    {
        if (m_previous != nullptr && m_previous != HGDI_ERROR) ::SelectObject(m_dc, m_previous);
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

    // False when the object could not be selected.
    bool Selected() const { return m_previous != nullptr && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// The device context's whole state (selections, clipping, colours, modes),
// restored when this goes.
class CSaveDc
{
public:
    explicit CSaveDc(HDC dc)
        : m_dc(dc),
          m_saved(::SaveDC(dc))
    {}
    ~CSaveDc()
    {
        if (m_saved != 0) ::RestoreDC(m_dc, m_saved);
    }
    CSaveDc(const CSaveDc&) = delete;
    CSaveDc& operator=(const CSaveDc&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

} // namespace Veneer
