#pragma once
// The window skinshot renders: a skinned window like the client's own,
// built from the requested document by the toolkit's window base.
#include "ui/skin/WindowImplBase.h"

#include <string>
#include <vector>

namespace skinshot {

class SkinShotWindow : public Veneer::WindowImplBase
{
public:
    // folder is relative to the executable's folder, as the window base
    // expects; zipName is the archive file inside it, if any.
    SkinShotWindow(Veneer::UILIB_RESOURCETYPE type, std::wstring folder, std::wstring document, std::wstring zipName);
    // The native window goes with the object, also when rendering stops
    // half-way.
    ~SkinShotWindow() override;

    const wchar_t* GetWindowClassName() const override;
    Veneer::CUiString GetSkinFolder() override;
    Veneer::CUiString GetSkinFile() override;
    Veneer::UILIB_RESOURCETYPE GetResourceType() const override;
    Veneer::CUiString GetZIPFileName() const override;
    DWORD GetResourceID() const override;

    Veneer::CPaintManagerUI& Manager() { return m_pm; }

    // Every window that reads its skin from an archive resource reads this
    // archive instead, until another is shared or the sharing is ended
    // with an empty one: the archive is not copied and must stay meanwhile.
    static void ShareArchive(const std::vector<unsigned char>& archive);

private:
    Veneer::UILIB_RESOURCETYPE m_type;
    std::wstring m_folder;
    std::wstring m_document;
    std::wstring m_zipName;
};

} // namespace skinshot
