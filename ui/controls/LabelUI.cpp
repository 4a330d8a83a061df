// The label: its text, alignment, colours, font and attributes. The effect
// mode's accessors and drawing are in LabelEffectText.cpp.
#include "ui/controls/LabelUI.h"

#include "ui/base/AttributeValue.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/RenderEngine.h"

#include <cwchar>

namespace Veneer {

// Both colours start at 0, which ResolveDefaultTextColors() reads as "not set yet", so the real
// values arrive with the first paint that has a manager. The style starts without DT_SINGLELINE,
// because PaintText() adds that flag itself for each draw.
CLabelUI::CLabelUI()
    : m_dwTextColor(0),
      m_dwDisabledTextColor(0),
      m_iFont(-1),
      m_uTextStyle(DT_VCENTER),
      m_rcTextPadding(),
      m_bShowHtml(false),
      m_EnableEffectHAlign(Gdiplus::StringAlignmentNear),
      m_EnableEffectVAlign(Gdiplus::StringAlignmentCenter),
      m_TransShadow(60),
      m_TransShadow1(60),
      m_TransText(168),
      m_TransText1(168),
      m_TransStroke(255),
      m_GradientLength(0),
      m_GradientAngle(0),
      m_EnableEffect(false),
      m_EnabledStroke(false),
      m_EnabledShadow(false),
      m_dwTextColor1(0xFFFFFFFF),
      m_dwTextShadowColorA(0xFF000000),
      m_dwTextShadowColorB(0xFFFFFFFF),
      m_dwStrokeColor(0),
      m_ShadowOffset(0.0f, 0.0f, 0.0f, 0.0f),
      m_TextRenderingHintAntiAlias(0)
{}

const wchar_t* CLabelUI::GetClass() const
{
    return L"LabelUI";
}

void* CLabelUI::GetInterface(const wchar_t* pstrName)
{
    // The result travels as void*, so the cast fixes which type the caller may cast it back to.
    // The name must match in case, and a null name goes on to the base class.
    if (pstrName && std::wcscmp(pstrName, L"Label") == 0) return static_cast<CLabelUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

CUiString CLabelUI::GetText() const
{
    // The two modes keep their text in different members, so the answer depends on the mode at the
    // moment of the call, not on the mode the text was set in.
    return m_EnableEffect ? m_TextValue : CControlUI::GetText();
}

void CLabelUI::SetText(const wchar_t* pstrText)
{
    if (!m_EnableEffect) {
        CControlUI::SetText(pstrText);
        return;
    }
    // Nothing here asks for a repaint: the new effect text appears when the label is next painted.
    m_TextValue = AttributeValue::Text(pstrText);
}

// Focus changes are recorded without a repaint: a label looks the same
// focused or not.
void CLabelUI::DoEvent(TEventUI& event)
{
    // Both focus events return here, so CControlUI::DoEvent() never sees them for a label.
    if (event.type == EVENT_SETFOCUS) {
        m_bFocused = true;
        return;
    }
    if (event.type == EVENT_KILLFOCUS) {
        m_bFocused = false;
        return;
    }
    CControlUI::DoEvent(event);
}

// With a fixed height the base class decides. Otherwise the height follows the font: a tmHeight of
// 16 and a margin of 4 that scales to 6 give 22. The font height is used as the manager reports
// it, and szAvailable plays no part in this case.
SIZE CLabelUI::EstimateSize(SIZE szAvailable)
{
    if (m_cxyFixed.cy != 0) return CControlUI::EstimateSize(szAvailable);
    return SIZE{GetDpiScale().Scale(m_cxyFixed.cx), FontHeight() + GetDpiScale().Scale(4)};
}

int CLabelUI::FontHeight()
{
    if (!m_pManager) return 0;
    // An index without font information counts as height 0, which leaves only the margin in
    // EstimateSize().
    const TFontInfo* pInfo = m_pManager->GetFontInfo(m_iFont);
    return pInfo ? pInfo->metrics.tmHeight : 0;
}

RECT CLabelUI::TextArea() const
{
    // The padding is stored unscaled and scaled on each call, so it follows a change of DPI. At
    // scale 1, an item from 10 to 110 with 5 on either side gives text from 15 to 105.
    const RECT rcPadding = GetDpiScale().Scale(m_rcTextPadding);
    return RECT{m_rcItem.left + rcPadding.left, m_rcItem.top + rcPadding.top, m_rcItem.right - rcPadding.right,
                m_rcItem.bottom - rcPadding.bottom};
}

// The defaults are written into the members themselves. From then on a later change of the
// manager's defaults does not reach this label, and GetTextColor() returns the default instead of
// 0. Setting a colour back to 0 makes the next paint take the default again. Without a manager the
// zeros stay for a later attempt.
void CLabelUI::ResolveDefaultTextColors()
{
    if (!m_pManager) return;
    if (m_dwTextColor == 0) m_dwTextColor = m_pManager->GetDefaultFontColor();
    if (m_dwDisabledTextColor == 0) m_dwDisabledTextColor = m_pManager->GetDefaultDisabledColor();
}

// A label always draws one line, whatever its style says.
void CLabelUI::PaintText(HDC hDC)
{
    // This comes before the choice of mode, so the members are filled in for effect drawing as
    // well.
    ResolveDefaultTextColors();
    RECT rc = TextArea();
    if (m_EnableEffect) {
        PaintEffectText(hDC, rc);
        return;
    }
    // The test must follow the effect branch: that mode keeps its text in m_TextValue, and m_sText
    // may be empty then.
    if (m_sText.IsEmpty()) return;
    const DWORD dwColor = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    if (m_bShowHtml) {
        int nLinks = 0;
        CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, dwColor, nullptr, nullptr, nLinks,
                                    m_uTextStyle | DT_SINGLELINE);
    } else {
        // DT_SINGLELINE is added for this call only and m_uTextStyle stays as set. DrawText
        // honours DT_VCENTER and DT_BOTTOM only together with it, and the "left" and "right"
        // alignments remove it from the stored style.
        CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, dwColor, m_iFont, m_uTextStyle | DT_SINGLELINE);
    }
}

