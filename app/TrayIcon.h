#pragma once
// The client's icon in the notification area while the game window exists,
// and the other shell function the game window calls. The shell is loaded
// when the game window first needs it, not imported: an import would load
// shell32 and the modules it pulls in at every start, before the login
// window.
#include <windows.h>
#include <shellapi.h>

namespace Velmora {

// Shell_NotifyIconW and ShellExecuteW from shell32.dll, loaded on the first
// call and kept for the process; FALSE and a value of 32 or below (a failed
// ShellExecuteW) when the shell cannot be loaded.
namespace shell {
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data);
HINSTANCE Execute(HWND hWnd, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                  const wchar_t* directory, int show);
} // namespace shell

// The callback message of the icon.
constexpr UINT kTrayCallbackMessage = WM_USER + 1;

// The record Shell_NotifyIconW gets for the client's icon: id 0, the callback
// message, and the tip when one is given, cut to fit the record's tip field.
NOTIFYICONDATAW MakeTrayRecord(HWND hWnd, HICON hIcon, const wchar_t* pstrTip);

class TrayIcon
{
public:
    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void Add(HWND hWnd, HICON hIcon, const wchar_t* pstrTip);
    void Remove();

private:
    NOTIFYICONDATAW m_data;
};

} // namespace Velmora
