/*
 * Builds GDI fonts from the stock GUI font and keeps each beside the values it was asked for.
 * Insert and SetDefault go through Create, which alone applies the scale, so records hold logical
 * sizes and SetScale can remake each font from them. Lookups compare those requested values or the
 * handle. Records live on the heap, so list changes leave the addresses of the remaining ones
 * valid, while a font handle lasts only until its record is remade, replaced or removed.
 */
#include "ui/core/FontTable.h"

#include "ui/base/GdiObjects.h"

#include <algorithm>
#include <new>

namespace Veneer {

namespace {

// Bold is added to the stock font's weight rather than set: the stock
// weight 400 becomes 1100, which GDI treats as its heaviest weight.
constexpr LONG kBoldWeightIncrement = FW_BOLD;

LOGFONTW StockGuiLogFont()
{
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfCharSet = DEFAULT_CHARSET;
    return lf;
}

// Copies at most LF_FACESIZE - 1 characters and always terminates.
void SetFaceName(LOGFONTW& lf, const wchar_t* faceName)
{
    ::lstrcpynW(lf.lfFaceName, faceName, LF_FACESIZE);
}

HFONT CreateFontByRule(const wchar_t* faceName, int size, bool bold, bool underline, bool italic)
{
    LOGFONTW lf = StockGuiLogFont();
    SetFaceName(lf, faceName);
    // A negative height asks GDI for character height, without internal leading, instead of cell
    // height. A size of 12 at 144 dpi arrives here as 18 and gives -18.
    lf.lfHeight = -size;
    if (bold) lf.lfWeight += kBoldWeightIncrement;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    return ::CreateFontIndirectW(&lf);
}

void FillFontInfo(TFontInfo& info, HFONT font, const wchar_t* faceName, int size, bool bold, bool underline,
                  bool italic)
{
    info.hFont = font;
    info.faceName = faceName;
    info.size = size;
    info.bold = bold;
    info.underline = underline;
    info.italic = italic;
    info.metrics = TEXTMETRICW{};
}

// A null face name matches nothing. The size compared is the logical one, so the same request
// finds its font at every scale.
bool FontMatches(const TFontInfo& info, const wchar_t* faceName, int size, bool bold, bool underline, bool italic)
{
    return faceName && info.faceName == faceName && info.size == size && info.bold == bold &&
           info.underline == underline && info.italic == italic;
}

} // namespace

void CFontTable::FontDeleter::operator()(TFontInfo* info) const
{
    ::DeleteObject(info->hFont);
    delete info;
}

CFontTable::CFontTable(const wchar_t* defaultFaceName)
{
    LOGFONTW lf = StockGuiLogFont();
    if (defaultFaceName && defaultFaceName[0] != L'\0') SetFaceName(lf, defaultFaceName);
    // The sign is turned back, so a stock height of -11 is recorded as size 11.
    FillFontInfo(m_default, ::CreateFontIndirectW(&lf), lf.lfFaceName, -lf.lfHeight, lf.lfWeight >= FW_BOLD,
                 lf.lfUnderline == TRUE, lf.lfItalic == TRUE);
}

CFontTable::~CFontTable()
{
    ::DeleteObject(m_default.hFont);
}

void CFontTable::ComputeMetrics(TFontInfo& info, HDC dc)
{
    // A height of zero marks metrics not yet measured; with no device context the mark stays for a
    // later call.
    if (!dc || info.metrics.tmHeight != 0) return;
    CSelectObject select(dc, info.hFont);
    ::GetTextMetricsW(dc, &info.metrics);
}

HFONT CFontTable::Create(const wchar_t* faceName, int size, bool bold, bool underline, bool italic) const
{
    return CreateFontByRule(faceName, m_scale.Scale(size), bold, underline, italic);
}

void CFontTable::Remake(TFontInfo& info) const
{
    // Scaling starts from the logical size each time, so rounding never builds up: 12 gives 15 at
    // 120 dpi, then 18 at 144. The old font is deleted only once the new one exists.
    HFONT font = Create(info.faceName, info.size, info.bold, info.underline, info.italic);
    if (!font) return;
    ::DeleteObject(info.hFont);
    info.hFont = font;
    info.metrics = TEXTMETRICW{};
}

void CFontTable::SetScale(const CDpiScale& scale)
{
    if (scale == m_scale) return;
    m_scale = scale;
    if (!m_stockDefault) Remake(m_default);
    for (FontRecord& record : m_fonts) Remake(*record);
}

bool CFontTable::SetDefault(const wchar_t* faceName, int size, bool bold, bool underline, bool italic, HDC dc)
{
    if (!faceName) return false;
    HFONT font = Create(faceName, size, bold, underline, italic);
    if (!font) return false;
    // Cleared only after success; from here on SetScale remakes the default font too.
    m_stockDefault = false;
    ::DeleteObject(m_default.hFont);
    FillFontInfo(m_default, font, faceName, size, bold, underline, italic);
    ComputeMetrics(m_default, dc);
    return true;
}

TFontInfo* CFontTable::Default(HDC dc)
{
    ComputeMetrics(m_default, dc);
    return &m_default;
}

HFONT CFontTable::Insert(int index, const wchar_t* faceName, int size, bool bold, bool underline, bool italic)
{
    if (!faceName || index < 0 || index > Count()) return nullptr;
    HFONT font = Create(faceName, size, bold, underline, italic);
    if (!font) return nullptr;
    FontRecord record(new (std::nothrow) TFontInfo);
    // The record does not hold the font yet, so it has to be deleted here; once filled, the
    // record's deleter frees both if the insert fails.
    if (!record) {
        ::DeleteObject(font);
        return nullptr;
    }
    FillFontInfo(*record, font, faceName, size, bold, underline, italic);
    try {
        m_fonts.insert(m_fonts.begin() + index, std::move(record));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return font;
}

TFontInfo* CFontTable::At(int index, HDC dc)
{
    if (index < 0 || index >= Count()) return nullptr;
    TFontInfo* info = m_fonts[static_cast<size_t>(index)].get();
    ComputeMetrics(*info, dc);
    return info;
}

// Searches the custom fonts only: the default font's handle gives -1 as well.
int CFontTable::IndexOf(HFONT font) const
{
    if (!font) return -1;
    const auto it = std::find_if(m_fonts.begin(), m_fonts.end(),
                                 [font](const FontRecord& record) { return record->hFont == font; });
    return it == m_fonts.end() ? -1 : static_cast<int>(it - m_fonts.begin());
}

int CFontTable::IndexOf(const wchar_t* faceName, int size, bool bold, bool underline, bool italic) const
{
    const auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const FontRecord& record) {
        return FontMatches(*record, faceName, size, bold, underline, italic);
    });
    return it == m_fonts.end() ? -1 : static_cast<int>(it - m_fonts.begin());
}

bool CFontTable::RemoveAt(int index)
{
    if (index < 0 || index >= Count()) return false;
    m_fonts.erase(m_fonts.begin() + index);
    return true;
}

void CFontTable::RemoveAll()
{
    m_fonts.clear();
}

} // namespace Veneer
