#pragma once
// The base of the client's windows: each one is drawn from a document of
// the skin archive packed into the executable.
#include "ui/Veneer.h"

namespace Velmora {

class ClientSkinWindow : public Veneer::WindowImplBase
{
public:
    Veneer::CUiString GetSkinFolder() override;
    Veneer::UILIB_RESOURCETYPE GetResourceType() const override;
    DWORD GetResourceID() const override;
};

} // namespace Velmora
