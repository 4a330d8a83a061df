/*
 * Setters record what a control was given, mostly in logical units, and then ask for the work that
 * follows: a repaint through Invalidate, or a layout through NeedUpdate and NeedParentUpdate. The
 * layout answers with SetPos, which stores the final rectangle in device pixels, clears the update
 * mark and repaints the old and new place. Events enter at Event, pass the OnEvent handlers and
 * reach DoEvent, which hands what it does not consume to the parent. A control can exist without a
 * manager or a parent, so both pointers are tested before they are used.
 */
#include "ui/controls/ControlUI.h"

#include "ui/core/PaintManagerUI.h"

#include <cwchar>

namespace Veneer {

// m_bUpdateNeeded starts true, so a new control counts as not laid out until SetPos runs with a
// manager attached. The maxima start at 9999, while fixed and minimum sizes start at 0.
CControlUI::CControlUI()
    : m_pManager(nullptr),
      m_pParent(nullptr),
      m_bUpdateNeeded(true),
      m_bMenuUsed(false),
      m_rcItem(),
      m_rcPadding(),
      m_cXY(),
      m_cxyFixed(),
      m_cxyMin(),
      m_cxyMax{9999, 9999},
      m_bVisible(true),
      m_bInternVisible(true),
      m_bEnabled(true),
      m_bMouseEnabled(true),
      m_bKeyboardEnabled(true),
      m_bFocused(false),
      m_bFloat(false),
      m_bSetPos(false),
      m_tRelativePos(),
      m_chShortcut(L'\0'),
      m_pTag(0),
      m_dwBackColor(0),
      m_dwBackColor2(0),
      m_dwBackColor3(0),
      m_dwBorderColor(0),
      m_dwFocusBorderColor(0),
      m_bColorHSL(false),
      m_nBorderSize(0),
      m_nBorderStyle(0),
      m_nTooltipWidth(300),
      m_cxyBorderRound(),
      m_rcPaint(),
      m_rcBorderSize()
{}

// The manager must forget the control before anything of it is gone.
CControlUI::~CControlUI()
{
    // Handlers run while the manager and parent links are still set. The derived parts are already
    // destroyed by now, so virtual calls made on the control reach the versions of this class.
    if (OnDestroy) OnDestroy(this);
    if (m_pManager) m_pManager->ReapObjects(this);
}

CUiString CControlUI::GetName() const
{
    return m_sName;
}

void CControlUI::SetName(const wchar_t* pstrName)
{
    m_sName = pstrName;
}

const wchar_t* CControlUI::GetClass() const
{
    return L"ControlUI";
}

// The result is an untyped pointer to the CControlUI part, so a caller must cast it back to
// exactly that type. The name has to match in case as well.
void* CControlUI::GetInterface(const wchar_t* pstrName)
{
    if (pstrName && wcscmp(pstrName, L"Control") == 0) return this;
    return nullptr;
}

UINT CControlUI::GetControlFlags() const
{
    return 0;
}

// Only reports whether the control could be activated; the base does nothing further.
bool CControlUI::Activate()
{
    return IsVisible() && IsEnabled();
}

CPaintManagerUI* CControlUI::GetManager() const
{
    return m_pManager;
}

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    m_pManager = pManager;
    m_pParent = pParent;
    // The links are stored first so that Init can already use them. A control without a parent is
    // not initialised here, and each later call with bInit set runs Init again.
    if (bInit && m_pParent) Init();
}

CControlUI* CControlUI::GetParent() const
{
    return m_pParent;
}

CUiString CControlUI::GetText() const
{
    return m_sText;
}

void CControlUI::SetText(const wchar_t* pstrText)
{
    // Null is compared as empty text. A change repaints the control but does not ask for a new
    // layout.
    if (m_sText == (pstrText ? pstrText : L"")) return;
    m_sText = pstrText;
    Invalidate();
}

const RECT& CControlUI::GetPos() const
{
    return m_rcItem;
}

