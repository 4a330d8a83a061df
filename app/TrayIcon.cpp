#include "app/TrayIcon.h"

#include <cwchar>

namespace Velmora {

TrayIcon::TrayIcon() : m_hWnd(nullptr), m_hIcon(nullptr), m_data()
{
}

TrayIcon::~TrayIcon()
{
    Remove();
}

// The record's size is that of this build's record: the 32-bit and the
// 64-bit shell each check it against their own layout.
void TrayIcon::Add(HWND hWnd, HICON hIcon, const wchar_t* pstrTip)
{
    m_hWnd = hWnd;
    m_hIcon = hIcon;
    m_data = NOTIFYICONDATAW();
    m_data.cbSize = sizeof(NOTIFYICONDATAW);
    m_data.hWnd = hWnd;
    m_data.uID = 0;
    m_data.uFlags = NIF_MESSAGE | NIF_ICON;
    m_data.uCallbackMessage = kTrayCallbackMessage;
    m_data.hIcon = hIcon;
    if (pstrTip) {
        m_data.uFlags |= NIF_TIP;
        const size_t capacity = sizeof(m_data.szTip) / sizeof(m_data.szTip[0]);
        std::wcsncpy(m_data.szTip, pstrTip, capacity - 1);
        m_data.szTip[capacity - 1] = L'\0';
    }
    ::Shell_NotifyIconW(NIM_ADD, &m_data);
}

void TrayIcon::Remove()
{
    if (m_data.hWnd) {
        ::Shell_NotifyIconW(NIM_DELETE, &m_data);
        m_data = NOTIFYICONDATAW();
    }
    m_hWnd = nullptr;
}

} // namespace Velmora
