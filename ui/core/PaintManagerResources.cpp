// The resources a paint manager's controls share: the default font and the
// numbered custom fonts, the image cache, the default attribute lists per
// control class, the default colours, and borrowing all of them from a
// parent resource manager.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"

namespace Veneer {

// Keeps the resources that controls look up while they are built and drawn, and lets one manager
// borrow from another through a chain of parent pointers. Fonts sought by description or handle,
// images and attribute lists come from the manager's own store first and from the parent on a
// miss. The default font and default colours work the other way round: while there is a parent,
// its answer wins. Setters and removals touch this manager only. The lookups recurse up the chain,
// so it must stay free of loops, which UseParentResource sees to.
CUiString CPaintManagerUI::m_pStrDefaultFontName;

// ---- Fonts ----------------------------------------------------------------

void CPaintManagerUI::SetDefaultFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    // Stored here even while a parent is set, but GetDefaultFontInfo does not answer with it until
    // the parent is gone.
    m_fonts.SetDefault(pStrFontName, nSize, bBold, bUnderline, bItalic, m_hDcPaint);
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo()
{
    // With A borrowing from B and B from C, A's default font is C's, the one at the end of the
    // chain.
    if (m_pParentResourcePM) return m_pParentResourcePM->GetDefaultFontInfo();
    return m_fonts.Default(m_hDcPaint);
}

HFONT CPaintManagerUI::AddFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    // The count is the index one past the last font: with three fonts at 0 to 2, the new one is
    // asked for at 3.
    return m_fonts.Insert(m_fonts.Count(), pStrFontName, nSize, bBold, bUnderline, bItalic);
}

HFONT CPaintManagerUI::AddFontAt(int index, const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                                 bool bItalic)
{
    return m_fonts.Insert(index, pStrFontName, nSize, bBold, bUnderline, bItalic);
}

HFONT CPaintManagerUI::GetFont(int index)
{
    // Numbers belong to one manager: an index missing here is not looked up among the parent's
    // fonts but gets the default font.
    const TFontInfo* pFontInfo = m_fonts.At(index, nullptr);
    return pFontInfo ? pFontInfo->hFont : GetDefaultFontInfo()->hFont;
}

HFONT CPaintManagerUI::GetFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    const int index = m_fonts.IndexOf(pStrFontName, nSize, bBold, bUnderline, bItalic);
    // The index has just come from the same list, so the result is used without a null test.
    if (index >= 0) return m_fonts.At(index, nullptr)->hFont;
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
    // Unlike the lookup by number, no default font steps in; callers must be ready for null.
    return nullptr;
}

int CPaintManagerUI::GetFontIndex(HFONT hFont) const
{
    // Searches this manager's own list only, so a font that FindFont reports through the parent
    // can still have no index here.
    return m_fonts.IndexOf(hFont);
}

int CPaintManagerUI::GetFontIndex(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                                  bool bItalic) const
{
    return m_fonts.IndexOf(pStrFontName, nSize, bBold, bUnderline, bItalic);
}

bool CPaintManagerUI::FindFont(HFONT hFont) const
{
    if (m_fonts.IndexOf(hFont) >= 0) return true;
    return m_pParentResourcePM && m_pParentResourcePM->FindFont(hFont);
}

bool CPaintManagerUI::FindFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) const
{
    if (m_fonts.IndexOf(pStrFontName, nSize, bBold, bUnderline, bItalic) >= 0) return true;
    return m_pParentResourcePM && m_pParentResourcePM->FindFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
}

TFontInfo* CPaintManagerUI::GetFontInfo(int index)
{
    TFontInfo* pFontInfo = m_fonts.At(index, m_hDcPaint);
    return pFontInfo ? pFontInfo : GetDefaultFontInfo();
}

// The parent falls back to its own default font, which is also what
// GetDefaultFontInfo answers here while there is a parent.
TFontInfo* CPaintManagerUI::GetFontInfo(HFONT hFont)
{
    // A handle not in the list passes its negative index on to At, so the fallbacks below rely on
    // At answering null for it.
    if (TFontInfo* pFontInfo = m_fonts.At(m_fonts.IndexOf(hFont), m_hDcPaint)) return pFontInfo;
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFontInfo(hFont);
    return GetDefaultFontInfo();
}

bool CPaintManagerUI::RemoveFont(HFONT hFont)
{
    return m_fonts.RemoveAt(m_fonts.IndexOf(hFont));
}

bool CPaintManagerUI::RemoveFontAt(int index)
{
    return m_fonts.RemoveAt(index);
}

void CPaintManagerUI::RemoveAllFonts()
{
    m_fonts.RemoveAll();
}

DWORD CPaintManagerUI::GetCustomFontCount() const
{
    return static_cast<DWORD>(m_fonts.Count());
}

// ---- Images ---------------------------------------------------------------

const TImageInfo* CPaintManagerUI::AddImage(const wchar_t* bitmap, const wchar_t* type, DWORD mask)
{
    // The window's alpha setting is taken as it stands at the time of loading; ReloadAllImages
    // passes the current one again.
    return m_images.Add(bitmap, type, mask, m_window.alphaBackground);
}

const TImageInfo* CPaintManagerUI::AddImage(const wchar_t* bitmap, HBITMAP hBitmap, int iWidth, int iHeight,
                                            bool bAlpha)
{
    return m_images.Add(bitmap, hBitmap, iWidth, iHeight, bAlpha);
}

const TImageInfo* CPaintManagerUI::GetImage(const wchar_t* bitmap)
{
    if (!bitmap) return nullptr;
    const TImageInfo* pImage = m_images.Find(bitmap);
    if (!pImage && m_pParentResourcePM) return m_pParentResourcePM->GetImage(bitmap);
    return pImage;
}