// The old and the new place are both repainted, as far as the ancestors
// show them. A floating control remembers where it was put, measured from
// the parent edges its fixed XY is anchored to.
void CControlUI::SetPos(RECT rc)
{
    // An inverted rectangle collapses to zero size at its left or top: a left of 50 with a right
    // of 30 becomes 50 to 50.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;

    RECT rcInvalidate = ::IsRectEmpty(&m_rcItem) ? rc : m_rcItem;
    m_rcItem = rc;
    // Without a manager only the rectangle is stored: OnSize stays silent and the update mark
    // stays set.
    if (!m_pManager) return;

    // An OnSize handler may call SetPos on the same control. The flag keeps that inner call from
    // raising OnSize again, which could recurse without end, yet its rectangle is still applied.
    // The code below therefore reads m_rcItem and not rc.
    if (!m_bSetPos) {
        m_bSetPos = true;
        if (OnSize) OnSize(this);
        m_bSetPos = false;
    }

    if (m_bFloat && m_pParent) {
        const RECT& rcParent = m_pParent->GetPos();
        const CDpiScale& scale = GetDpiScale();
        // The sign of the previous offset decides the edge. With an offset of -10, an item ending
        // at 390 in a parent ending at 400 gives 390 - 400 = -10 at a scale of one. The fields are
        // written directly because SetFixedXY would request another layout from within this one.
        m_cXY.cx = scale.Unscale(m_cXY.cx >= 0 ? m_rcItem.left - rcParent.left : m_rcItem.right - rcParent.right);
        m_cXY.cy = scale.Unscale(m_cXY.cy >= 0 ? m_rcItem.top - rcParent.top : m_rcItem.bottom - rcParent.bottom);
        m_cxyFixed.cx = scale.Unscale(m_rcItem.right - m_rcItem.left);
        m_cxyFixed.cy = scale.Unscale(m_rcItem.bottom - m_rcItem.top);
    }

    m_bUpdateNeeded = false;

    const RECT rcOld = rcInvalidate;
    ::UnionRect(&rcInvalidate, &rcOld, &m_rcItem);
    // Moving from 0,0,50,20 to 30,0,80,20 repaints 0,0,80,20 in one piece, cut to the ancestors.
    if (ClipToAncestors(rcInvalidate)) m_pManager->Invalidate(rcInvalidate);
}

int CControlUI::GetWidth() const
{
    return m_rcItem.right - m_rcItem.left;
}

int CControlUI::GetHeight() const
{
    return m_rcItem.bottom - m_rcItem.top;
}

int CControlUI::GetX() const
{
    return m_rcItem.left;
}

int CControlUI::GetY() const
{
    return m_rcItem.top;
}

RECT CControlUI::GetPadding() const
{
    return m_rcPadding;
}

