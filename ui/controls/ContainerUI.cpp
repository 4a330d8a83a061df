/*
 * Keeps an ordered list of child controls and carries placement, painting, searching, visibility
 * and manager changes from the parent down to them. A child is attached to the manager first and
 * then enters the list, whose order also decides what is painted on top and what a hit test finds
 * first. Layout stores the container's own rectangle and derives the inner one from it; floating
 * children are placed against the former, the others fill the latter. Removal takes a child out of
 * the list before destroying it, at once or through the manager's delayed clean-up. The scroll
 * commands are all built on a few virtual position methods that do nothing here, so a derived
 * class can bring them to life by overriding those.
 */
#include "ui/controls/ContainerUI.h"

#include "ui/base/AttributeValue.h"
#include "ui/base/UiGeometry.h"
#include "ui/core/PaintManagerUI.h"
#include "ui/render/RenderClip.h"

namespace Veneer {

using AttributeValue::Is;
using AttributeValue::ReadBool;
using AttributeValue::ReadInt;
using AttributeValue::ReadRect;

namespace {

// Sideways steps are fixed, while VerticalLineStep grows with the font.
constexpr int kHorizontalLineStep = 8;

// Relies on the mouse events being numbered consecutively between these two constants, both
// included.
bool IsMouseEvent(int type)
{
    return type >= EVENT_MOUSEMOVE && type <= EVENT_SCROLLWHEEL;
}

// Rectangles that only share an edge do not meet: 0..10 and 10..20 give false. An empty rectangle
// meets nothing, so a child without area is not painted.
bool Meets(const RECT& a, const RECT& b)
{
    RECT rcTemp;
    return ::IntersectRect(&rcTemp, &a, &b) != FALSE;
}

// Percentages come from skins: the product is formed in 64 bits so that
// large values cannot overflow.
LONG PercentOf(LONG delta, int percent)
{
    // The division drops the fraction towards zero: 25 percent of 50 gives 12, and of -50 gives
    // -12.
    return static_cast<LONG>(static_cast<long long>(delta) * percent / 100);
}

} // namespace

// By default the container owns its children and leaves their deletion to the manager's delayed
// clean-up.
CContainerUI::CContainerUI()
    : m_rcInset(),
      m_iChildPadding(0),
      m_bAutoDestroy(true),
      m_bDelayedDestroy(true),
      m_bMouseChildEnabled(true)
{}

// Children go at once: the manager may be on its way out too.
CContainerUI::~CContainerUI()
{
    m_bDelayedDestroy = false;
    // Inside a destructor this runs the version of this class, whatever a derived class overrides.
    // With auto destroy off the children are only dropped from the list and stay their owner's.
    RemoveAll();
}

const wchar_t* CContainerUI::GetClass() const
{
    return L"ContainerUI";
}

void* CContainerUI::GetInterface(const wchar_t* pstrName)
{
    // The interface is a second base class with its own address inside the object. The cast picks
    // that address before it becomes void*, so the caller must cast back to IContainerUI* and
    // nothing else.
    if (Is(pstrName, L"IContainer")) return static_cast<IContainerUI*>(this);
    if (Is(pstrName, L"Container")) return this;
    return CControlUI::GetInterface(pstrName);
}

CControlUI* CContainerUI::GetItemAt(int iIndex)
{
    // Any index outside the list answers null, which RemoveAt relies on.
    if (iIndex < 0 || iIndex >= m_items.GetSize()) return nullptr;
    return static_cast<CControlUI*>(m_items[iIndex]);
}

int CContainerUI::GetItemIndex(CControlUI* pControl)
{
    return m_items.Find(pControl);
}

// An index the list cannot take is refused before anything moves, so the
// child keeps its place instead of dropping out of the list unowned.
bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex)
{
    const int iFrom = m_items.Find(pControl);
    if (iFrom < 0) return false;
    // The current size is refused as well, because the list is one shorter once the child is out.
    // Moving the first of four children to index 2 leaves it third; index 3 makes it last.
    if (iIndex < 0 || iIndex >= m_items.GetSize()) return false;
    NeedUpdate();
    m_items.Remove(iFrom);
    return m_items.InsertAt(iIndex, pControl);
}

