#pragma once
// The client's icon in the notification area while the game window exists.
#include <windows.h>
#include <shellapi.h>

namespace Velmora {

// The callback message of the icon.
constexpr UINT kTrayCallbackMessage = WM_USER + 1;

class TrayIcon
{
public:
    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // A tip longer than the record's tip field is cut to fit.
    void Add(HWND hWnd, HICON hIcon, const wchar_t* pstrTip);
    void Remove();

private:
    HWND m_hWnd;
    HICON m_hIcon;
    NOTIFYICONDATAW m_data;
};

} // namespace Velmora
