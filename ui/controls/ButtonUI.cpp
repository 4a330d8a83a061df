// The button: its state, its reaction to mouse and keyboard, the picture and
// text colour of each look, and its attributes.
#include "ui/controls/ButtonUI.h"

#include "ui/base/AttributeValue.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/RenderEngine.h"

#include <cwchar>

namespace Veneer {

// The state bits and the four colours start at 0, which the paint code reads as "no state" and "no
// colour set". The image descriptors start as empty strings, so a fresh button has no state
// picture to draw.
CButtonUI::CButtonUI()
    : m_uButtonState(0),
      m_dwHotBkColor(0),
      m_dwHotTextColor(0),
      m_dwPushedTextColor(0),
      m_dwFocusedTextColor(0)
{
    // Replaces the text style set by the label's constructor: one line, centred both ways.
    // PaintText hands it on unchanged.
    m_uTextStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

CButtonUI::~CButtonUI() = default;

const wchar_t* CButtonUI::GetClass() const
{
    return L"ButtonUI";
}

void* CButtonUI::GetInterface(const wchar_t* pstrName)
{
    // The result travels as void*, so the caller has to cast it back to exactly CButtonUI*. Other
    // names are left to the label.
    if (pstrName && std::wcscmp(pstrName, L"Button") == 0) return static_cast<CButtonUI*>(this);
    return CLabelUI::GetInterface(pstrName);
}

UINT CButtonUI::GetControlFlags() const
{
    // Both flags follow the current settings on each call: no keyboard, no tab stop; disabled, no
    // cursor request.
    return (IsKeyboardEnabled() ? CONTROLFLAG_TABSTOP : 0) | (IsEnabled() ? CONTROLFLAG_SETCURSOR : 0);
}

bool CButtonUI::Activate()
{
    // The base decides whether activation is allowed, and a refusal sends nothing. Without a
    // manager the call still returns true, although nobody is notified.
    if (!CControlUI::Activate()) return false;
    if (m_pManager) m_pManager->SendNotify(this, L"click", 0, 0, false);
    return true;
}

void CButtonUI::SetEnabled(bool bEnable)
{
    CControlUI::SetEnabled(bEnable);
    // Clearing the captured bit here cancels a press in progress: the release that follows finds
    // no capture and sends no click.
    if (!IsEnabled()) m_uButtonState = 0;
}

SIZE CButtonUI::EstimateSize(SIZE szAvailable)
{
    // A fixed height leaves the whole estimate to the base. Otherwise the height comes from the
    // font plus 8 scaled pixels: a font height of 16 at 100% scale gives 24.
    if (m_cxyFixed.cy != 0) return CControlUI::EstimateSize(szAvailable);
    return SIZE{GetDpiScale().Scale(m_cxyFixed.cx), FontHeight() + GetDpiScale().Scale(8)};
}

bool CButtonUI::IsInside(POINT pt) const
{
    // PtInRect counts the left and top edges as inside and the right and bottom edges as outside.
    return ::PtInRect(&m_rcItem, pt) != FALSE;
}

// A click is a press and a release both inside the button; the pressed look
// follows the pointer while the button holds the mouse.
void CButtonUI::DoEvent(TEventUI& event)
{
    // The range test depends on the order of the event constants: a mouse event numbered outside
    // these two bounds would not be redirected.
    const bool bMouseEvent = event.type >= EVENT_MOUSEMOVE && event.type <= EVENT_SCROLLWHEEL;
    if (!IsMouseEnabled() && bMouseEvent) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CLabelUI::DoEvent(event);
        return;
    }
    switch (event.type) {
    case EVENT_SETFOCUS:
    case EVENT_KILLFOCUS:
        Invalidate();
        break;
    case EVENT_KEYDOWN:
        // The key is consumed even when Activate refuses, so the label does not see it.
        if (IsKeyboardEnabled() && (event.key == VK_SPACE || event.key == VK_RETURN)) {
            Activate();
            return;
        }
        break;
    // A double click is treated as another press, so the second press of a quick pair can produce
    // its own click.
    case EVENT_BUTTONDOWN:
    case EVENT_DBLCLICK:
        if (IsInside(event.mousePos) && IsEnabled()) {
            m_uButtonState |= STATE_PUSHED | STATE_CAPTURED;
            Invalidate();
        }
        return;
    case EVENT_MOUSEMOVE:
        // Leaving the button drops only the pushed bit. The captured bit stays, so coming back
        // restores the pressed look and a release there still clicks; a release outside does not.
        if (m_uButtonState & STATE_CAPTURED) {
            if (IsInside(event.mousePos)) m_uButtonState |= STATE_PUSHED;
            else m_uButtonState &= ~STATE_PUSHED;
            Invalidate();
        }
        return;
    case EVENT_BUTTONUP:
        if (m_uButtonState & STATE_CAPTURED) {
            // The click handler runs inside this call, while the pushed and captured bits are
            // still set. The lines below use the button again, so it has to outlive the handler.
            if (IsInside(event.mousePos)) Activate();
            m_uButtonState &= ~(STATE_PUSHED | STATE_CAPTURED);
            Invalidate();
        }
        return;
    case EVENT_CONTEXTMENU:
        if (IsContextMenuUsed() && m_pManager) m_pManager->SendNotify(this, L"menu", event.wParam, event.lParam, false);
        return;
    case EVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_uButtonState |= STATE_HOT;
            Invalidate();
        }
        break;
    case EVENT_MOUSELEAVE:
        if (IsEnabled()) {
            m_uButtonState &= ~STATE_HOT;
            Invalidate();
        }
        break;
    case EVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

void CButtonUI::RefreshFocusAndEnabledState()
{
    // Focus and enabled state are copied into the bits at paint time. Hot, pushed and captured
    // belong to DoEvent and are left alone here.
    if (IsFocused()) m_uButtonState |= STATE_FOCUSED;
    else m_uButtonState &= ~STATE_FOCUSED;
    if (!IsEnabled()) m_uButtonState |= STATE_DISABLED;
    else m_uButtonState &= ~STATE_DISABLED;
}

bool CButtonUI::DrawStateImage(HDC hDC, CUiString& sImage)
{
    if (sImage.IsEmpty()) return false;
    if (DrawImage(hDC, sImage, nullptr)) return true;
    // Emptying the descriptor stops later paints from retrying a picture that cannot be drawn. It
    // also clears what the getter returns, until a setter stores a new one.
    sImage.Empty();
    return false;
}

// The look of the first state that applies wins; a picture that fails is
// emptied and the look falls back to the normal picture from then on.
void CButtonUI::PaintStatusImage(HDC hDC)
{
    RefreshFocusAndEnabledState();
    // The branches exclude each other: a pushed button without a pushed picture goes straight to
    // the normal picture, even if it is also hot and has a hot picture.
    if (m_uButtonState & STATE_DISABLED) {
        if (DrawStateImage(hDC, m_sDisabledImage)) {
            DrawStateImage(hDC, m_sForeImage);
            return;
        }
    } else if (m_uButtonState & STATE_PUSHED) {
        // Emptiness is tested before drawing, so the paint in which the picture fails still ends
        // here; the normal picture takes over at the next one.
        if (!m_sPushedImage.IsEmpty()) {
            DrawStateImage(hDC, m_sPushedImage);
            DrawStateImage(hDC, m_sForeImage);
            return;
        }
    } else if (m_uButtonState & STATE_HOT) {
        if (!m_sHotImage.IsEmpty()) {
            DrawStateImage(hDC, m_sHotImage);
            // The hot fore picture replaces the common fore picture, it is not added to it.
            if (!m_sHotForeImage.IsEmpty()) DrawStateImage(hDC, m_sHotForeImage);
            else DrawStateImage(hDC, m_sForeImage);
            return;
        }
        // Reached only without a hot picture. The fill covers the paint rectangle and ends the
        // look, with neither the normal nor the fore picture.
        if (m_dwHotBkColor != 0) {
            CRenderEngine::DrawColor(hDC, m_rcPaint, GetAdjustColor(m_dwHotBkColor));
            return;
        }
    } else if (m_uButtonState & STATE_FOCUSED) {
        if (DrawStateImage(hDC, m_sFocusedImage)) {
            DrawStateImage(hDC, m_sForeImage);
            return;
        }
    }
    DrawStateImage(hDC, m_sNormalImage);
    DrawStateImage(hDC, m_sForeImage);
}

// Unlike the label, the button draws with its style as it is, and never the
// effect text.
void CButtonUI::PaintText(HDC hDC)
{
    RefreshFocusAndEnabledState();
    // Has to run before the colours are read below.
    ResolveDefaultTextColors();
    if (m_sText.IsEmpty()) return;
    RECT rc = TextArea();
    DWORD dwColor = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    // Unlike the pictures, a colour of 0 lets the next state try: pushed and hot with no pushed
    // colour gives the hot colour, and with neither set the base colour stays.
    if ((m_uButtonState & STATE_PUSHED) && m_dwPushedTextColor != 0) dwColor = m_dwPushedTextColor;
    else if ((m_uButtonState & STATE_HOT) && m_dwHotTextColor != 0) dwColor = m_dwHotTextColor;
    else if ((m_uButtonState & STATE_FOCUSED) && m_dwFocusedTextColor != 0) dwColor = m_dwFocusedTextColor;
    if (m_bShowHtml) {
        int nLinks = 0;
        CRenderEngine::DrawHtmlText(hDC, m_pManager, rc, m_sText, dwColor, nullptr, nullptr, nLinks, m_uTextStyle);
    } else {
        CRenderEngine::DrawText(hDC, m_pManager, rc, m_sText, dwColor, m_iFont, m_uTextStyle);
    }
}

namespace {

struct TButtonImageAttribute
{
    const wchar_t* name;
    // A pointer to member lets one loop in SetAttribute serve the whole table; a new image
    // attribute needs only a row.
    void (CButtonUI::*set)(const wchar_t*);
};

struct TButtonColorAttribute
{
    const wchar_t* name;
    void (CButtonUI::*set)(DWORD);
};

// The names are compared exactly, so case matters.
const TButtonImageAttribute kImageAttributes[] = {
    {L"normalimage", &CButtonUI::SetNormalImage},     {L"hotimage", &CButtonUI::SetHotImage},
    {L"pushedimage", &CButtonUI::SetPushedImage},     {L"focusedimage", &CButtonUI::SetFocusedImage},
    {L"disabledimage", &CButtonUI::SetDisabledImage}, {L"foreimage", &CButtonUI::SetForeImage},
    {L"hotforeimage", &CButtonUI::SetHotForeImage},
};

const TButtonColorAttribute kColorAttributes[] = {
    {L"hotbkcolor", &CButtonUI::SetHotBkColor},
    {L"hottextcolor", &CButtonUI::SetHotTextColor},
    {L"pushedtextcolor", &CButtonUI::SetPushedTextColor},
    {L"focusedtextcolor", &CButtonUI::SetFocusedTextColor},
};

} // namespace

void CButtonUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    const wchar_t* const name = AttributeValue::Text(pstrName);
    const wchar_t* const value = AttributeValue::Text(pstrValue);
    // Images are tried first, then colours, and the first match ends the call. The label gets the
    // untouched arguments when neither table knows the name.
    for (const TButtonImageAttribute& attribute : kImageAttributes) {
        if (std::wcscmp(name, attribute.name) != 0) continue;
        (this->*attribute.set)(value);
        return;
    }
    for (const TButtonColorAttribute& attribute : kColorAttributes) {
        if (std::wcscmp(name, attribute.name) != 0) continue;
        (this->*attribute.set)(AttributeValue::ReadColor(value));
        return;
    }
    CLabelUI::SetAttribute(pstrName, pstrValue);
}

// The pointer leads into the member string, so do not keep it across a setter call or a paint,
// either of which can change that string.
const wchar_t* CButtonUI::GetNormalImage() const
{
    return m_sNormalImage;
}
const wchar_t* CButtonUI::GetHotImage() const
{
    return m_sHotImage;
}
const wchar_t* CButtonUI::GetHotForeImage() const
{
    return m_sHotForeImage;
}
const wchar_t* CButtonUI::GetPushedImage() const
{
    return m_sPushedImage;
}
const wchar_t* CButtonUI::GetFocusedImage() const
{
    return m_sFocusedImage;
}
const wchar_t* CButtonUI::GetDisabledImage() const
{
    return m_sDisabledImage;
}
const wchar_t* CButtonUI::GetForeImage() const
{
    return m_sForeImage;
}

namespace {

void StoreImage(CUiString& sField, const wchar_t* pStrImage)
{
    sField = AttributeValue::Text(pStrImage);
}

} // namespace

// Storing a descriptor also gives a picture that was emptied after a failed draw another try. The
// other image setters work the same way.
void CButtonUI::SetNormalImage(const wchar_t* pStrImage)
{
    StoreImage(m_sNormalImage, pStrImage);
    Invalidate();
}

void CButtonUI::SetHotImage(const wchar_t* pStrImage)
{
    StoreImage(m_sHotImage, pStrImage);
    Invalidate();
}

void CButtonUI::SetHotForeImage(const wchar_t* pStrImage)
{
    StoreImage(m_sHotForeImage, pStrImage);
    Invalidate();
}

void CButtonUI::SetPushedImage(const wchar_t* pStrImage)
{
    StoreImage(m_sPushedImage, pStrImage);
    Invalidate();
}

void CButtonUI::SetFocusedImage(const wchar_t* pStrImage)
{
    StoreImage(m_sFocusedImage, pStrImage);
    Invalidate();
}

void CButtonUI::SetDisabledImage(const wchar_t* pStrImage)
{
    StoreImage(m_sDisabledImage, pStrImage);
    Invalidate();
}

void CButtonUI::SetForeImage(const wchar_t* pStrImage)
{
    StoreImage(m_sForeImage, pStrImage);
    Invalidate();
}

// The colour matters only while no hot picture is set.
void CButtonUI::SetHotBkColor(DWORD dwColor)
{
    m_dwHotBkColor = dwColor;
}
DWORD CButtonUI::GetHotBkColor() const
{
    return m_dwHotBkColor;
}
void CButtonUI::SetHotTextColor(DWORD dwColor)
{
    m_dwHotTextColor = dwColor;
}
DWORD CButtonUI::GetHotTextColor() const
{
    return m_dwHotTextColor;
}
void CButtonUI::SetPushedTextColor(DWORD dwColor)
{
    m_dwPushedTextColor = dwColor;
}
DWORD CButtonUI::GetPushedTextColor() const
{
    return m_dwPushedTextColor;
}
// Lowest in rank: it shows when neither a pushed nor a hot colour applies.
void CButtonUI::SetFocusedTextColor(DWORD dwColor)
{
    m_dwFocusedTextColor = dwColor;
}
DWORD CButtonUI::GetFocusedTextColor() const
{
    return m_dwFocusedTextColor;
}

} // namespace Veneer
