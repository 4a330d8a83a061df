#include "ui/core/DpiScale.h"
#include "ui/base/GdiObjects.h"
#include "ui/base/ModuleFunction.h"

namespace Veneer {

CDpiScale CDpiScale::ForWindow(HWND hWnd)
{
    // Windows 10 1607 and later; looked up so that the client still starts
    // on older systems, which scale the whole desktop alike.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        ModuleFunction<GetDpiForWindowFn>(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    if (getDpiForWindow != nullptr && hWnd != nullptr) {
        const UINT dpi = getDpiForWindow(hWnd);
        if (dpi != 0) return CDpiScale(dpi);
    }
    CWindowDc screen(nullptr);
    return CDpiScale(static_cast<UINT>(::GetDeviceCaps(screen.Get(), LOGPIXELSX)));
}

} // namespace Veneer
