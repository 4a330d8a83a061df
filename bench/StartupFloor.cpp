// velmora_startup_floor: the least a program has to do to show the client's
// login picture the way the client shows it. It decodes the same picture
// with the toolkit's decoder, pushes it with one UpdateLayeredWindow into a
// layered popup of its size, centred like the login window, and waits for
// WM_CLOSE. The start-up benchmark measures the client against it.
#include "ui/render/BitmapDc.h"
#include "ui/render/ImageDecoder.h"
#include "ui/render/RenderEngine.h"
#include "ui/resource/ResourceReader.h"

#include <vector>

using namespace Veneer;

namespace {

const wchar_t kWindowClass[] = L"VelmoraStartupFloor";
// The login window's title, so that the benchmark finds both windows alike.
const wchar_t kTitle[] = L"Velmora";
const wchar_t kPicture[] = L"" VELMORA_SKIN_DIR L"/loginBg.png";
const DWORD kLoginMask = 0xFFFF00FF;

LRESULT CALLBACK FloorWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateCentredPopup(HINSTANCE instance, int width, int height)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    if (!::RegisterClassExW(&windowClass)) return nullptr;
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = (work.left + work.right - width) / 2;
    const int y = (work.top + work.bottom - height) / 2;
    return ::CreateWindowExW(WS_EX_LAYERED, kWindowClass, kTitle, WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                             nullptr, instance, nullptr);
}

bool PushPicture(HWND hwnd, const TImageInfo& picture)
{
    const CBitmapDc dc(nullptr, picture.hBitmap);
    if (!dc.Get()) return false;
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    POINT destination = {window.left, window.top};
    SIZE size = {picture.nX, picture.nY};
    POINT source = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return ::UpdateLayeredWindow(hwnd, nullptr, &destination, &size, dc.Get(), &source, 0, &blend, ULW_ALPHA) != FALSE;
}

int RunMessageLoop()
{
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(kPicture, bytes)) return 1;
    TImageInfo* picture = DecodeImage(bytes.data(), bytes.size(), kLoginMask);
    if (!picture) return 1;
    const HWND hwnd = CreateCentredPopup(instance, picture->nX, picture->nY);
    const int exitCode = hwnd && PushPicture(hwnd, *picture) ? RunMessageLoop() : 1;
    CRenderEngine::FreeImage(picture);
    return exitCode;
}
