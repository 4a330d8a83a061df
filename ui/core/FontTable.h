#pragma once
// The fonts of one paint manager: its default font and the custom fonts that
// controls refer to by their position in the list.
#include "ui/base/UiBase.h"
#include "ui/core/DpiScale.h"
#include "ui/core/FontInfo.h"

#include <memory>
#include <vector>

namespace Veneer {

// Fonts are made from the stock GUI font with the given face name (cut to 31
// characters), character height and styles; the height is logical, and the
// font is made at the table's scale. Records keep their address for
// the table's lifetime or until they are removed, and the table deletes their
// fonts. Metrics are computed on a record's first use with a device context;
// without one they stay zero until a later use.
class CFontTable
{
public:
    // The stock GUI font, under defaultFaceName when that is not empty.
    explicit CFontTable(const wchar_t* defaultFaceName);
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;
    ~CFontTable();

    // Replaces the default font; false, with the old one kept, when the name
    // is null or the font cannot be made.
    bool SetDefault(const wchar_t* faceName, int size, bool bold, bool underline, bool italic, HDC dc);
    TFontInfo* Default(HDC dc);

    // index = Count() appends; beyond that, or negative, fails before any
    // font is made.
    HFONT Insert(int index, const wchar_t* faceName, int size, bool bold, bool underline, bool italic);
    int Count() const { return static_cast<int>(m_fonts.size()); }
    // The custom font at index, or null outside the list.
    TFontInfo* At(int index, HDC dc);
    // -1 when absent; face names compare case-sensitively.
    int IndexOf(HFONT font) const;
    int IndexOf(const wchar_t* faceName, int size, bool bold, bool underline, bool italic) const;
    // Later indices shift down.
    bool RemoveAt(int index);
    void RemoveAll();

    // Makes every font again at the new scale; records keep their address
    // and what was asked for, and a font that cannot be made keeps its old
    // one. The stock default font follows the system already and is kept.
    void SetScale(const CDpiScale& scale);
    const CDpiScale& Scale() const { return m_scale; }

private:
    struct FontDeleter
    {
        void operator()(TFontInfo* info) const;
    };
    using FontRecord = std::unique_ptr<TFontInfo, FontDeleter>;

    static void ComputeMetrics(TFontInfo& info, HDC dc);
    HFONT Create(const wchar_t* faceName, int size, bool bold, bool underline, bool italic) const;
    void Remake(TFontInfo& info) const;

    TFontInfo m_default;
    bool m_stockDefault = true;
    CDpiScale m_scale;
    std::vector<FontRecord> m_fonts;
};

} // namespace Veneer
