// The resources a paint manager's controls share: the default font and the
// numbered custom fonts, the image cache, the default attribute lists per
// control class, the default colours, and borrowing all of them from a
// parent resource manager.
#include "ui/core/PaintManagerUI.h"

#include "ui/controls/ControlUI.h"
#include "ui/render/RenderEngine.h"

namespace Veneer {

namespace {

// Bold is added to the stock font's weight rather than set: the stock
// weight 400 becomes 1100, which GDI treats as its heaviest weight.
constexpr LONG kBoldWeightIncrement = FW_BOLD;
// Resource ids travel in a pointer's low 16 bits.
constexpr unsigned long kMaxResourceId = 0xFFFF;

LOGFONTW StockGuiLogFont()
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return lf;
}

// Copies at most LF_FACESIZE - 1 characters and always terminates.
void SetFaceName(LOGFONTW& lf, const wchar_t* pStrFontName)
{
    ::lstrcpynW(lf.lfFaceName, pStrFontName, LF_FACESIZE);
}

HFONT CreateFontByRule(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    LOGFONTW lf = StockGuiLogFont();
    SetFaceName(lf, pStrFontName);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -nSize;
    if (bBold) lf.lfWeight += kBoldWeightIncrement;
    lf.lfUnderline = bUnderline ? TRUE : FALSE;
    lf.lfItalic = bItalic ? TRUE : FALSE;
    return ::CreateFontIndirectW(&lf);
}

void FillFontInfo(TFontInfo& info, HFONT hFont, const wchar_t* pStrFontName, int nSize, bool bBold,
                  bool bUnderline, bool bItalic)
{
    info.hFont = hFont;
    info.faceName = pStrFontName;
    info.size = nSize;
    info.bold = bBold;
    info.underline = bUnderline;
    info.italic = bItalic;
    info.metrics = TEXTMETRICW{};
}

bool FontMatches(const TFontInfo& info, const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                 bool bItalic)
{
    return pStrFontName && info.faceName == pStrFontName && info.size == nSize && info.bold == bBold &&
           info.underline == bUnderline && info.italic == bItalic;
}

void DeleteFontInfo(TFontInfo* pFontInfo)
{
    ::DeleteObject(pFontInfo->hFont);
    delete pFontInfo;
}

bool HasType(const wchar_t* type)
{
    return type && type[0] != L'\0';
}

// The leading decimal number of a resource name ("3" or "3.png"); 0 when the
// name does not start with a digit or the number is no 16-bit id.
unsigned int LeadingResourceId(const wchar_t* name)
{
    unsigned long id = 0;
    for (const wchar_t* p = name; *p >= L'0' && *p <= L'9'; ++p) {
        id = id * 10 + static_cast<unsigned long>(*p - L'0');
        if (id > kMaxResourceId) return 0;
    }
    return static_cast<unsigned int>(id);
}

} // namespace

CUiString CPaintManagerUI::m_pStrDefaultFontName;

// ---- Fonts ----------------------------------------------------------------

TFontInfo CPaintManagerUI::CreateDefaultFontInfo()
{
    LOGFONTW lf = StockGuiLogFont();
    lf.lfCharSet = DEFAULT_CHARSET;
    if (!m_pStrDefaultFontName.IsEmpty()) SetFaceName(lf, m_pStrDefaultFontName);
    TFontInfo info;
    FillFontInfo(info, ::CreateFontIndirectW(&lf), lf.lfFaceName, -lf.lfHeight, lf.lfWeight >= FW_BOLD,
                 lf.lfUnderline == TRUE, lf.lfItalic == TRUE);
    return info;
}

// Without a paint device context the metrics stay zero and are computed on
// a later use, once the manager has a window.
void CPaintManagerUI::ComputeFontMetrics(TFontInfo* pFontInfo) const
{
    if (!m_hDcPaint || pFontInfo->metrics.tmHeight != 0) return;
    HGDIOBJ hOldFont = ::SelectObject(m_hDcPaint, pFontInfo->hFont);
    ::GetTextMetricsW(m_hDcPaint, &pFontInfo->metrics);
    ::SelectObject(m_hDcPaint, hOldFont);
}

void CPaintManagerUI::SetDefaultFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                                     bool bItalic)
{
    if (!pStrFontName) return;
    HFONT hFont = CreateFontByRule(pStrFontName, nSize, bBold, bUnderline, bItalic);
    if (!hFont) return;
    ::DeleteObject(m_DefaultFontInfo.hFont);
    FillFontInfo(m_DefaultFontInfo, hFont, pStrFontName, nSize, bBold, bUnderline, bItalic);
    ComputeFontMetrics(&m_DefaultFontInfo);
}

