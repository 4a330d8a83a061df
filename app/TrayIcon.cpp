#include "app/TrayIcon.h"

#include "ui/base/ModuleFunction.h"

#include <cwchar>

namespace Velmora {

namespace {

HMODULE Shell()
{
    static const HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    return shell;
}

} // namespace

namespace shell {

BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data)
{
    static const auto notifyIcon = Veneer::ModuleFunction<decltype(&::Shell_NotifyIconW)>(Shell(), "Shell_NotifyIconW");
    return notifyIcon ? notifyIcon(message, data) : FALSE;
}

HINSTANCE Execute(HWND hWnd, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                  const wchar_t* directory, int show)
{
    static const auto execute = Veneer::ModuleFunction<decltype(&::ShellExecuteW)>(Shell(), "ShellExecuteW");
    // The error value ShellExecuteW itself gives when it is out of memory.
    return execute ? execute(hWnd, operation, file, parameters, directory, show)
                   : reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_OOM));
}

} // namespace shell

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
    shell::NotifyIcon(NIM_ADD, &m_data);
}

void TrayIcon::Remove()
{
    if (m_data.hWnd) {
        shell::NotifyIcon(NIM_DELETE, &m_data);
        m_data = NOTIFYICONDATAW();
    }
}

} // namespace Velmora
