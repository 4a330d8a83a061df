// A plug-in library for the builder tests: it knows one class, "Plugged", a
// plain control whose user data tells where it came from.
#include "ui/controls/ControlUI.h"

#include <cwchar>

extern "C" __declspec(dllexport) Veneer::CControlUI* CreateControl(const wchar_t* pstrType)
{
    if (std::wcscmp(pstrType, L"Plugged") != 0) return nullptr;
    Veneer::CControlUI* pControl = new Veneer::CControlUI;
    pControl->SetUserData(L"plug-in library");
    return pControl;
}
