#include "ui/core/PaintManagerUI.h"

#include <vector>

namespace Veneer {

namespace {

const wchar_t kMemoryZipName[] = L"membuffer";
// Longest path the wide file APIs accept.
const DWORD kMaxModulePath = 32768;

// The module's full file name; empty on failure. Grows the buffer rather than
// accept a truncated name, whose directory would be wrong.
CUiString ModuleFileName(HINSTANCE module)
{
    for (DWORD capacity = MAX_PATH; capacity <= kMaxModulePath; capacity *= 2) {
        std::vector<wchar_t> buffer(capacity);
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), capacity);
        if (length == 0) return CUiString();
        if (length < capacity) return CUiString(buffer.data(), static_cast<int>(length));
    }
    return CUiString();
}

} // namespace

HINSTANCE CPaintManagerUI::m_hInstance = nullptr;
HINSTANCE CPaintManagerUI::m_hResourceInstance = nullptr;
CUiString CPaintManagerUI::m_pStrResourcePath;
CUiString CPaintManagerUI::m_pStrResourceZip;
bool CPaintManagerUI::m_bCachedResourceZip = false;
HZIP CPaintManagerUI::m_hResourceZip = nullptr;

void CPaintManagerUI::SetInstance(HINSTANCE hInst)
{
    m_hInstance = hInst;
}

HINSTANCE CPaintManagerUI::GetInstance()
{
    return m_hInstance;
}

CUiString CPaintManagerUI::GetInstancePath()
{
    if (!m_hInstance) return CUiString();
    const CUiString name = ModuleFileName(m_hInstance);
    const int slash = name.ReverseFind(L'\\');
    return slash < 0 ? name : name.Left(slash + 1);
}

void CPaintManagerUI::SetResourcePath(const wchar_t* pStrPath)
{
    m_pStrResourcePath = pStrPath;
    const int length = m_pStrResourcePath.GetLength();
    if (length == 0) return;
    const wchar_t last = m_pStrResourcePath[length - 1];
    if (last != L'\\' && last != L'/') m_pStrResourcePath += L'\\';
}

const CUiString& CPaintManagerUI::GetResourcePath()
{
    return m_pStrResourcePath;
}

void CPaintManagerUI::SetResourceZip(const wchar_t* pStrZip, bool bCachedResourceZip)
{
    if (m_pStrResourceZip == (pStrZip ? pStrZip : L"") && m_bCachedResourceZip == bCachedResourceZip) {
        return;
    }
    CloseResourceZip();
    m_pStrResourceZip = pStrZip;
    m_bCachedResourceZip = bCachedResourceZip;
    if (m_bCachedResourceZip) {
        m_hResourceZip = OpenZipFromFile(m_pStrResourcePath + m_pStrResourceZip);
    }
}

void CPaintManagerUI::SetResourceZip(void* pVoid, unsigned int len)
{
    if (m_pStrResourceZip == kMemoryZipName) return;
    CloseResourceZip();
    m_pStrResourceZip = kMemoryZipName;
    m_bCachedResourceZip = true;
    m_hResourceZip = OpenZipFromMemory(pVoid, len);
}

const CUiString& CPaintManagerUI::GetResourceZip()
{
    return m_pStrResourceZip;
}

bool CPaintManagerUI::IsCachedResourceZip()
{
    return m_bCachedResourceZip;
}

HZIP CPaintManagerUI::GetResourceZipHandle()
{
    return m_hResourceZip;
}

void CPaintManagerUI::SetResourceDll(HINSTANCE hInst)
{
    m_hResourceInstance = hInst;
}

HINSTANCE CPaintManagerUI::GetResourceDll()
{
    return m_hResourceInstance ? m_hResourceInstance : m_hInstance;
}

// Only a cached archive is ever held open, so closing the handle is enough.
void CPaintManagerUI::Term()
{
    CloseResourceZip();
}

void CPaintManagerUI::CloseResourceZip()
{
    CloseZip(m_hResourceZip);
    m_hResourceZip = nullptr;
}

} // namespace Veneer
