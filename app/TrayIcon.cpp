#include "app/TrayIcon.h"

#include <cwchar>

namespace Velmora {

// The record's size is that of this build's record: the 32-bit and the
// 64-bit shell each check it against their own layout.
NOTIFYICONDATAW MakeTrayRecord(HWND hWnd, HICON hIcon, const wchar_t* pstrTip)
{
    NOTIFYICONDATAW data = NOTIFYICONDATAW();
    data.cbSize = sizeof(NOTIFYICONDATAW);
    data.hWnd = hWnd;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = hIcon;
    if (pstrTip) {
        data.uFlags |= NIF_TIP;
        const size_t capacity = sizeof(data.szTip) / sizeof(data.szTip[0]);
        std::wcsncpy(data.szTip, pstrTip, capacity - 1);
        data.szTip[capacity - 1] = L'\0';
    }
    return data;
}

TrayIcon::TrayIcon()
    : m_data()
{}

TrayIcon::~TrayIcon()
{
    Remove();
}

void TrayIcon::Add(HWND hWnd, HICON hIcon, const wchar_t* pstrTip)
{
    m_data = MakeTrayRecord(hWnd, hIcon, pstrTip);
    ::Shell_NotifyIconW(NIM_ADD, &m_data);
}

void TrayIcon::Remove()
{
    if (m_data.hWnd) {
        ::Shell_NotifyIconW(NIM_DELETE, &m_data);
        m_data = NOTIFYICONDATAW();
    }
}

} // namespace Velmora
