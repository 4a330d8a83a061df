#include "ui/render/HtmlTextLayout.h"

#include <cwchar>
#include "ui/core/FontInfo.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/ArgbColor.h"
#include "ui/render/FontSize.h"
#include "ui/render/ImageDescriptor.h"
#include "ui/render/RenderEngine.h"

namespace Veneer {
namespace {

bool IsAsciiLetter(wchar_t ch)
{
    return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z');
}

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Where a word-wrapped run may be cut within its first fit characters:
// after the last one that is not an ASCII letter (a space, digit,
// punctuation mark or ideograph); 0 when there is none.
int WordBreak(const wchar_t* text, int fit)
{
    for (int i = fit; i > 0; --i) {
        if (!IsAsciiLetter(text[i - 1])) return i;
    }
    return 0;
}

LONG ReadNumber(const CUiString& args)
{
    return wcstol(args, nullptr, 10);
}

// The pixel amounts of the x, y and p tags: never negative and never beyond
// any screen, so that positions and heights cannot overflow.
LONG ReadPixels(const CUiString& args)
{
    const LONG limit = 1 << 20;
    const LONG value = ReadNumber(args);
    return value < 0 ? 0 : (value > limit ? limit : value);
}

// Lines starting this far down are neither drawn nor worth measuring.
const LONG kFarBelow = 1 << 30;

DWORD ReadColor(const CUiString& args)
{
    const wchar_t* p = args;
    if (*p == L'#') ++p;
    return wcstoul(p, nullptr, 16);
}

// The picture tag's arguments: an image name or descriptor, then an
// optional frame count and frame index.
struct TInlineImage
{
    CUiString name;
    CUiString resType;
    int count = 1;
    int index = 0;
};

TInlineImage ReadInlineImage(const CUiString& args)
{
    // A descriptor ends at its last apostrophe, a bare name at a space.
    int split = args.ReverseFind(L'\'');
    split = split >= 0 ? split + 1 : args.Find(L' ');
    if (split < 0) split = args.GetLength();
    const CUiString descriptorText = args.Left(split);
    const RECT none = {};
    TImageDescriptor descriptor = InitialImageDescriptor(none, descriptorText);
    ScanImageDescriptor(descriptorText, none, descriptor, [](const TImageDescriptor&) {});
    TInlineImage image;
    image.name = descriptor.name;
    image.resType = descriptor.resType;
    const CUiString numbers = args.Mid(split);
    wchar_t* end = nullptr;
    const long count = wcstol(numbers, &end, 10);
    if (end != numbers.GetData()) image.count = count < 1 ? 1 : static_cast<int>(count);
    const long index = wcstol(end, nullptr, 10);
    if (index >= 0 && index < image.count) image.index = static_cast<int>(index);
    return image;
}

bool IsStyleWord(const wchar_t* word, int length)
{
    for (const wchar_t* style : {L"bold", L"underline", L"italic"}) {
        if (static_cast<int>(wcslen(style)) == length && _wcsnicmp(word, style, length) == 0) return true;
    }
    return false;
}

// Face names may hold spaces ("MS Shell Dlg"): the name is every word up to
// the first that is a number or a style word.
int FaceNameLength(const CUiString& args)
{
    const wchar_t* text = args;
    const wchar_t* end = text;
    for (const wchar_t* word = text; *word != L'\0';) {
        const wchar_t* wordEnd = word;
        while (*wordEnd != L'\0' && *wordEnd != L' ') ++wordEnd;
        if (word != text && (IsDigit(*word) || IsStyleWord(word, static_cast<int>(wordEnd - word)))) break;
        end = wordEnd;
        word = wordEnd;
        while (*word == L' ') ++word;
    }
    return static_cast<int>(end - text);
}

} // namespace

CHtmlTextLayout::CHtmlTextLayout(HDC dc, CPaintManagerUI* manager, const RECT& rc, DWORD color, unsigned style,
                                 THtmlLinks& links)
    : m_dc(dc),
      m_manager(manager),
      m_rc(rc),
      m_color(color),
      m_style(style),
      m_measureOnly((style & DT_CALCRECT) != 0),
      m_links(links),
      m_hoverKnown(false),
      m_p(nullptr),
      m_x(rc.left),
      m_metrics(),
      m_raw(false),
      m_selected(false),
      m_inLink(false),
      m_openLink(-1),
      m_bottom(rc.top),
      m_right(rc.left)
{
    // The arrays still hold the links of the previous paint.
    const POINT mouse = manager->GetMousePos();
    for (int i = 0; i < links.capacity && !m_hoverKnown; ++i) {
        if (PtInRect(&links.rects[i], mouse)) {
            m_hoverKnown = true;
            m_hoverText = links.texts[i];
        }
    }
    links.count = 0;
    TFontInfo* info = manager->GetDefaultFontInfo();
    m_defaultFont = Font{info->hFont, info};
    m_fonts.reserve(10);
    m_colors.reserve(10);
    m_spacings.reserve(10);
    SelectCurrentFont();
}

void CHtmlTextLayout::Run(const wchar_t* text)
{
    m_p = text;
    LONG top = m_rc.top;
    for (;;) {
        if ((!m_measureOnly && top >= m_rc.bottom) || top - m_rc.top > kFarBelow) return;
        const bool more = LayOutLine(top);
        top += m_line.height;
        if (!more || (m_style & DT_SINGLELINE) != 0) return;
    }
}

bool CHtmlTextLayout::LayOutLine(LONG top)
{
    m_line = Line();
    m_line.top = top;
    m_line.right = m_rc.left;
    m_x = m_rc.left;
    m_pieces.clear();
    m_lineLinks.clear();
    if (m_inLink) ContinueLink();
    bool more = true;
    while (!m_line.full) {
        const THtmlToken token = ReadHtmlToken(m_p, m_raw);
        if (token.kind == HtmlTokenKind::End) {
            more = false;
            break;
        }
        TakeToken(token);
    }
    FinishLine();
    return more;
}

void CHtmlTextLayout::TakeToken(const THtmlToken& token)
{
    switch (token.kind) {
    case HtmlTokenKind::Text:
    case HtmlTokenKind::Space:
        TakeRun(token);
        return;
    case HtmlTokenKind::LineFeed:
        m_p = token.next;
        m_line.full = true;
        return;
    case HtmlTokenKind::OpenTag:
        TakeOpenTag(token);
        return;
    case HtmlTokenKind::CloseTag:
        TakeCloseTag(token);
        return;
    case HtmlTokenKind::Return:
    case HtmlTokenKind::End:
        m_p = token.next;
        return;
    }
}

void CHtmlTextLayout::TakeRun(const THtmlToken& token)
{
    const LONG room = m_rc.right - m_x;
    SIZE size = {};
    GetTextExtentPoint32W(m_dc, token.text, token.length, &size);
    if (size.cx <= room) {
        AddText(token.text, token.length, size.cx, false);
        m_p = token.next;
        if (m_x >= m_rc.right) m_line.full = true;
        return;
    }
    if (token.kind == HtmlTokenKind::Space) {
        // A wrapped line does not start with the space it broke at.
        m_p = token.next;
        m_line.full = true;
        return;
    }
    TakeCutRun(token, room);
}

// A run that passes the right edge: the part that fits stays on this line
// (at least one character on an empty line), the rest goes to the next.
void CHtmlTextLayout::TakeCutRun(const THtmlToken& token, LONG room)
{
    int fit = 0;
    SIZE size = {};
    GetTextExtentExPointW(m_dc, token.text, token.length, room > 0 ? room : 0, &fit, nullptr, &size);
    int cut = fit;
    if ((m_style & DT_WORDBREAK) != 0 && (m_style & DT_SINGLELINE) == 0) {
        // A word that has no break in the part that fits moves whole to the
        // next line, unless it starts the line.
        cut = WordBreak(token.text, fit);
        if (cut == 0 && m_line.empty) cut = fit;
    }
    if (cut == 0 && m_line.empty) cut = 1;
    // The ellipsis replaces the last two characters that would have shown.
    const int shown = (m_style & DT_END_ELLIPSIS) != 0 ? (cut > 2 ? cut - 2 : 0) : cut;
    if (shown > 0) {
        GetTextExtentPoint32W(m_dc, token.text, shown, &size);
        AddText(token.text, shown, size.cx, false);
    }
    if ((m_style & DT_END_ELLIPSIS) != 0) {
        GetTextExtentPoint32W(m_dc, L"...", 3, &size);
        AddText(L"...", 3, size.cx, true);
    }
    if (cut >= token.length) m_p = token.next;
    else if (cut > 0) m_p = token.text + cut;
    m_line.full = true;
}

void CHtmlTextLayout::TakeOpenTag(const THtmlToken& token)
{
    const CUiString args(token.text, token.length);
    const TFontInfo* current = CurrentFont().info;
    switch (token.tag) {
    case L'a':
        StartLink(args);
        break;
    case L'b':
        PushFont(StyledFont(true, current->underline, current->italic));
        break;
    case L'c':
        m_colors.push_back(ReadColor(args));
        break;
    case L'f':
        PushFont(NamedFont(token.text, token.length));
        break;
    case L'i':
        if (token.length > 0) {
            TakeImage(token);
            return;
        }
        PushFont(StyledFont(current->bold, current->underline, true));
        break;
    case L'n':
        if ((m_style & DT_SINGLELINE) == 0) m_line.full = true;
        break;
    case L'p':
        if (EndLineBeforeParagraph()) return;
        m_spacings.push_back(Scaled(ReadPixels(args)));
        Raise(TextHeight());
        break;
    case L'r':
        m_raw = true;
        break;
    case L's':
        m_selected = !m_selected;
        break;
    case L'u':
        PushFont(StyledFont(current->bold, true, current->italic));
        break;
    case L'x':
        MoveTo(m_x + Scaled(ReadPixels(args)));
        if (m_x >= m_rc.right) m_line.full = true;
        break;
    case L'y':
        m_line.height = Scaled(ReadPixels(args));
        break;
    default:
        break;
    }
    m_p = token.next;
}

void CHtmlTextLayout::TakeCloseTag(const THtmlToken& token)
{
    switch (token.tag) {
    case L'a':
        if (m_inLink) EndLinkPart();
        m_inLink = false;
        m_openLink = -1;
        if (!m_colors.empty()) m_colors.pop_back();
        PopFont();
        break;
    case L'b':
    case L'f':
    case L'i':
    case L'u':
        PopFont();
        break;
    case L'c':
        if (!m_colors.empty()) m_colors.pop_back();
        break;
    case L'p':
        if (EndLineBeforeParagraph()) return;
        if (!m_spacings.empty()) m_spacings.pop_back();
        break;
    case L'r':
        m_raw = false;
        break;
    case L's':
        m_selected = !m_selected;
        break;
    default:
        break;
    }
    m_p = token.next;
}

bool CHtmlTextLayout::EndLineBeforeParagraph()
{
    if (m_line.empty) return false;
    m_line.full = true;
    return true;
}

void CHtmlTextLayout::TakeImage(const THtmlToken& token)
{
    const TInlineImage wanted = ReadInlineImage(CUiString(token.text, token.length));
    const TImageInfo* image =
        m_manager->GetImageEx(wanted.name, wanted.resType.IsEmpty() ? nullptr : wanted.resType.GetData(), 0);
    if (image != nullptr) image = m_manager->GetScaledImage(wanted.name);
    const LONG frameWidth = image != nullptr ? image->nX / wanted.count : 0;
    if (frameWidth <= 0 || image->nY <= 0) {
        m_p = token.next;
        return;
    }
    if (m_x + frameWidth > m_rc.right && !m_line.empty) {
        m_line.full = true;
        return;
    }
    Piece piece = {};
    piece.x = m_x;
    piece.bitmap = image->hBitmap;
    piece.source = RECT{frameWidth * wanted.index, 0, frameWidth * (wanted.index + 1), image->nY};
    piece.alpha = image->alphaChannel;
    m_pieces.push_back(piece);
    Raise(image->nY);
    MoveTo(m_x + frameWidth);
    m_line.empty = false;
    m_p = token.next;
    if (m_x >= m_rc.right) m_line.full = true;
}

void CHtmlTextLayout::FinishLine()
{
    if (m_inLink) EndLinkPart();
    if (m_line.height == 0 && (m_line.full || !m_line.empty)) m_line.height = TextHeight();
    const LONG bottom = m_line.top + m_line.height;
    LONG shift = 0;
    const LONG room = m_rc.right - m_line.right;
    if ((m_style & DT_SINGLELINE) == 0 && room > 0) {
        if ((m_style & DT_CENTER) != 0) shift = room / 2;
        else if ((m_style & DT_RIGHT) != 0) shift = room;
    }
    for (int index : m_lineLinks) {
        RECT& rect = m_links.rects[index];
        rect.top = m_line.top;
        rect.bottom = bottom;
        rect.left += shift;
        rect.right += shift;
    }
    if (!m_measureOnly) DrawPieces(shift);
    if (bottom > m_bottom) m_bottom = bottom;
    if (m_line.right > m_right) m_right = m_line.right;
}

// Text stands on the line's bottom; a picture too, or is centred in a
// line taller than itself.
void CHtmlTextLayout::DrawPieces(LONG shift)
{
    const LONG bottom = m_line.top + m_line.height;
    const RECT noCorner = {};
    for (const Piece& piece : m_pieces) {
        const LONG x = piece.x + shift;
        if (piece.bitmap != nullptr) {
            const LONG width = piece.source.right - piece.source.left;
            const LONG height = piece.source.bottom - piece.source.top;
            const LONG y = height < m_line.height ? m_line.top + (m_line.height - height) / 2 : bottom - height;
            const RECT dest = {x, y, x + width, y + height};
            CRenderEngine::DrawImage(m_dc, piece.bitmap, dest, m_rc, piece.source, noCorner, piece.alpha, 255, false,
                                     false, false);
            continue;
        }
        SelectObject(m_dc, piece.font);
        SetTextColor(m_dc, piece.color);
        SetBkMode(m_dc, piece.selected ? OPAQUE : TRANSPARENT);
        TextOutW(m_dc, x, piece.atTop ? m_line.top : bottom - piece.fontHeight, piece.text, piece.length);
    }
    SetBkMode(m_dc, TRANSPARENT);
    SelectCurrentFont();
}

void CHtmlTextLayout::AddText(const wchar_t* text, int length, LONG width, bool atTop)
{
    Piece piece = {};
    piece.x = m_x;
    piece.text = text;
    piece.length = length;
    piece.font = CurrentFont().font;
    piece.fontHeight = m_metrics.tmHeight + m_metrics.tmExternalLeading;
    piece.color = CurrentColor();
    piece.selected = m_selected;
    piece.atTop = atTop;
    m_pieces.push_back(piece);
    Raise(TextHeight());
    MoveTo(m_x + width);
    m_line.empty = false;
}

void CHtmlTextLayout::MoveTo(LONG x)
{
    m_x = x;
    if (x > m_line.right) m_line.right = x;
}

void CHtmlTextLayout::Raise(LONG height)
{
    if (height > m_line.height) m_line.height = height;
}

LONG CHtmlTextLayout::TextHeight() const
{
    return m_metrics.tmHeight + m_metrics.tmExternalLeading + CurrentSpacing();
}

// Links take the link colour (the hover colour for the link the mouse was
// over at the previous paint) and the underlined variant of the font.
void CHtmlTextLayout::StartLink(const CUiString& text)
{
    if (m_inLink) EndLinkPart();
    const bool hover = m_hoverKnown && text == m_hoverText;
    m_colors.push_back(hover ? m_manager->GetDefaultLinkHoverFontColor() : m_manager->GetDefaultLinkFontColor());
    const TFontInfo* current = CurrentFont().info;
    PushFont(StyledFont(current->bold, true, current->italic));
    m_inLink = true;
    m_openLink = -1;
    if (m_links.count >= m_links.capacity) return;
    m_openLink = m_links.count++;
    m_links.texts[m_openLink] = text;
    m_links.rects[m_openLink] = RECT{m_x, m_line.top, m_x, m_line.top};
    m_lineLinks.push_back(m_openLink);
}

// A link that runs on to a new line gets a further entry for its part there,
// unless nothing of it showed on the line before (a link tag that ended a
// line), whose entry is simply moved down.
void CHtmlTextLayout::ContinueLink()
{
    if (m_openLink < 0) return;
    const RECT& before = m_links.rects[m_openLink];
    if (before.right > before.left) {
        if (m_links.count >= m_links.capacity) {
            m_openLink = -1;
            return;
        }
        const int index = m_links.count++;
        m_links.texts[index] = m_links.texts[m_openLink];
        m_openLink = index;
    }
    m_links.rects[m_openLink] = RECT{m_x, m_line.top, m_x, m_line.top};
    m_lineLinks.push_back(m_openLink);
}

void CHtmlTextLayout::EndLinkPart()
{
    if (m_openLink >= 0) m_links.rects[m_openLink].right = m_x < m_rc.right ? m_x : m_rc.right;
}

const CHtmlTextLayout::Font& CHtmlTextLayout::CurrentFont() const
{
    return m_fonts.empty() ? m_defaultFont : m_fonts.back();
}

void CHtmlTextLayout::PushFont(const Font& font)
{
    m_fonts.push_back(font);
    SelectCurrentFont();
}

void CHtmlTextLayout::PopFont()
{
    if (!m_fonts.empty()) m_fonts.pop_back();
    SelectCurrentFont();
}

void CHtmlTextLayout::SelectCurrentFont()
{
    SelectObject(m_dc, CurrentFont().font);
    GetTextMetricsW(m_dc, &m_metrics);
}

// The current font again when it already has the styles, so that every
// closing tag can pop exactly what its opening tag pushed.
CHtmlTextLayout::Font CHtmlTextLayout::StyledFont(bool bold, bool underline, bool italic)
{
    const Font& current = CurrentFont();
    const TFontInfo* info = current.info;
    if (info->bold == bold && info->underline == underline && info->italic == italic) return current;
    HFONT font = m_manager->GetFont(info->faceName, info->size, bold, underline, italic);
    if (font == nullptr) font = m_manager->AddFont(info->faceName, info->size, bold, underline, italic);
    if (font == nullptr) return current;
    return Font{font, m_manager->GetFontInfo(font)};
}

// "f" takes a font number of the manager, or a face name followed by an
// optional size (10 by default, bounded like every size a skin gives) and
// style words.
CHtmlTextLayout::Font CHtmlTextLayout::NamedFont(const wchar_t* args, int length)
{
    const CUiString text(args, length);
    if (text.IsEmpty()) return CurrentFont();
    if (IsDigit(text[0])) {
        const int index = static_cast<int>(ReadNumber(text));
        return Font{m_manager->GetFont(index), m_manager->GetFontInfo(index)};
    }
    const int nameEnd = FaceNameLength(text);
    const CUiString face = text.Left(nameEnd);
    const wchar_t* p = text.GetData() + nameEnd;
    while (*p == L' ') ++p;
    int size = 10;
    if (IsDigit(*p)) {
        wchar_t* end = nullptr;
        size = BoundFontSize(static_cast<int>(wcstol(p, &end, 10)));
        p = end;
    }
    CUiString styles(p);
    styles.MakeLower();
    const bool bold = styles.Find(L"bold") >= 0;
    const bool underline = styles.Find(L"underline") >= 0;
    const bool italic = styles.Find(L"italic") >= 0;
    HFONT font = m_manager->GetFont(face, size, bold, underline, italic);
    if (font == nullptr) font = m_manager->AddFont(face, size, bold, underline, italic);
    if (font == nullptr) return CurrentFont();
    return Font{font, m_manager->GetFontInfo(font)};
}

COLORREF CHtmlTextLayout::CurrentColor() const
{
    return ArgbToColorRef(m_colors.empty() ? m_color : m_colors.back());
}

// The tags' pixel amounts are logical, like every length a skin writes.
LONG CHtmlTextLayout::Scaled(LONG logical) const
{
    return m_manager->GetDpiScale().Scale(logical);
}

LONG CHtmlTextLayout::CurrentSpacing() const
{
    return m_spacings.empty() ? 0 : m_spacings.back();
}

} // namespace Veneer
