#include "ui/core/PaintManagerUI.h"

#include "ui/resource/ResourceLocation.h"

#include <vector>

namespace Veneer {

namespace {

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
    CResourceLocation::Process().SetPath(pStrPath);
}

const CUiString& CPaintManagerUI::GetResourcePath()
{
    return CResourceLocation::Process().Path();
}

void CPaintManagerUI::SetResourceZip(const wchar_t* pStrZip, bool bCachedResourceZip)
{
    CResourceLocation::Process().SetArchive(pStrZip, bCachedResourceZip);
}

void CPaintManagerUI::SetResourceZip(void* pVoid, unsigned int len)
{
    CResourceLocation::Process().SetArchive(pVoid, len);
}

const CUiString& CPaintManagerUI::GetResourceZip()
{
    return CResourceLocation::Process().ArchiveName();
}

bool CPaintManagerUI::IsCachedResourceZip()
{
    return CResourceLocation::Process().IsArchiveCached();
}

HZIP CPaintManagerUI::GetResourceZipHandle()
{
    return CResourceLocation::Process().ArchiveHandle();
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
    CResourceLocation::Process().CloseArchive();
}

} // namespace Veneer
