// The client's entry point.
#include <ole2.h>

#include "app/ClientSettings.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    ::CoInitialize(nullptr);
    ::OleInitialize(nullptr);
    // The executable itself carries the skins, icons and menus.
    Veneer::CPaintManagerUI::SetInstance(instance);
    Veneer::CPaintManagerUI::SetResourceDll(instance);

    Veneer::CMarkup settingsDocument;
    Velmora::LoadXmlResource(settingsDocument, Velmora::kSettingsResourceId);
    Velmora::ReadSettings(settingsDocument, Velmora::GetClientSettings());

    ::OleUninitialize();
    ::CoUninitialize();
    return 0;
}
