/*
 * Records how controls are placed and painted and which drawing calls reach the system, so that
 * tests can inspect them afterwards. A probe notes each call, hands it to the base class and then
 * runs the test's callback if one is set. The redirected system functions append to process-wide
 * lists or answer for one chosen window, and otherwise forward to the real functions. InstallHooks
 * must run before anything is recorded, and ResetHooks must separate tests because the lists and
 * the chosen window are shared. PaintTreeTest does both around a small control tree.
 */
#include "tests/ui/core/PaintTestSupport.h"

#include "tests/support/ImportRedirect.h"

using namespace Veneer;

namespace painttest {

PaintProbe::PaintProbe(const wchar_t* pstrName, bool bTabStop)
    : m_bTabStop(bTabStop)
{
    SetName(pstrName);
}

// Replaces the base class's flags instead of adding to them, so a probe built without the tab stop
// reports 0.
UINT PaintProbe::GetControlFlags() const
{
    return m_bTabStop ? CONTROLFLAG_TABSTOP : 0;
}

// The callback runs after the base class has stored the position, so it sees the control already
// placed.
void PaintProbe::SetPos(RECT rc)
{
    placed.push_back(rc);
    CControlUI::SetPos(rc);
    if (onPlace) onPlace(*this);
}

void PaintProbe::DoPaint(HDC hDC, const RECT& rcPaint)
{
    painted.push_back(rcPaint);
    CControlUI::DoPaint(hDC, rcPaint);
    if (onPaint) onPaint(*this);
}

void PaintProbe::DoPostPaint(HDC hDC, const RECT& rcPaint)
{
    postPainted.push_back(rcPaint);
    CControlUI::DoPostPaint(hDC, rcPaint);
    if (onPostPaint) onPostPaint(*this);
}

void PaintProbe::DoEvent(TEventUI& event)
{
    // Noted before the base class handles the event, which it receives by non-const reference and
    // could change.
    events.push_back(event.type);
    CControlUI::DoEvent(event);
}

namespace {

// Created at the first call and then reused. It is visible because children of a hidden window are
// not painted.
HWND Host()
{
    static const HWND host = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VeneerTestPaintHost";
        ::RegisterClassW(&wc);
        return ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }();
    return host;
}

} // namespace

HWND PaintWindow::Open(int width, int height, bool topLevel)
{
    // Neither style has a border or caption, so the window size passed here is also the client
    // size.
    if (topLevel) return Create(nullptr, L"paint", WS_POPUP | WS_VISIBLE, 0, 40, 40, width, height, nullptr);
    return Create(Host(), L"paint", WS_CHILD | WS_VISIBLE, 0, 40, 40, width, height, nullptr);
}

// UpdateWindow sends WM_PAINT directly instead of queuing it, so painting is finished when this
// returns.
void PaintWindow::Repaint()
{
    ::InvalidateRect(GetHWND(), nullptr, FALSE);
    ::UpdateWindow(GetHWND());
}

void PaintTreeTest::SetUp()
{
    InstallHooks();
    // Cleared before the window opens, so calls made while it is being created belong to this
    // test's records.
    ResetHooks();
    ASSERT_NE(nullptr, window.Open(kWidth, kHeight, m_topLevel));
    // The fixture deletes none of these controls; it hands the tree to the manager and keeps plain
    // pointers for the tests.
    root = new CVerticalLayoutUI;
    top = new PaintProbe(L"top");
    top->SetFixedHeight(kTopHeight);
    rest = new PaintProbe(L"rest");
    root->Add(top);
    root->Add(rest);
    window.pm.AttachDialog(root);
}

// The redirections stay installed for the rest of the program; only the records and the chosen
// window are dropped.
void PaintTreeTest::TearDown()
{
    ResetHooks();
}

// Requires copied pixels and a point inside the bitmap. In a bottom-up bitmap 150 rows high, y = 0
// reads row 149; a negative height means top-down and y is used directly.
DWORD LayeredPush::At(int x, int y) const
{
    const LONG height = dibHeight < 0 ? -dibHeight : dibHeight;
    const LONG row = dibHeight > 0 ? height - 1 - y : y;
    return pixels[static_cast<size_t>(row) * static_cast<size_t>(dibWidth) + static_cast<size_t>(x)];
}

