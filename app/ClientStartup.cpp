#include "app/ClientStartup.h"

#include "app/BrowserFeatures.h"
#include "app/ClientSettings.h"
#include "app/LoginWindow.h"

#include <new>
#include <ole2.h>

using namespace Veneer;

namespace Velmora {

namespace {

// WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_VISIBLE |
// WS_CLIPSIBLINGS | WS_CLIPCHILDREN.
constexpr DWORD kLoginWindowStyle = 0x96C80000;

CMicroClientLogin* g_pLoginWindow = nullptr;
bool g_bLoginWindowGone = false;

// Another copy holds the mutex named after the client: say so and stop.
bool AnotherCopyRuns(const ClientSettings& settings)
{
    HANDLE hMutex = ::OpenMutexW(MUTEX_ALL_ACCESS, TRUE, settings.clientName);
    if (!hMutex) return false;
    ::MessageBoxW(nullptr, L"微端已经运行了。", L"提示", MB_OK | MB_ICONINFORMATION);
    ::CloseHandle(hMutex);
    return true;
}

// Without a size from the settings the login window would be 0 x 0: nothing
// to see or close, and with the mutex name empty as well any number of such
// copies would run unseen. Say so and end instead.
bool SettingsSizeTheLoginWindow(const ClientSettings& settings)
{
    if (settings.loginFrameSize.cx > 0 && settings.loginFrameSize.cy > 0) return true;
    ::MessageBoxW(nullptr, L"微端的配置信息缺失或已损坏，无法打开登录窗口。\n请重新下载微端。", L"提示",
                  MB_OK | MB_ICONERROR);
    return false;
}

} // namespace

CMicroClientLogin* GetLoginWindow()
{
    if (!g_pLoginWindow && !g_bLoginWindowGone) g_pLoginWindow = new (std::nothrow) CMicroClientLogin;
    return g_pLoginWindow;
}

void ForgetLoginWindow()
{
    g_pLoginWindow = nullptr;
    g_bLoginWindowGone = true;
}

int RunClient(HINSTANCE hInstance)
{
    ::CoInitialize(nullptr);
    ::OleInitialize(nullptr);
    // The executable itself carries the skins, icons and menus.
    CPaintManagerUI::SetInstance(hInstance);
    CPaintManagerUI::SetResourceDll(hInstance);

    CMarkup settingsDocument;
    LoadXmlResource(settingsDocument, kSettingsResourceId);
    ReadSettings(settingsDocument, GetClientSettings());
    if (!SettingsSizeTheLoginWindow(GetClientSettings())) {
        ::CoUninitialize();
        return 1;
    }

    CMicroClientLogin* pLogin = GetLoginWindow();
    if (!pLogin) return -1;
    if (AnotherCopyRuns(GetClientSettings())) {
        ::CoUninitialize();
        return 0;
    }
    HANDLE hMutex = ::CreateMutexW(nullptr, FALSE, GetClientSettings().clientName);

    // The browser reads its document mode once, when the first one is made.
    SetBrowserFeatures(GetClientSettings(), ExecutableFileName().c_str());
    pLogin->Create(nullptr, LoginWindowTitle(GetClientSettings()), kLoginWindowStyle, 0, 0, 0, 0, 0, nullptr);
    pLogin->CenterWindow();
    ::ShowWindow(pLogin->GetHWND(), SW_SHOWNORMAL);
    // The picture at once, before the loop: its first paint asks for the
    // login web window, which the loop then opens over it.
    ::UpdateWindow(pLogin->GetHWND());
    CPaintManagerUI::MessageLoop();

    if (hMutex) ::CloseHandle(hMutex);
    ::CoUninitialize();
    return 0;
}

} // namespace Velmora