// The margins affect where the container puts this control and its neighbours, so the parent is
// updated even for a floating control.
void CControlUI::SetPadding(RECT rcPadding)
{
    m_rcPadding = rcPadding;
    NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY() const
{
    return m_cXY;
}

void CControlUI::SetFixedXY(SIZE szXY)
{
    m_cXY = szXY;
    NeedSizeUpdate();
}

int CControlUI::GetFixedWidth() const
{
    return m_cxyFixed.cx;
}

// A negative width is ignored and the old one kept. The value is not compared with the minimum or
// maximum here.
void CControlUI::SetFixedWidth(int cx)
{
    if (cx < 0) return;
    m_cxyFixed.cx = cx;
    NeedSizeUpdate();
}

int CControlUI::GetFixedHeight() const
{
    return m_cxyFixed.cy;
}

void CControlUI::SetFixedHeight(int cy)
{
    if (cy < 0) return;
    m_cxyFixed.cy = cy;
    NeedSizeUpdate();
}

int CControlUI::GetMinWidth() const
{
    return m_cxyMin.cx;
}

// Negative values are dropped, and an unchanged one causes no layout. Nothing checks the minimum
// against the maximum.
void CControlUI::SetMinWidth(int cx)
{
    if (m_cxyMin.cx == cx || cx < 0) return;
    m_cxyMin.cx = cx;
    NeedSizeUpdate();
}

int CControlUI::GetMaxWidth() const
{
    return m_cxyMax.cx;
}

void CControlUI::SetMaxWidth(int cx)
{
    if (m_cxyMax.cx == cx || cx < 0) return;
    m_cxyMax.cx = cx;
    NeedSizeUpdate();
}

int CControlUI::GetMinHeight() const
{
    return m_cxyMin.cy;
}

void CControlUI::SetMinHeight(int cy)
{
    if (m_cxyMin.cy == cy || cy < 0) return;
    m_cxyMin.cy = cy;
    NeedSizeUpdate();
}

int CControlUI::GetMaxHeight() const
{
    return m_cxyMax.cy;
}

void CControlUI::SetMaxHeight(int cy)
{
    if (m_cxyMax.cy == cy || cy < 0) return;
    m_cxyMax.cy = cy;
    NeedSizeUpdate();
}

// A hidden floating control requests nothing, since NeedUpdate returns at once; a hidden control
// in the normal flow still goes to its parent.
void CControlUI::NeedSizeUpdate()
{
    if (m_bFloat) {
        NeedUpdate();
    } else {
        NeedParentUpdate();
    }
}

// Only records the percentages and marks them as in use. The parent size they refer to is set
// separately by SetRelativeParentSize, and no layout is requested.
void CControlUI::SetRelativePos(SIZE szMove, SIZE szZoom)
{
    m_tRelativePos.bRelative = true;
    m_tRelativePos.nMoveXPercent = szMove.cx;
    m_tRelativePos.nMoveYPercent = szMove.cy;
    m_tRelativePos.nZoomXPercent = szZoom.cx;
    m_tRelativePos.nZoomYPercent = szZoom.cy;
}

void CControlUI::SetRelativeParentSize(SIZE sz)
{
    m_tRelativePos.szParent = sz;
}

TRelativePosUI CControlUI::GetRelativePos() const
{
    return m_tRelativePos;
}

bool CControlUI::IsRelativePos() const
{
    return m_tRelativePos.bRelative;
}

CUiString CControlUI::GetToolTip() const
{
    return m_sToolTip;
}

void CControlUI::SetToolTip(const wchar_t* pstrText)
{
    CUiString sText(pstrText);
    sText.Replace(L"<n>", L"\r\n");
    m_sToolTip = sText;
}

void CControlUI::SetToolTipWidth(int nWidth)
{
    m_nTooltipWidth = nWidth;
}

int CControlUI::GetToolTipWidth() const
{
    return m_nTooltipWidth;
}

wchar_t CControlUI::GetShortcut() const
{
    return m_chShortcut;
}

void CControlUI::SetShortcut(wchar_t ch)
{
    m_chShortcut = ch;
}

bool CControlUI::IsContextMenuUsed() const
{
    return m_bMenuUsed;
}

void CControlUI::SetContextMenuUsed(bool bMenuUsed)
{
    m_bMenuUsed = bMenuUsed;
}

const CUiString& CControlUI::GetUserData() const
{
    return m_sUserData;
}

void CControlUI::SetUserData(const wchar_t* pstrText)
{
    m_sUserData = pstrText;
}

UINT_PTR CControlUI::GetTag() const
{
    return m_pTag;
}

void CControlUI::SetTag(UINT_PTR pTag)
{
    m_pTag = pTag;
}

bool CControlUI::IsVisible() const
{
    return m_bVisible && m_bInternVisible;
}

// The effective visibility is compared before and after the change. Turning the own switch on
// while m_bInternVisible is false changes nothing on screen, so no layout is requested.
void CControlUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) return;
    const bool wasVisible = IsVisible();
    m_bVisible = bVisible;
    m_bFocused = false;
    // A hidden control must not keep the keyboard focus, so the manager is told to drop it.
    if (!bVisible && m_pManager && m_pManager->GetFocus() == this) m_pManager->SetFocus(nullptr);
    if (IsVisible() != wasVisible) NeedParentUpdate();
}

// Carries the visibility imposed from outside and leaves the own switch intact, so that switch
// counts again afterwards. Unlike SetVisible it requests no layout.
void CControlUI::SetInternVisible(bool bVisible)
{
    m_bInternVisible = bVisible;
    if (!bVisible && m_pManager && m_pManager->GetFocus() == this) m_pManager->SetFocus(nullptr);
}

bool CControlUI::IsEnabled() const
{
    return m_bEnabled;
}

void CControlUI::SetEnabled(bool bEnable)
{
    if (m_bEnabled == bEnable) return;
    m_bEnabled = bEnable;
    Invalidate();
}

bool CControlUI::IsMouseEnabled() const
{
    return m_bMouseEnabled;
}

void CControlUI::SetMouseEnabled(bool bEnable)
{
    m_bMouseEnabled = bEnable;
}

bool CControlUI::IsKeyboardEnabled() const
{
    return m_bKeyboardEnabled;
}

void CControlUI::SetKeyboardEnabled(bool bEnable)
{
    m_bKeyboardEnabled = bEnable;
}

bool CControlUI::IsFocused() const
{
    return m_bFocused;
}

// Only asks the manager. m_bFocused becomes true later, when EVENT_SETFOCUS arrives in DoEvent.
void CControlUI::SetFocus()
{
    if (m_pManager) m_pManager->SetFocus(this);
}

bool CControlUI::IsFloat() const
{
    return m_bFloat;
}

// Entering or leaving the normal flow changes the room left for the siblings, so the parent has to
// lay out again.
void CControlUI::SetFloat(bool bFloat)
{
    if (m_bFloat == bFloat) return;
    m_bFloat = bFloat;
    NeedParentUpdate();
}