namespace {

typedef BOOL(WINAPI* UpdateLayeredWindowProc)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
typedef BOOL(WINAPI* RectangleProc)(HDC, int, int, int, int);
typedef BOOL(WINAPI* GetClientRectProc)(HWND, LPRECT);

// The real functions, to which the replacements forward; null until InstallHooks has run.
UpdateLayeredWindowProc g_updateLayeredWindow = nullptr;
RectangleProc g_rectangle = nullptr;
GetClientRectProc g_getClientRect = nullptr;

std::vector<LayeredPush> g_pushes;
std::vector<OutlineCall> g_outlines;
HWND g_emptyClientWindow = nullptr;

void CopySourcePixels(HDC hdcSrc, LayeredPush& push)
{
    DIBSECTION dib = {};
    HGDIOBJ bitmap = ::GetCurrentObject(hdcSrc, OBJ_BITMAP);
    push.bitmap = bitmap;
    // GetObject returns the full structure size only for a DIB section. For other bitmaps the
    // handle is still recorded, but the dimensions stay 0 and the pixels empty.
    if (::GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr) return;
    ::GdiFlush();
    push.dibWidth = dib.dsBmih.biWidth;
    push.dibHeight = dib.dsBmih.biHeight;
    const DWORD* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
    const size_t count = static_cast<size_t>(dib.dsBm.bmWidth) * static_cast<size_t>(dib.dsBm.bmHeight);
    push.pixels.assign(bits, bits + count);
}

// Copies what the pointers refer to, since that memory belongs to the caller; a null argument
// leaves its field zero. The record is made before forwarding, so a call that fails is listed too.
BOOL WINAPI RecordingUpdateLayeredWindow(HWND hwnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                                         COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    LayeredPush push;
    push.hwnd = hwnd;
    push.screenDcNull = hdcDst == nullptr;
    if (pptDst) push.dest = *pptDst;
    if (psize) push.size = *psize;
    if (pptSrc) push.source = *pptSrc;
    push.key = crKey;
    if (pblend) push.blend = *pblend;
    push.flags = dwFlags;
    if (hdcSrc) CopySourcePixels(hdcSrc, push);
    g_pushes.push_back(push);
    return g_updateLayeredWindow(hwnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags);
}

BOOL WINAPI RecordingRectangle(HDC hdc, int left, int top, int right, int bottom)
{
    OutlineCall call;
    call.hdc = hdc;
    call.rc = RECT{left, top, right, bottom};
    // Pen and brush are read while still selected. The pen's description is copied because the
    // caller may delete the pen after drawing.
    call.pen = static_cast<HPEN>(::GetCurrentObject(hdc, OBJ_PEN));
    ::GetObjectW(call.pen, sizeof(call.logPen), &call.logPen);
    call.nullBrush = ::GetCurrentObject(hdc, OBJ_BRUSH) == ::GetStockObject(NULL_BRUSH);
    g_outlines.push_back(call);
    return g_rectangle(hdc, left, top, right, bottom);
}

BOOL WINAPI EmptyingGetClientRect(HWND hwnd, LPRECT rc)
{
    // While no window is chosen the stored handle is null and every call is forwarded.
    if (hwnd != nullptr && hwnd == g_emptyClientWindow && rc != nullptr) {
        ::SetRectEmpty(rc);
        return TRUE;
    }
    return g_getClientRect(hwnd, rc);
}

} // namespace

void InstallHooks()
{
    // The static initialiser runs once, so repeated calls do nothing. Redirecting again could save
    // a replacement as the real function, which would then call itself.
    static const bool installed = [] {
        testsupport::ImportRedirect redirects[] = {
            {"UpdateLayeredWindow", reinterpret_cast<void*>(&RecordingUpdateLayeredWindow),
             reinterpret_cast<void**>(&g_updateLayeredWindow)},
            {"Rectangle", reinterpret_cast<void*>(&RecordingRectangle), reinterpret_cast<void**>(&g_rectangle)},
            {"GetClientRect", reinterpret_cast<void*>(&EmptyingGetClientRect),
             reinterpret_cast<void**>(&g_getClientRect)},
        };
        testsupport::RedirectImports(redirects);
        return true;
    }();
    (void)installed;
}

std::vector<LayeredPush>& LayeredPushes()
{
    return g_pushes;
}

std::vector<OutlineCall>& Outlines()
{
    return g_outlines;
}

void SetEmptyClientWindow(HWND hwnd)
{
    g_emptyClientWindow = hwnd;
}

void ResetHooks()
{
    g_pushes.clear();
    g_outlines.clear();
    g_emptyClientWindow = nullptr;
}

} // namespace painttest
