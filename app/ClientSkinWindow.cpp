/*
 * Tells the window base where skins come from, a zip archive stored as resource 101, so that a
 * derived window names just its own document in GetSkinFile. The helpers look controls up by name,
 * so they need a loaded skin and are called from InitWindow.
 */
#include "app/ClientSkinWindow.h"

using namespace Veneer;

namespace Velmora {

namespace {

constexpr DWORD kSkinArchiveId = 101;

} // namespace

// Documents are named from the archive's root.
CUiString ClientSkinWindow::GetSkinFolder()
{
    return CUiString(L".\\");
}

UILIB_RESOURCETYPE ClientSkinWindow::GetResourceType() const
{
    return UILIB_RES_ZIPRESOURCE;
}

DWORD ClientSkinWindow::GetResourceID() const
{
    return kSkinArchiveId;
}

void ClientSkinWindow::KeepKeysFromButtons(std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names) {
        // A skin may lack a button: its name is then passed over.
        if (CControlUI* pButton = m_pm.FindControl(name)) pButton->SetKeyboardEnabled(false);
    }
}

CWebBrowserUI* ClientSkinWindow::FindWebBrowser()
{
    CControlUI* pControl = m_pm.FindControl(L"WebBrowser");
    return pControl ? static_cast<CWebBrowserUI*>(pControl->GetInterface(L"WebBrowser")) : nullptr;
}

} // namespace Velmora