TFontInfo* CPaintManagerUI::GetDefaultFontInfo()
{
    if (m_pParentResourcePM) return m_pParentResourcePM->GetDefaultFontInfo();
    ComputeFontMetrics(&m_DefaultFontInfo);
    return &m_DefaultFontInfo;
}

HFONT CPaintManagerUI::AddFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    return InsertFont(m_aCustomFonts.GetSize(), pStrFontName, nSize, bBold, bUnderline, bItalic);
}

HFONT CPaintManagerUI::AddFontAt(int index, const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                                 bool bItalic)
{
    return InsertFont(index, pStrFontName, nSize, bBold, bUnderline, bItalic);
}

// An index the list cannot take fails before any font is created.
HFONT CPaintManagerUI::InsertFont(int index, const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                                  bool bItalic)
{
    if (!pStrFontName || index < 0 || index > m_aCustomFonts.GetSize()) return nullptr;
    HFONT hFont = CreateFontByRule(pStrFontName, nSize, bBold, bUnderline, bItalic);
    if (!hFont) return nullptr;
    TFontInfo* pFontInfo = new TFontInfo;
    FillFontInfo(*pFontInfo, hFont, pStrFontName, nSize, bBold, bUnderline, bItalic);
    if (!m_aCustomFonts.InsertAt(index, pFontInfo)) {
        DeleteFontInfo(pFontInfo);
        return nullptr;
    }
    return hFont;
}

HFONT CPaintManagerUI::GetFont(int index)
{
    if (index < 0 || index >= m_aCustomFonts.GetSize()) return GetDefaultFontInfo()->hFont;
    return static_cast<TFontInfo*>(m_aCustomFonts[index])->hFont;
}

HFONT CPaintManagerUI::GetFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic)
{
    const int index = GetFontIndex(pStrFontName, nSize, bBold, bUnderline, bItalic);
    if (index >= 0) return static_cast<TFontInfo*>(m_aCustomFonts[index])->hFont;
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
    return nullptr;
}

int CPaintManagerUI::GetFontIndex(HFONT hFont) const
{
    if (!hFont) return -1;
    for (int i = 0; i < m_aCustomFonts.GetSize(); ++i) {
        if (static_cast<TFontInfo*>(m_aCustomFonts[i])->hFont == hFont) return i;
    }
    return -1;
}

int CPaintManagerUI::GetFontIndex(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                                  bool bItalic) const
{
    for (int i = 0; i < m_aCustomFonts.GetSize(); ++i) {
        const TFontInfo* pFontInfo = static_cast<TFontInfo*>(m_aCustomFonts[i]);
        if (FontMatches(*pFontInfo, pStrFontName, nSize, bBold, bUnderline, bItalic)) return i;
    }
    return -1;
}

bool CPaintManagerUI::FindFont(HFONT hFont) const
{
    if (GetFontIndex(hFont) >= 0) return true;
    return m_pParentResourcePM && m_pParentResourcePM->FindFont(hFont);
}

bool CPaintManagerUI::FindFont(const wchar_t* pStrFontName, int nSize, bool bBold, bool bUnderline,
                               bool bItalic) const
{
    if (GetFontIndex(pStrFontName, nSize, bBold, bUnderline, bItalic) >= 0) return true;
    return m_pParentResourcePM && m_pParentResourcePM->FindFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
}

TFontInfo* CPaintManagerUI::FindOwnFontInfo(HFONT hFont) const
{
    const int index = GetFontIndex(hFont);
    return index < 0 ? nullptr : static_cast<TFontInfo*>(m_aCustomFonts[index]);
}

TFontInfo* CPaintManagerUI::GetFontInfo(int index)
{
    if (index < 0 || index >= m_aCustomFonts.GetSize()) return GetDefaultFontInfo();
    TFontInfo* pFontInfo = static_cast<TFontInfo*>(m_aCustomFonts[index]);
    ComputeFontMetrics(pFontInfo);
    return pFontInfo;
}

// The parent falls back to its own default font, which is also what
// GetDefaultFontInfo answers here while there is a parent.
TFontInfo* CPaintManagerUI::GetFontInfo(HFONT hFont)
{
    TFontInfo* pFontInfo = FindOwnFontInfo(hFont);
    if (pFontInfo) {
        ComputeFontMetrics(pFontInfo);
        return pFontInfo;
    }
    if (m_pParentResourcePM) return m_pParentResourcePM->GetFontInfo(hFont);
    return GetDefaultFontInfo();
}

bool CPaintManagerUI::RemoveFont(HFONT hFont)
{
    return RemoveFontAt(GetFontIndex(hFont));
}

bool CPaintManagerUI::RemoveFontAt(int index)
{
    if (index < 0 || index >= m_aCustomFonts.GetSize()) return false;
    DeleteFontInfo(static_cast<TFontInfo*>(m_aCustomFonts[index]));
    return m_aCustomFonts.Remove(index);
}