// Replaces all the flags at once. To change a single one, start from GetTextStyle(), as the
// "align" and "endellipsis" attributes do.
void CLabelUI::SetTextStyle(UINT uStyle)
{
    m_uTextStyle = uStyle;
    Invalidate();
}

UINT CLabelUI::GetTextStyle() const
{
    return m_uTextStyle;
}

void CLabelUI::SetTextColor(DWORD dwTextColor)
{
    m_dwTextColor = dwTextColor;
    Invalidate();
}

DWORD CLabelUI::GetTextColor() const
{
    return m_dwTextColor;
}

void CLabelUI::SetDisabledTextColor(DWORD dwTextColor)
{
    m_dwDisabledTextColor = dwTextColor;
    Invalidate();
}

DWORD CLabelUI::GetDisabledTextColor() const
{
    return m_dwDisabledTextColor;
}

void CLabelUI::SetFont(int index)
{
    m_iFont = index;
    Invalidate();
}

int CLabelUI::GetFont() const
{
    return m_iFont;
}

RECT CLabelUI::GetTextPadding() const
{
    return m_rcTextPadding;
}

void CLabelUI::SetTextPadding(RECT rc)
{
    m_rcTextPadding = rc;
    Invalidate();
}

bool CLabelUI::IsShowHtml() const
{
    return m_bShowHtml;
}

void CLabelUI::SetShowHtml(bool bShowHtml)
{
    // An unchanged value causes no repaint.
    if (m_bShowHtml == bShowHtml) return;
    m_bShowHtml = bShowHtml;
    Invalidate();
}

