#pragma once
// The client's icon in the notification area while the game window exists.
#include <windows.h>
#include <shellapi.h>

namespace Velmora {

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