// The hit test reads the mouse-enabled field itself: a container that
// disables its children's mouse input overrides IsMouseEnabled, not this.
CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags)
{
    if ((uFlags & FIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
    if ((uFlags & FIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
    // pData is cast unchecked, so it must point to a POINT whenever this flag is set. PtInRect
    // leaves out the right and bottom edges: in an item from 10 to 110, x = 109 hits and x = 110
    // does not.
    if ((uFlags & FIND_HITTEST) != 0 &&
        (!m_bMouseEnabled || !::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData)))) {
        return nullptr;
    }
    return Proc(this, pData);
}

void CControlUI::Init()
{
    // DoInit comes first, so OnInit handlers see what a derived class has set up.
    DoInit();
    if (OnInit) OnInit(this);
}

void CControlUI::DoInit()
{}

void CControlUI::Event(TEventUI& event)
{
    // A handler result of false ends the event here: neither this control nor its parent gets to
    // process it.
    if (OnEvent(&event)) DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event)
{
    // A return means the event is consumed; a break passes it on to the parent below.
    switch (event.type) {
    case EVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    case EVENT_SETFOCUS:
        m_bFocused = true;
        Invalidate();
        return;
    case EVENT_KILLFOCUS:
        m_bFocused = false;
        Invalidate();
        return;
    case EVENT_TIMER:
        if (m_pManager) m_pManager->SendNotify(this, L"timer", event.wParam, event.lParam);
        return;
    case EVENT_CONTEXTMENU:
        // A control without a menu lets the event climb, so the nearest ancestor that uses one
        // answers and is named as the sender.
        if (IsContextMenuUsed()) {
            if (m_pManager) m_pManager->SendNotify(this, L"menu", event.wParam, event.lParam);
            return;
        }
        break;
    default:
        break;
    }
    // This calls DoEvent and not Event, so the OnEvent handlers of the ancestors do not run for an
    // event that climbs. At the root it is dropped.
    if (m_pParent) m_pParent->DoEvent(event);
}

// Cuts rc to what every ancestor shows; false when nothing is left.
bool CControlUI::ClipToAncestors(RECT& rc) const
{
    // rc shrinks with every step: 0,0,100,100 inside a parent of 0,0,60,80 continues as 0,0,60,80.
    // Without ancestors it stays as it is and the result is true.
    for (const CControlUI* p = GetParent(); p; p = p->GetParent()) {
        const RECT rcChild = rc;
        if (!::IntersectRect(&rc, &rcChild, &p->GetPos())) return false;
    }
    return true;
}

// Only the part that every ancestor shows is repainted.
void CControlUI::Invalidate()
{
    if (!IsVisible()) return;
    RECT rcInvalidate = m_rcItem;
    if (ClipToAncestors(rcInvalidate) && m_pManager) m_pManager->Invalidate(rcInvalidate);
}

// Measured in device pixels, as the layout places them.
SIZE CControlUI::EstimateSize(SIZE)
{
    // The offered size is ignored, and a fixed size of 0 stays 0.
    return GetDpiScale().Scale(m_cxyFixed);
}

const CDpiScale& CControlUI::GetDpiScale() const
{
    // Returned by reference, so it must outlive the call; the one static object serves all
    // controls without a manager.
    static const CDpiScale identity;
    return m_pManager ? m_pManager->GetDpiScale() : identity;
}

bool CControlUI::IsUpdateNeeded() const
{
    return m_bUpdateNeeded;
}

void CControlUI::NeedUpdate()
{
    // A hidden control is not marked. When SetVisible shows it again, it requests the layout
    // through the parent.
    if (!IsVisible()) return;
    m_bUpdateNeeded = true;
    Invalidate();
    if (m_pManager) m_pManager->NeedUpdate();
}

void CControlUI::NeedParentUpdate()
{
    if (GetParent()) {
        GetParent()->NeedUpdate();
        GetParent()->Invalidate();
    } else {
        NeedUpdate();
    }
    // The parent's NeedUpdate returns early when the parent is hidden, so the manager is told here
    // in any case.
    if (m_pManager) m_pManager->NeedUpdate();
}

CUiString CControlUI::GetVirtualWnd() const
{
    // The search climbs through the parents and yields an empty string when no name is set up to
    // the root.
    if (!m_sVirtualWnd.IsEmpty()) return m_sVirtualWnd;
    if (m_pParent) return m_pParent->GetVirtualWnd();
    return CUiString();
}

void CControlUI::SetVirtualWnd(const wchar_t* pstrValue)
{
    m_sVirtualWnd = pstrValue;
    if (m_pManager) m_pManager->UsedVirtualWnd(true);
}

} // namespace Veneer