namespace {

// One alignment word with the style bits it removes and the bits it then adds.
struct TAlignWord
{
    const wchar_t* word;
    UINT clear;
    UINT set;
};

// Words are found anywhere in the value and applied in this order, so
// "vcenter" also applies "center".
const TAlignWord kAlignWords[] = {
    {L"left", DT_CENTER | DT_RIGHT | DT_VCENTER | DT_SINGLELINE, DT_LEFT},
    {L"center", DT_RIGHT, DT_CENTER},
    {L"right", DT_CENTER | DT_VCENTER | DT_SINGLELINE, DT_RIGHT},
    {L"top", DT_VCENTER | DT_BOTTOM, DT_SINGLELINE},
    {L"vcenter", DT_BOTTOM, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
    {L"bottom", DT_VCENTER, DT_BOTTOM | DT_SINGLELINE},
};

// Starting from DT_VCENTER (4), "right,bottom" first becomes DT_RIGHT (2), then DT_RIGHT,
// DT_BOTTOM and DT_SINGLELINE (0x2A). "bottom,right" gives the same, since the table sets the
// order and not the text. A value without a known word leaves the style unchanged.
UINT ApplyAlign(UINT uStyle, const wchar_t* pstrValue)
{
    for (const TAlignWord& align : kAlignWords) {
        if (std::wcsstr(pstrValue, align.word) == nullptr) continue;
        // Clearing comes first, so a bit in both masks ends up set. DT_LEFT is 0, so "left" works
        // purely by what it clears.
        uStyle = (uStyle & ~align.clear) | align.set;
    }
    return uStyle;
}

// A row pairs an attribute name with a lambda that captures nothing, which is why a plain function
// pointer can hold it. The lambdas use the public setters and so get their repaint and checks too.
struct TLabelAttribute
{
    const wchar_t* name;
    void (*apply)(CLabelUI& label, const wchar_t* pstrValue);
};

using AttributeValue::ReadBool;
using AttributeValue::ReadColor;
using AttributeValue::ReadInt;
using AttributeValue::ReadNumbers;
using AttributeValue::ReadRect;

const TLabelAttribute kLabelAttributes[] = {
    {L"align", [](CLabelUI& l, const wchar_t* v) { l.SetTextStyle(ApplyAlign(l.GetTextStyle(), v)); }},
    {L"endellipsis",
     [](CLabelUI& l, const wchar_t* v) {
         // The flag is removed first and added back only for a true value, so the other style bits
         // survive either way.
         const UINT uStyle = l.GetTextStyle() & ~static_cast<UINT>(DT_END_ELLIPSIS);
         l.SetTextStyle(ReadBool(v) ? (uStyle | DT_END_ELLIPSIS) : uStyle);
     }},
    {L"font", [](CLabelUI& l, const wchar_t* v) { l.SetFont(ReadInt(v)); }},
    {L"textcolor", [](CLabelUI& l, const wchar_t* v) { l.SetTextColor(ReadColor(v)); }},
    {L"disabledtextcolor", [](CLabelUI& l, const wchar_t* v) { l.SetDisabledTextColor(ReadColor(v)); }},
    {L"textpadding", [](CLabelUI& l, const wchar_t* v) { l.SetTextPadding(ReadRect(v)); }},
    {L"showhtml", [](CLabelUI& l, const wchar_t* v) { l.SetShowHtml(ReadBool(v)); }},
    {L"enabledeffect", [](CLabelUI& l, const wchar_t* v) { l.SetEnabledEffect(ReadBool(v)); }},
    {L"rhaa", [](CLabelUI& l, const wchar_t* v) { l.SetTextRenderingHintAntiAlias(ReadInt(v)); }},
    {L"transshadow", [](CLabelUI& l, const wchar_t* v) { l.SetTransShadow(ReadInt(v)); }},
    {L"transtext", [](CLabelUI& l, const wchar_t* v) { l.SetTransText(ReadInt(v)); }},
    {L"transshadow1", [](CLabelUI& l, const wchar_t* v) { l.SetTransShadow1(ReadInt(v)); }},
    {L"transtext1", [](CLabelUI& l, const wchar_t* v) { l.SetTransText1(ReadInt(v)); }},
    {L"gradientangle", [](CLabelUI& l, const wchar_t* v) { l.SetGradientAngle(ReadInt(v)); }},
    {L"enabledstroke", [](CLabelUI& l, const wchar_t* v) { l.SetEnabledStroke(ReadBool(v)); }},
    {L"enabledshadow", [](CLabelUI& l, const wchar_t* v) { l.SetEnabledShadow(ReadBool(v)); }},
    {L"transstroke", [](CLabelUI& l, const wchar_t* v) { l.SetTransStroke(ReadInt(v)); }},
    {L"gradientlength", [](CLabelUI& l, const wchar_t* v) { l.SetGradientLength(ReadInt(v)); }},
    {L"shadowoffset",
     [](CLabelUI& l, const wchar_t* v) {
         // The pair is a distance in pixels and an angle in degrees, not an x and a y.
         long n[2];
         ReadNumbers(v, n, 2);
         l.SetShadowOffset(static_cast<int>(n[0]), static_cast<int>(n[1]));
     }},
    {L"textcolor1", [](CLabelUI& l, const wchar_t* v) { l.SetTextColor1(ReadColor(v)); }},
    {L"textshadowcolora", [](CLabelUI& l, const wchar_t* v) { l.SetTextShadowColorA(ReadColor(v)); }},
    {L"textshadowcolorb", [](CLabelUI& l, const wchar_t* v) { l.SetTextShadowColorB(ReadColor(v)); }},
    {L"strokecolor", [](CLabelUI& l, const wchar_t* v) { l.SetStrokeColor(ReadColor(v)); }},
};

} // namespace

void CLabelUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    const wchar_t* const name = AttributeValue::Text(pstrName);
    for (const TLabelAttribute& attribute : kLabelAttributes) {
        // Names are compared exactly, including case, and a match ends the search. A name in this
        // table therefore hides the same name in the base class.
        if (std::wcscmp(name, attribute.name) != 0) continue;
        attribute.apply(*this, AttributeValue::Text(pstrValue));
        return;
    }
    CControlUI::SetAttribute(pstrName, pstrValue);
}

} // namespace Veneer
