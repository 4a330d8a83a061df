// clientkit: makes a client for another game from a released client and a
// publisher folder, on a machine without a compiler.
#include "tools/clientkit/KitCommands.h"
#include "ui/core/PaintManagerUI.h"

#include <ole2.h>

int wmain(int argc, wchar_t** argv)
{
    // Previews build skins with the toolkit as the client does, hosted
    // controls included.
    const HRESULT ole = ::OleInitialize(nullptr);
    Veneer::CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
    clientkit::StreamOutput out(STD_OUTPUT_HANDLE);
    clientkit::StreamOutput err(STD_ERROR_HANDLE);
    const int result = clientkit::RunClientKit(std::vector<std::wstring>(argv + 1, argv + argc), out, err);
    Veneer::CPaintManagerUI::Term();
    if (SUCCEEDED(ole)) ::OleUninitialize();
    return result;
}