int CContainerUI::GetCount()
{
    return m_items.GetSize();
}

bool CContainerUI::Add(CControlUI* pControl)
{
    if (!pControl) return false;
    // Attaching comes first, so the child is not yet in the list while the manager initialises it.
    AttachChild(pControl);
    return m_items.Add(pControl);
}

// A refused index leaves the child untouched: it is not attached to this
// container and stays its caller's.
bool CContainerUI::AddAt(CControlUI* pControl, int iIndex)
{
    // An index equal to the size is accepted and appends.
    if (!pControl || iIndex < 0 || iIndex > m_items.GetSize()) return false;
    AttachChild(pControl);
    return m_items.InsertAt(iIndex, pControl);
}

void CContainerUI::AttachChild(CControlUI* pControl)
{
    // Without a manager this step is left out; SetManager passes one to the children when the
    // container gets it.
    if (m_pManager) m_pManager->InitControls(pControl, this);
    if (IsVisible()) {
        NeedUpdate();
    } else {
        // A hidden container hides the newcomer too and asks for no layout, since nothing visible
        // changes.
        pControl->SetInternVisible(false);
    }
}

// The child leaves the list before it is destroyed, so nothing that runs
// during its destruction finds it here.
bool CContainerUI::Remove(CControlUI* pControl)
{
    const int iIndex = m_items.Find(pControl);
    if (!pControl || iIndex < 0) return false;
    NeedUpdate();
    m_items.Remove(iIndex);
    // With auto destroy off the child survives, and deleting it becomes the caller's task.
    if (m_bAutoDestroy) DestroyChild(pControl);
    return true;
}

bool CContainerUI::RemoveAt(int iIndex)
{
    CControlUI* pControl = GetItemAt(iIndex);
    if (!pControl) return false;
    return Remove(pControl);
}

void CContainerUI::RemoveAll()
{
    if (m_bAutoDestroy) {
        // The children are destroyed from a copy, with the real list already empty, so code that
        // runs during their destruction sees a container without children.
        const CStdPtrArray items(m_items);
        m_items.Empty();
        for (int i = 0; i < items.GetSize(); ++i) DestroyChild(static_cast<CControlUI*>(items[i]));
    } else {
        m_items.Empty();
    }
    NeedUpdate();
}

void CContainerUI::DestroyChild(CControlUI* pControl)
{
    // A child handed to the manager still exists when this returns. Without a manager there is no
    // one to defer to, and it is deleted immediately.
    if (m_bDelayedDestroy && m_pManager) {
        m_pManager->AddDelayedCleanup(pControl);
    } else {
        delete pControl;
    }
}

RECT CContainerUI::GetInset() const
{
    return m_rcInset;
}

void CContainerUI::SetInset(RECT rcInset)
{
    // Stored unscaled; InnerRect applies the DPI scale at each use, so a change of scale needs no
    // new inset.
    m_rcInset = rcInset;
    NeedUpdate();
}

int CContainerUI::GetChildPadding() const
{
    return m_iChildPadding;
}

void CContainerUI::SetChildPadding(int iPadding)
{
    // The layout of this class does not read the gap; it only keeps the value for layouts that do.
    m_iChildPadding = iPadding;
    NeedUpdate();
}

bool CContainerUI::IsAutoDestroy() const
{
    return m_bAutoDestroy;
}

void CContainerUI::SetAutoDestroy(bool bAuto)
{
    m_bAutoDestroy = bAuto;
}

bool CContainerUI::IsDelayedDestroy() const
{
    return m_bDelayedDestroy;
}

void CContainerUI::SetDelayedDestroy(bool bDelayed)
{
    m_bDelayedDestroy = bDelayed;
}

bool CContainerUI::IsMouseChildEnabled() const
{
    return m_bMouseChildEnabled;
}

void CContainerUI::SetMouseChildEnabled(bool bEnable)
{
    // Takes effect in hit tests only; searches without FIND_HITTEST still reach the children.
    m_bMouseChildEnabled = bEnable;
}

