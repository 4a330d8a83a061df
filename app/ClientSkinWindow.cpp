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

} // namespace Velmora
