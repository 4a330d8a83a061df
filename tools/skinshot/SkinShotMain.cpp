// skinshot: renders a skin document with the toolkit, as its window would
// show it, into a PNG file, so that a skin can be looked at without running
// the game.
#include "tools/skinshot/SkinShotOptions.h"
#include "tools/skinshot/SkinShotRender.h"
#include "ui/core/PaintManagerUI.h"

#include <ole2.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    skinshot::Options options;
    std::wstring message;
    if (!skinshot::ParseOptions(argc, argv, options, message)) {
        std::fwprintf(stderr, L"skinshot: %ls\n%ls", message.c_str(), skinshot::Usage());
        return 1;
    }
    // Hosted controls in a skin need OLE, as in the client.
    const HRESULT hrOle = ::OleInitialize(nullptr);
    Veneer::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    const int result = skinshot::RenderSkin(options, message);
    std::fwprintf(result == 0 ? stdout : stderr, L"skinshot: %ls\n", message.c_str());
    Veneer::CPaintManagerUI::Term();
    if (SUCCEEDED(hrOle)) ::OleUninitialize();
    return result;
}