void CPaintManagerUI::RemoveAllFonts()
{
    for (int i = 0; i < m_aCustomFonts.GetSize(); ++i) {
        DeleteFontInfo(static_cast<TFontInfo*>(m_aCustomFonts[i]));
    }
    m_aCustomFonts.Empty();
}

DWORD CPaintManagerUI::GetCustomFontCount() const
{
    return static_cast<DWORD>(m_aCustomFonts.GetSize());
}

// ---- Images ---------------------------------------------------------------

// A typed name must start with its resource id: a text name of a typed
// resource is not accepted.
TImageInfo* CPaintManagerUI::DecodeImage(const wchar_t* bitmap, const wchar_t* type, DWORD mask) const
{
    TImageInfo* pImage = nullptr;
    if (HasType(type)) {
        const unsigned int id = LeadingResourceId(bitmap);
        if (id == 0) return nullptr;
        pImage = CRenderEngine::LoadImageW(id, type, mask);
    } else {
        pImage = CRenderEngine::LoadImageW(bitmap, nullptr, mask);
    }
    if (!pImage) return nullptr;
    // A layered window blends every picture with its alpha, opaque or not.
    if (m_bAlphaBackground) pImage->alphaChannel = true;
    if (HasType(type)) pImage->sResType = type;
    pImage->dwMask = mask;
    return pImage;
}

const TImageInfo* CPaintManagerUI::AddImage(const wchar_t* bitmap, const wchar_t* type, DWORD mask)
{
    if (!bitmap) return nullptr;
    TImageInfo* pImage = DecodeImage(bitmap, type, mask);
    if (!pImage) return nullptr;
    if (!m_mImageHash.Insert(bitmap, pImage)) {
        CRenderEngine::FreeImage(pImage);
        return nullptr;
    }
    return pImage;
}

// On failure the caller keeps the bitmap.
const TImageInfo* CPaintManagerUI::AddImage(const wchar_t* bitmap, HBITMAP hBitmap, int iWidth, int iHeight,
                                            bool bAlpha)
{
    if (!bitmap || !hBitmap || iWidth <= 0 || iHeight <= 0) return nullptr;
    TImageInfo* pImage = new TImageInfo;
    pImage->hBitmap = hBitmap;
    pImage->nX = iWidth;
    pImage->nY = iHeight;
    pImage->alphaChannel = bAlpha;
    if (!m_mImageHash.Insert(bitmap, pImage)) {
        delete pImage;
        return nullptr;
    }
    return pImage;
}

const TImageInfo* CPaintManagerUI::GetImage(const wchar_t* bitmap)
{
    if (!bitmap) return nullptr;
    const TImageInfo* pImage = static_cast<TImageInfo*>(m_mImageHash.Find(bitmap));
    if (!pImage && m_pParentResourcePM) return m_pParentResourcePM->GetImage(bitmap);
    return pImage;
}

const TImageInfo* CPaintManagerUI::GetImageEx(const wchar_t* bitmap, const wchar_t* type, DWORD mask)
{
    if (!bitmap) return nullptr;
    const TImageInfo* pImage = static_cast<TImageInfo*>(m_mImageHash.Find(bitmap));
    if (pImage) return pImage;
    return AddImage(bitmap, type, mask);
}

bool CPaintManagerUI::RemoveImage(const wchar_t* bitmap)
{
    if (!bitmap) return false;
    const TImageInfo* pImage = static_cast<TImageInfo*>(m_mImageHash.Find(bitmap, false));
    if (!pImage) return false;
    CRenderEngine::FreeImage(pImage);
    return m_mImageHash.Remove(bitmap);
}

void CPaintManagerUI::RemoveAllImages()
{
    for (int i = 0; i < m_mImageHash.GetSize(); ++i) {
        CRenderEngine::FreeImage(static_cast<TImageInfo*>(m_mImageHash.Find(m_mImageHash.GetAt(i), false)));
    }
    m_mImageHash.RemoveAll();
}

// The record stays where it is, with its resource type and mask; only the
// picture is exchanged.
bool CPaintManagerUI::ReloadImage(TImageInfo* pImage, const wchar_t* bitmap) const
{
    TImageInfo* pNew = DecodeImage(bitmap, pImage->sResType, pImage->dwMask);
    if (!pNew) return false;
    ::DeleteObject(pImage->hBitmap);
    pImage->hBitmap = pNew->hBitmap;
    pImage->nX = pNew->nX;
    pImage->nY = pNew->nY;
    pImage->alphaChannel = pNew->alphaChannel;
    pNew->hBitmap = nullptr;
    CRenderEngine::FreeImage(pNew);
    return true;
}