RECT CContainerUI::InnerRect() const
{
    // An item of 10,10,110,60 with an inset of 5 on each side gives 15,15,105,55 at 100% scale. An
    // inset larger than the item gives a reversed rectangle, which the Windows rectangle tests
    // treat as empty.
    const RECT rcInset = GetDpiScale().Scale(m_rcInset);
    return RECT{m_rcItem.left + rcInset.left, m_rcItem.top + rcInset.top, m_rcItem.right - rcInset.right,
                m_rcItem.bottom - rcInset.bottom};
}

void CContainerUI::SetVisible(bool bVisible)
{
    // Compares the container's own flag, not whether it can be seen, so a change made under a
    // hidden ancestor is still recorded.
    if (m_bVisible == bVisible) return;
    CControlUI::SetVisible(bVisible);
    PassVisibilityOn();
}

void CContainerUI::SetInternVisible(bool bVisible)
{
    // Containers among the children repeat this for theirs, which carries a change down the whole
    // tree.
    CControlUI::SetInternVisible(bVisible);
    PassVisibilityOn();
}

// A child is shown only while every ancestor is; its own flag is kept.
void CContainerUI::PassVisibilityOn()
{
    // Read after the base has stored the change, so the children receive the new state.
    const bool bVisible = IsVisible();
    for (int i = 0; i < m_items.GetSize(); ++i) GetItemAt(i)->SetInternVisible(bVisible);
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    for (int i = 0; i < m_items.GetSize(); ++i) GetItemAt(i)->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

void CContainerUI::SetPos(RECT rc)
{
    // Has to come first, because InnerRect and SetFloatPos work from the stored item rectangle.
    CControlUI::SetPos(rc);
    if (m_items.IsEmpty()) return;
    const RECT rcInner = InnerRect();
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pControl = GetItemAt(i);
        // A hidden child keeps its previous rectangle.
        if (!pControl->IsVisible()) continue;
        if (pControl->IsFloat()) {
            SetFloatPos(i);
        } else {
            pControl->SetPos(rcInner);
        }
    }
}

// Negative offsets anchor the child to the right or bottom edge. A relative
// child moves and grows by its percentages of the change of this
// container's size since the previous placement.
void CContainerUI::SetFloatPos(int iIndex)
{
    CControlUI* pControl = GetItemAt(iIndex);
    if (!pControl || !pControl->IsVisible() || !pControl->IsFloat()) return;

    const CDpiScale& scale = GetDpiScale();
    const SIZE szXY = scale.Scale(pControl->GetFixedXY());
    const SIZE sz = scale.Scale(SIZE{pControl->GetFixedWidth(), pControl->GetFixedHeight()});
    RECT rc;
    // In a container spanning 0 to 200, a child 50 wide lies at 10..60 for an offset of 10 and at
    // 140..190 for -10. An offset of 0 counts as left or top.
    if (szXY.cx >= 0) {
        rc.left = m_rcItem.left + szXY.cx;
        rc.right = rc.left + sz.cx;
    } else {
        rc.right = m_rcItem.right + szXY.cx;
        rc.left = rc.right - sz.cx;
    }
    if (szXY.cy >= 0) {
        rc.top = m_rcItem.top + szXY.cy;
        rc.bottom = rc.top + sz.cy;
    } else {
        rc.bottom = m_rcItem.bottom + szXY.cy;
        rc.top = rc.bottom - sz.cy;
    }

    // The parent's size is remembered logical, so that a change of scale
    // alone moves and grows nothing.
    if (pControl->IsRelativePos()) {
        const SIZE szParent = {scale.Unscale(m_rcItem.right - m_rcItem.left),
                               scale.Unscale(m_rcItem.bottom - m_rcItem.top)};
        const TRelativePosUI tRelative = pControl->GetRelativePos();
        // A remembered width of 0 means there is no earlier size to compare with; the first
        // placement only records one.
        if (tRelative.szParent.cx != 0) {
            const LONG dx = szParent.cx - tRelative.szParent.cx;
            const LONG dy = szParent.cy - tRelative.szParent.cy;
            // If the logical width went from 400 to 500, a move of 50 percent shifts the left edge
            // by 50 logical pixels.
            rc.left += scale.Scale(PercentOf(dx, tRelative.nMoveXPercent));
            rc.top += scale.Scale(PercentOf(dy, tRelative.nMoveYPercent));
            // The right edge is rebuilt from the shifted left edge, otherwise a move would change
            // the width. With the same growth of 100, a zoom of 25 percent adds 25.
            rc.right = rc.left + sz.cx + scale.Scale(PercentOf(dx, tRelative.nZoomXPercent));
            rc.bottom = rc.top + sz.cy + scale.Scale(PercentOf(dy, tRelative.nZoomYPercent));
        }
        pControl->SetRelativeParentSize(szParent);
    }
    pControl->SetPos(rc);
}

