#include "tools/skinshot/SkinShotWindow.h"

#include <utility>

using namespace Veneer;

namespace skinshot {

namespace {

// The client's skin archive resource.
constexpr DWORD kSkinArchiveId = 101;

} // namespace

SkinShotWindow::SkinShotWindow(UILIB_RESOURCETYPE type, std::wstring folder, std::wstring document,
                               std::wstring zipName)
    : m_type(type),
      m_folder(std::move(folder)),
      m_document(std::move(document)),
      m_zipName(std::move(zipName))
{}

SkinShotWindow::~SkinShotWindow()
{
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

const wchar_t* SkinShotWindow::GetWindowClassName() const
{
    return L"VeneerSkinShot";
}

CUiString SkinShotWindow::GetSkinFolder()
{
    return CUiString(m_folder.c_str());
}

CUiString SkinShotWindow::GetSkinFile()
{
    return CUiString(m_document.c_str());
}

UILIB_RESOURCETYPE SkinShotWindow::GetResourceType() const
{
    return m_type;
}

CUiString SkinShotWindow::GetZIPFileName() const
{
    return CUiString(m_zipName.c_str());
}

void SkinShotWindow::ShareArchive(const std::vector<unsigned char>& archive)
{
    // The base reads the resource only while it holds no archive.
    m_lpResourceZIPBuffer = archive.empty() ? nullptr : const_cast<LPBYTE>(archive.data());
    m_dwResourceZIPSize = static_cast<DWORD>(archive.size());
    // The first archive in memory stays the resource archive until the
    // setting changes: it changes to none first.
    CPaintManagerUI::SetResourceZip(L"", false);
}

DWORD SkinShotWindow::GetResourceID() const
{
    return kSkinArchiveId;
}

} // namespace skinshot