// Walked by index without reordering lookups, so each entry is visited once.
void CPaintManagerUI::ReloadAllImages()
{
    bool bReplaced = false;
    for (int i = 0; i < m_mImageHash.GetSize(); ++i) {
        const wchar_t* bitmap = m_mImageHash.GetAt(i);
        TImageInfo* pImage = static_cast<TImageInfo*>(m_mImageHash.Find(bitmap, false));
        if (pImage && ReloadImage(pImage, bitmap)) bReplaced = true;
    }
    if (bReplaced && m_pRoot) m_pRoot->Invalidate();
}

void CPaintManagerUI::ReloadSkin()
{
    for (int i = 0; i < m_aPreMessages.GetSize(); ++i) {
        static_cast<CPaintManagerUI*>(m_aPreMessages[i])->ReloadAllImages();
    }
}

// ---- Default attribute lists ----------------------------------------------

void CPaintManagerUI::AddDefaultAttributeList(const wchar_t* pStrControlName, const wchar_t* pStrControlAttrList)
{
    if (!pStrControlName || !pStrControlAttrList) return;
    if (m_DefaultAttrHash.Find(pStrControlName, false)) return;
    CUiString* pList = new CUiString(pStrControlAttrList);
    if (!m_DefaultAttrHash.Insert(pStrControlName, pList)) delete pList;
}

const wchar_t* CPaintManagerUI::GetDefaultAttributeList(const wchar_t* pStrControlName)
{
    if (!pStrControlName) return nullptr;
    const CUiString* pList = static_cast<CUiString*>(m_DefaultAttrHash.Find(pStrControlName));
    if (pList) return pList->GetData();
    if (m_pParentResourcePM) return m_pParentResourcePM->GetDefaultAttributeList(pStrControlName);
    return nullptr;
}

bool CPaintManagerUI::RemoveDefaultAttributeList(const wchar_t* pStrControlName)
{
    if (!pStrControlName) return false;
    CUiString* pList = static_cast<CUiString*>(m_DefaultAttrHash.Find(pStrControlName, false));
    if (!pList) return false;
    delete pList;
    return m_DefaultAttrHash.Remove(pStrControlName);
}

void CPaintManagerUI::RemoveAllDefaultAttributeList()
{
    for (int i = 0; i < m_DefaultAttrHash.GetSize(); ++i) {
        delete static_cast<CUiString*>(m_DefaultAttrHash.Find(m_DefaultAttrHash.GetAt(i), false));
    }
    m_DefaultAttrHash.RemoveAll();
}

const CStdStringPtrMap& CPaintManagerUI::GetDefaultAttribultes() const
{
    return m_DefaultAttrHash;
}

// ---- Default colours ------------------------------------------------------

void CPaintManagerUI::SetDefaultDisabledColor(DWORD dwColor)
{
    m_dwDefaultDisabledColor = dwColor;
}

DWORD CPaintManagerUI::GetDefaultDisabledColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultDisabledColor() : m_dwDefaultDisabledColor;
}

void CPaintManagerUI::SetDefaultFontColor(DWORD dwColor)
{
    m_dwDefaultFontColor = dwColor;
}

DWORD CPaintManagerUI::GetDefaultFontColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultFontColor() : m_dwDefaultFontColor;
}

void CPaintManagerUI::SetDefaultLinkFontColor(DWORD dwColor)
{
    m_dwDefaultLinkFontColor = dwColor;
}

DWORD CPaintManagerUI::GetDefaultLinkFontColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultLinkFontColor() : m_dwDefaultLinkFontColor;
}

void CPaintManagerUI::SetDefaultLinkHoverFontColor(DWORD dwColor)
{
    m_dwDefaultLinkHoverFontColor = dwColor;
}

DWORD CPaintManagerUI::GetDefaultLinkHoverFontColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultLinkHoverFontColor()
                               : m_dwDefaultLinkHoverFontColor;
}

void CPaintManagerUI::SetDefaultSelectedBkColor(DWORD dwColor)
{
    m_dwDefaultSelectedBkColor = dwColor;
}

DWORD CPaintManagerUI::GetDefaultSelectedBkColor() const
{
    return m_pParentResourcePM ? m_pParentResourcePM->GetDefaultSelectedBkColor() : m_dwDefaultSelectedBkColor;
}

// ---- Resource sharing -----------------------------------------------------

bool CPaintManagerUI::UseParentResource(CPaintManagerUI* pm)
{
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
    for (int i = 0; i < m_aPreMessages.GetSize(); ++i) {
        CPaintManagerUI* pManager = static_cast<CPaintManagerUI*>(m_aPreMessages[i]);
        if (pManager->m_pParentResourcePM == this) pManager->m_pParentResourcePM = nullptr;
    }
    ::DeleteObject(m_DefaultFontInfo.hFont);
    m_DefaultFontInfo.hFont = nullptr;
    RemoveAllFonts();
    RemoveAllImages();
    RemoveAllDefaultAttributeList();
}

} // namespace Veneer
