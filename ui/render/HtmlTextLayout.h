#pragma once
// Lays out and draws text written in the markup of HtmlMarkup.h, one line
// at a time: a line is measured while its pieces are collected, then drawn
// once its height is known, each piece standing on the line's bottom.
#include <vector>
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"
#include "ui/render/HtmlMarkup.h"

namespace Veneer {

class CPaintManagerUI;
struct TFontInfo;

// The caller's arrays that receive the links met; on entry they still hold
// the links of the previous paint.
struct THtmlLinks
{
    RECT* rects = nullptr;
    CUiString* texts = nullptr;
    int capacity = 0;
    int count = 0;
};

class CHtmlTextLayout
{
public:
    // rc is the layout rectangle; style takes DT_CENTER, DT_RIGHT (each line
    // aligned on its own), DT_WORDBREAK, DT_SINGLELINE, DT_END_ELLIPSIS and
    // DT_CALCRECT (measure only). Fonts are selected into dc as the text
    // needs them; the caller restores its own.
    CHtmlTextLayout(HDC dc, CPaintManagerUI* manager, const RECT& rc, DWORD color, unsigned style, THtmlLinks& links);
    CHtmlTextLayout(const CHtmlTextLayout&) = delete;
    CHtmlTextLayout& operator=(const CHtmlTextLayout&) = delete;

    void Run(const wchar_t* text);

    // The bottom of the last line or lowest picture.
    LONG Bottom() const { return m_bottom; }
    // The furthest position any line reached.
    LONG Right() const { return m_right; }

private:
    struct Font
    {
        HFONT font;
        const TFontInfo* info;
    };

    // What a line is made of, drawn once the line's height is known.
    struct Piece
    {
        LONG x;
        const wchar_t* text; // null for a picture
        int length;
        HFONT font;
        LONG fontHeight; // height plus external leading
        COLORREF color;
        bool selected;
        bool atTop; // the ellipsis hangs from the top of the line
        HBITMAP bitmap;
        RECT source;
        bool alpha;
    };

    struct Line
    {
        LONG top = 0;
        LONG height = 0; // 0 until something gives the line a height
        LONG right = 0;  // furthest position reached
        bool empty = true;
        bool full = false;
    };

    // Lays out (and draws) one line from the current position; false once
    // the text has ended.
    bool LayOutLine(LONG top);
    // Each token is either taken (the position moves past it) or left for
    // the next line, which then ends this one. A line that is still empty
    // takes whatever comes, so that every line makes progress.
    void TakeToken(const THtmlToken& token);
    void TakeRun(const THtmlToken& token);
    void TakeCutRun(const THtmlToken& token, LONG room);
    void TakeOpenTag(const THtmlToken& token);
    void TakeCloseTag(const THtmlToken& token);
    void TakeImage(const THtmlToken& token);
    // Paragraph tags start on a line of their own.
    bool EndLineBeforeParagraph();
    void FinishLine();
    void DrawPieces(LONG shift);

    void AddText(const wchar_t* text, int length, LONG width, bool atTop);
    void MoveTo(LONG x);
    void Raise(LONG height);
    LONG TextHeight() const;

    void StartLink(const CUiString& text);
    void ContinueLink();
    void EndLinkPart();

    const Font& CurrentFont() const;
    void PushFont(const Font& font);
    void PopFont();
    void SelectCurrentFont();
    Font StyledFont(bool bold, bool underline, bool italic);
    Font NamedFont(const wchar_t* args, int length);
    COLORREF CurrentColor() const;
    LONG CurrentSpacing() const;
    LONG Scaled(LONG logical) const;

    HDC m_dc;
    CPaintManagerUI* m_manager;
    RECT m_rc;
    DWORD m_color;
    unsigned m_style;
    bool m_measureOnly;
    THtmlLinks& m_links;
    bool m_hoverKnown;
    CUiString m_hoverText;

    const wchar_t* m_p;
    LONG m_x;
    Line m_line;
    std::vector<Piece> m_pieces;
    std::vector<int> m_lineLinks;
    Font m_defaultFont;
    std::vector<Font> m_fonts;
    std::vector<DWORD> m_colors;
    std::vector<LONG> m_spacings;
    TEXTMETRICW m_metrics;
    bool m_raw;
    bool m_selected;
    bool m_inLink;
    int m_openLink; // entry of the link being laid out, -1 when none

    LONG m_bottom;
    LONG m_right;
};

} // namespace Veneer