// Without scroll bars there is nothing to place, show or range.
void CContainerUI::ProcessScrollBar(RECT, int, int)
{}

// Children are clipped to the inner rectangle; floating ones only to the
// item rectangle, so they may cover the inset margins.
void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    CRenderClip clip;
    CRenderClip::GenerateClip(hDC, rcTemp, clip);
    // The container paints itself first, so the children appear on top.
    CControlUI::DoPaint(hDC, rcPaint);
    if (m_items.IsEmpty()) return;

    const RECT rcInner = InnerRect();
    // A dirty area lying wholly in the inset margin touches no ordinary child, but a floating one
    // may still reach into it.
    if (!::IntersectRect(&rcTemp, &rcPaint, &rcInner)) {
        PaintFloatingChildren(hDC, rcPaint);
        return;
    }
    CRenderClip childClip;
    CRenderClip::GenerateClip(hDC, rcTemp, childClip);
    // Floating and ordinary children share one pass in list order, so floating alone does not
    // bring a child to the front.
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pControl = GetItemAt(i);
        if (!pControl->IsVisible() || !Meets(rcPaint, pControl->GetPos())) continue;
        if (pControl->IsFloat()) {
            if (!Meets(m_rcItem, pControl->GetPos())) continue;
            // Lifts the inner clip for this one child. The matching end call must follow before
            // the next child, or ordinary children would paint over the margins.
            CRenderClip::UseOldClipBegin(hDC, childClip);
            pControl->DoPaint(hDC, rcPaint);
            CRenderClip::UseOldClipEnd(hDC, childClip);
        } else if (Meets(rcInner, pControl->GetPos())) {
            pControl->DoPaint(hDC, rcPaint);
        }
    }
}

// Runs before any inner clip is set, so there is none to lift; the clip to the item rectangle is
// still in force.
void CContainerUI::PaintFloatingChildren(HDC hDC, const RECT& rcPaint)
{
    for (int i = 0; i < m_items.GetSize(); ++i) {
        CControlUI* pControl = GetItemAt(i);
        if (!pControl->IsVisible() || !pControl->IsFloat()) continue;
        if (!Meets(rcPaint, pControl->GetPos()) || !Meets(m_rcItem, pControl->GetPos())) continue;
        pControl->DoPaint(hDC, rcPaint);
    }
}

