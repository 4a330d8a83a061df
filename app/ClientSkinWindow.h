#pragma once
// The base of the client's windows: each one is drawn from a document of
// the skin archive packed into the executable.
#include "ui/Veneer.h"

#include <initializer_list>

namespace Velmora {

class ClientSkinWindow : public Veneer::WindowImplBase
{
public:
    Veneer::CUiString GetSkinFolder() override;
    Veneer::UILIB_RESOURCETYPE GetResourceType() const override;
    DWORD GetResourceID() const override;

protected:
    // Return and Escape do nothing in the client's windows, so their buttons
    // are for the mouse only: a focused button would take Return or Space
    // as a click.
    void KeepKeysFromButtons(std::initializer_list<const wchar_t*> names);
    // The skin's control named "WebBrowser" when it is a browser; a skin
    // that gives the name to another control gets no page, not a crash.
    Veneer::CWebBrowserUI* FindWebBrowser();
};

} // namespace Velmora