const TImageInfo* CPaintManagerUI::GetImageEx(const wchar_t* bitmap, const wchar_t* type, DWORD mask)
{
    // The name alone decides a hit: when the image is already cached, type and mask are ignored.
    // The parent's cache is not asked, so an image that only the parent holds is added here as
    // well.
    if (const TImageInfo* pImage = m_images.Find(bitmap)) return pImage;
    return AddImage(bitmap, type, mask);
}

const TImageInfo* CPaintManagerUI::GetScaledImage(const wchar_t* bitmap)
{
    // Uses the scale last set by Init or SetDpi.
    return m_images.Scaled(bitmap, m_scale, m_window.alphaBackground);
}

bool CPaintManagerUI::RemoveImage(const wchar_t* bitmap)
{
    return m_images.Remove(bitmap);
}

void CPaintManagerUI::RemoveAllImages()
{
    m_images.RemoveAll();
}

void CPaintManagerUI::ReloadAllImages()
{
    if (m_images.ReloadAll(m_window.alphaBackground) && m_pRoot) m_pRoot->Invalidate();
}

void CPaintManagerUI::ReloadSkin()
{
    // The list is shared by the whole process; a manager joins it in Init and leaves it in its
    // destructor, so this reaches every window's manager and not just one.
    for (int i = 0; i < m_aPreMessages.GetSize(); ++i) {
        static_cast<CPaintManagerUI*>(m_aPreMessages[i])->ReloadAllImages();
    }
}

// ---- Default attribute lists ----------------------------------------------

void CPaintManagerUI::AddDefaultAttributeList(const wchar_t* pStrControlName, const wchar_t* pStrControlAttrList)
{
    m_defaultAttributes.Add(pStrControlName, pStrControlAttrList);
}

const wchar_t* CPaintManagerUI::GetDefaultAttributeList(const wchar_t* pStrControlName)
{
    // A list found here replaces the parent's for that control class; the two are not merged.
    if (const wchar_t* pList = m_defaultAttributes.Find(pStrControlName)) return pList;
    if (pStrControlName && m_pParentResourcePM) return m_pParentResourcePM->GetDefaultAttributeList(pStrControlName);
    return nullptr;
}

bool CPaintManagerUI::RemoveDefaultAttributeList(const wchar_t* pStrControlName)
{
    return m_defaultAttributes.Remove(pStrControlName);
}

void CPaintManagerUI::RemoveAllDefaultAttributeList()
{
    m_defaultAttributes.RemoveAll();
}

const CStdStringPtrMap& CPaintManagerUI::GetDefaultAttribultes() const
{
    // Holds this manager's own entries only, without those that GetDefaultAttributeList would find
    // through the parent.
    return m_defaultAttributes.Map();
}

// ---- Default colours ------------------------------------------------------

void CPaintManagerUI::SetDefaultDisabledColor(DWORD dwColor)
{
    m_colors.disabled = dwColor;
}

DWORD CPaintManagerUI::GetDefaultDisabledColor() const
{
    // A colour set on a borrowing manager is kept but not returned while it has a parent; the
    // other colour getters follow the same rule.
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultDisabledColor() : m_colors.disabled;
}

void CPaintManagerUI::SetDefaultFontColor(DWORD dwColor)
{
    m_colors.font = dwColor;
}

DWORD CPaintManagerUI::GetDefaultFontColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultFontColor() : m_colors.font;
}

void CPaintManagerUI::SetDefaultLinkFontColor(DWORD dwColor)
{
    m_colors.linkFont = dwColor;
}

DWORD CPaintManagerUI::GetDefaultLinkFontColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultLinkFontColor() : m_colors.linkFont;
}

void CPaintManagerUI::SetDefaultLinkHoverFontColor(DWORD dwColor)
{
    m_colors.linkHoverFont = dwColor;
}

DWORD CPaintManagerUI::GetDefaultLinkHoverFontColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultLinkHoverFontColor() : m_colors.linkHoverFont;
}

void CPaintManagerUI::SetDefaultSelectedBkColor(DWORD dwColor)
{
    m_colors.selectedBk = dwColor;
}

DWORD CPaintManagerUI::GetDefaultSelectedBkColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultSelectedBkColor() : m_colors.selectedBk;
}

// ---- Resource sharing -----------------------------------------------------

bool CPaintManagerUI::UseParentResource(CPaintManagerUI* pm)
{
    // If A already borrows from B, B.UseParentResource(A) walks from A to B, meets itself and
    // returns false with the old parent kept. Passing the manager itself is refused the same way.
    // Null skips the walk and ends the borrowing. The parent is not owned.
    for (const CPaintManagerUI* p = pm; p; p = p->m_pParentResourcePM) {
        if (p == this) return false;
    }
    m_pParentResourcePM = pm;
    return true;
}

CPaintManagerUI* CPaintManagerUI::GetParentResource() const
{
    return m_pParentResourcePM;
}

// Called by the destructor after the control tree is gone. Live managers
// that borrow from this one lose their parent instead of keeping a dangling
// pointer.
void CPaintManagerUI::FreeResources()
{
    // This manager is still in the list, since the destructor removes it only afterwards.
    // Borrowers are not handed on to the next parent: if A borrows from B and B from C, A has no
    // parent once B is gone.
    for (int i = 0; i < m_aPreMessages.GetSize(); ++i) {
        CPaintManagerUI* pManager = static_cast<CPaintManagerUI*>(m_aPreMessages[i]);
        if (pManager->m_pParentResourcePM == this) pManager->m_pParentResourcePM = nullptr;
    }
    RemoveAllFonts();
    RemoveAllImages();
    RemoveAllDefaultAttributeList();
}

} // namespace Veneer