// Later children are painted over earlier ones, so FIND_TOP_FIRST searches
// them from the last. A non-floating child is hit only inside the inner
// rectangle.
CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags)
{
    // A container failing a filter ends the search for its whole subtree, whatever the state of
    // its children.
    if ((uFlags & FIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
    if ((uFlags & FIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
    const bool bHitTest = (uFlags & FIND_HITTEST) != 0;
    if (bHitTest) {
        // With FIND_HITTEST, pData must point to a POINT; without it, it is passed on unread.
        if (!::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData))) return nullptr;
        if (!m_bMouseChildEnabled) return CControlUI::FindControl(Proc, pData, uFlags);
    }
    if ((uFlags & FIND_ME_FIRST) != 0) {
        CControlUI* pResult = CControlUI::FindControl(Proc, pData, uFlags);
        if (pResult) return pResult;
    }

    const RECT rcInner = InnerRect();
    const int count = m_items.GetSize();
    const bool bTopFirst = (uFlags & FIND_TOP_FIRST) != 0;
    for (int n = 0; n < count; ++n) {
        // With three children the order is 2, 1, 0 for top first and 0, 1, 2 otherwise.
        CControlUI* pResult = GetItemAt(bTopFirst ? count - 1 - n : n)->FindControl(Proc, pData, uFlags);
        if (!pResult) continue;
        // A hit in the margin on an ordinary child is discarded and the loop goes on, so a
        // floating child further along can still be found.
        if (!bHitTest || pResult->IsFloat() || ::PtInRect(&rcInner, *static_cast<const POINT*>(pData))) {
            return pResult;
        }
    }
    // The container was already tried before its children and is not asked twice.
    if ((uFlags & FIND_ME_FIRST) != 0) return nullptr;
    return CControlUI::FindControl(Proc, pData, uFlags);
}

void CContainerUI::DoEvent(TEventUI& event)
{
    if (!IsMouseEnabled() && IsMouseEvent(event.type)) {
        if (m_pParent) {
            m_pParent->DoEvent(event);
        } else {
            CControlUI::DoEvent(event);
        }
        return;
    }
    switch (event.type) {
    case EVENT_SETFOCUS:
        // Focus changes end here: only the flag is updated and the base does not see the event.
        m_bFocused = true;
        return;
    case EVENT_KILLFOCUS:
        m_bFocused = false;
        return;
    default:
        CControlUI::DoEvent(event);
        return;
    }
}

void CContainerUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    if (!pstrName) return;
    if (Is(pstrName, L"inset")) {
        SetInset(ReadRect(pstrValue));
    } else if (Is(pstrName, L"mousechild")) {
        SetMouseChildEnabled(ReadBool(pstrValue));
    } else if (Is(pstrName, L"vscrollbar")) {
        // One call sets both bars, so the other direction is passed on as it currently stands.
        EnableScrollBar(ReadBool(pstrValue), GetHorizontalScrollBar() != nullptr);
    } else if (Is(pstrName, L"vscrollbarstyle")) {
        // Naming a style is taken as a request for the bar; the value itself is not read.
        EnableScrollBar(true, GetHorizontalScrollBar() != nullptr);
    } else if (Is(pstrName, L"hscrollbar")) {
        EnableScrollBar(GetVerticalScrollBar() != nullptr, ReadBool(pstrValue));
    } else if (Is(pstrName, L"hscrollbarstyle")) {
        EnableScrollBar(GetVerticalScrollBar() != nullptr, true);
    } else if (Is(pstrName, L"childpadding")) {
        SetChildPadding(ReadInt(pstrValue));
    } else {
        CControlUI::SetAttribute(pstrName, pstrValue);
    }
}

int CContainerUI::FindSelectable(int iIndex, bool bForward)
{
    const int count = m_items.GetSize();
    if (count == 0) return -1;
    // An index outside the list is moved to the nearest end instead of being refused.
    if (iIndex < 0) iIndex = 0;
    if (iIndex >= count) iIndex = count - 1;
    const int step = bForward ? 1 : -1;
    for (int i = iIndex; i >= 0 && i < count; i += step) {
        CControlUI* pControl = GetItemAt(i);
        if (pControl->GetInterface(L"ListItem") && pControl->IsVisible() && pControl->IsEnabled()) return i;
    }
    // A backward search that finds nothing starts again forwards from 0. If only item 3 qualifies,
    // starting backwards at 2 tries 2, 1, 0 and then finds 3. The forward search does not turn
    // round, so this ends.
    return bForward ? -1 : FindSelectable(0, true);
}

SIZE CContainerUI::GetScrollPos() const
{
    return SIZE{0, 0};
}

SIZE CContainerUI::GetScrollRange() const
{
    return SIZE{0, 0};
}

// Without scroll bars no position changes, so the children stay put.
void CContainerUI::SetScrollPos(SIZE)
{}

int CContainerUI::VerticalLineStep()
{
    constexpr int kLineStep = 8;
    if (!m_pManager) return kLineStep;
    // One text line plus 8 pixels: a font height of 16 gives a step of 24. Without a manager there
    // is no font to ask and the step is just 8.
    return static_cast<int>(m_pManager->GetDefaultFontInfo()->metrics.tmHeight) + kLineStep;
}

// Reads and writes through the virtual methods and checks no limits, so an override of
// SetScrollPos has to keep the position in range.
void CContainerUI::ScrollBy(int cx, int cy)
{
    SIZE sz = GetScrollPos();
    sz.cx += cx;
    sz.cy += cy;
    SetScrollPos(sz);
}

void CContainerUI::LineUp()
{
    ScrollBy(0, -VerticalLineStep());
}

void CContainerUI::LineDown()
{
    ScrollBy(0, VerticalLineStep());
}

void CContainerUI::PageUp()
{
    // A page is exactly the inner height, with no overlap: 300 pixels of inner height move the
    // position by -300.
    ScrollBy(0, -CUiRect(InnerRect()).GetHeight());
}

void CContainerUI::PageDown()
{
    ScrollBy(0, CUiRect(InnerRect()).GetHeight());
}

// Only the vertical part changes; the horizontal position is kept.
void CContainerUI::HomeUp()
{
    SIZE sz = GetScrollPos();
    sz.cy = 0;
    SetScrollPos(sz);
}

void CContainerUI::EndDown()
{
    SIZE sz = GetScrollPos();
    // The end is whatever GetScrollRange reports, so an override must return the largest position,
    // not the size of the content.
    sz.cy = GetScrollRange().cy;
    SetScrollPos(sz);
}

void CContainerUI::LineLeft()
{
    ScrollBy(-kHorizontalLineStep, 0);
}

void CContainerUI::LineRight()
{
    ScrollBy(kHorizontalLineStep, 0);
}

void CContainerUI::PageLeft()
{
    ScrollBy(-CUiRect(InnerRect()).GetWidth(), 0);
}

void CContainerUI::PageRight()
{
    ScrollBy(CUiRect(InnerRect()).GetWidth(), 0);
}

// The horizontal twin of HomeUp: the vertical position is kept.
void CContainerUI::HomeLeft()
{
    SIZE sz = GetScrollPos();
    sz.cx = 0;
    SetScrollPos(sz);
}

void CContainerUI::EndRight()
{
    SIZE sz = GetScrollPos();
    sz.cx = GetScrollRange().cx;
    SetScrollPos(sz);
}

// No scroll bar control exists: a request only asks for a new layout.
void CContainerUI::EnableScrollBar(bool, bool)
{
    NeedUpdate();
}

CScrollBarUI* CContainerUI::GetVerticalScrollBar() const
{
    return nullptr;
}

CScrollBarUI* CContainerUI::GetHorizontalScrollBar() const
{
    return nullptr;
}

// Each call searches anew, so callers making several changes to one child may prefer to keep the
// pointer.
CControlUI* CContainerUI::FindSubControl(const wchar_t* pstrSubControlName)
{
    if (!m_pManager) return nullptr;
    return m_pManager->FindSubControlByName(this, pstrSubControlName);
}

CUiString CContainerUI::GetSubControlText(const wchar_t* pstrSubControlName)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    // An empty result does not tell a missing child from one with no text; call FindSubControl
    // when the difference matters.
    return pControl ? pControl->GetText() : CUiString();
}

bool CContainerUI::SetSubControlText(const wchar_t* pstrSubControlName, const wchar_t* pstrText)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    if (!pControl) return false;
    pControl->SetText(pstrText);
    return true;
}

CUiString CContainerUI::GetSubControlUserData(const wchar_t* pstrSubControlName)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    return pControl ? pControl->GetUserData() : CUiString();
}

bool CContainerUI::SetSubControlUserData(const wchar_t* pstrSubControlName, const wchar_t* pstrText)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    if (!pControl) return false;
    pControl->SetUserData(pstrText);
    return true;
}

int CContainerUI::GetSubControlFixedHeight(const wchar_t* pstrSubControlName)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    // -1 marks a missing child, so it can be told apart from a fixed height of 0.
    return pControl ? pControl->GetFixedHeight() : -1;
}

bool CContainerUI::SetSubControlFixedHeight(const wchar_t* pstrSubControlName, int cy)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    if (!pControl) return false;
    pControl->SetFixedHeight(cy);
    return true;
}

int CContainerUI::GetSubControlFixedWdith(const wchar_t* pstrSubControlName)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    return pControl ? pControl->GetFixedWidth() : -1;
}

bool CContainerUI::SetSubControlFixedWdith(const wchar_t* pstrSubControlName, int cx)
{
    CControlUI* pControl = FindSubControl(pstrSubControlName);
    if (!pControl) return false;
    // True only says that the child was found and the width passed on.
    pControl->SetFixedWidth(cx);
    return true;
}

} // namespace Veneer
