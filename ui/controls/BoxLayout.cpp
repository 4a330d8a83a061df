/*
 * Stacks the children of a box layout along one axis and lets the user resize the layout by
 * dragging a band on its edge. CBoxAxis maps "along" and "across" to x and y, so both directions
 * run through the same code. Stacking takes two passes: EstimateBox adds up what the children need
 * before one is moved, then CBoxStacker places them in order with a running position.
 * CBoxSeparator handles a drag from button down to button up and keeps its state in fields
 * borrowed from the layout. Limits, padding and separator sizes are stored in logical units and
 * scaled to device pixels where they are used.
 */
#include "ui/controls/BoxLayout.h"

#include "ui/core/PaintManagerUI.h"
#include "ui/render/RenderEngine.h"

#include <algorithm>

namespace Veneer {

namespace {

// A control's limits and padding are logical; the box works in device pixels.
SIZE MinSizeOf(const CControlUI& control)
{
    return control.GetDpiScale().Scale(SIZE{control.GetMinWidth(), control.GetMinHeight()});
}

SIZE MaxSizeOf(const CControlUI& control)
{
    return control.GetDpiScale().Scale(SIZE{control.GetMaxWidth(), control.GetMaxHeight()});
}

RECT PaddingOf(const CControlUI& control)
{
    return control.GetDpiScale().Scale(control.GetPadding());
}

// The minimum first, so that the maximum wins when the two conflict.
LONG Clamp(LONG length, LONG minimum, LONG maximum)
{
    // With a minimum of 100 and a maximum of 80, a length of 50 is raised to 100 and then cut to
    // 80.
    length = std::max<LONG>(length, minimum);
    return std::min<LONG>(length, maximum);
}

LONG ClampAlong(const CBoxAxis& axis, const CControlUI& control, LONG length)
{
    return Clamp(length, axis.Along(MinSizeOf(control)), axis.Along(MaxSizeOf(control)));
}

LONG ClampAcross(const CBoxAxis& axis, const CControlUI& control, LONG length)
{
    return Clamp(length, axis.Across(MinSizeOf(control)), axis.Across(MaxSizeOf(control)));
}

// StackBoxChildren has to skip the same children as this test, because the shares and gaps are
// computed from the number counted here.
bool InFlow(const CControlUI* pControl)
{
    return pControl->IsVisible() && !pControl->IsFloat();
}

// What the first pass learns: how many children take part, how many of
// them share the length that is left, and the length the others need.
struct TBoxEstimate
{
    int estimated = 0;
    int adjustables = 0;
    LONG fixedTotal = 0;
};

// Every child is measured against the full available size, not against what its predecessors
// leave. For children of 50 and 0 with a gap of 10 and no padding, fixedTotal is 60 and
// adjustables is 1.
TBoxEstimate EstimateBox(CContainerUI& layout, SIZE szAvailable, int iChildPadding, const CBoxAxis& axis)
{
    TBoxEstimate est;
    for (int i = 0; i < layout.GetCount(); ++i) {
        CControlUI* pControl = layout.GetItemAt(i);
        if (!InFlow(pControl)) continue;
        LONG length = axis.Along(pControl->EstimateSize(szAvailable));
        // A length of 0 marks a child that shares the free space. It is not clamped yet, since its
        // share is unknown until all children are counted, but its padding goes into the total
        // below.
        if (length == 0) {
            ++est.adjustables;
        } else {
            length = ClampAlong(axis, *pControl, length);
        }
        const RECT rcPadding = PaddingOf(*pControl);
        est.fixedTotal += length + axis.Begin(rcPadding) + axis.End(rcPadding);
        ++est.estimated;
    }
    // Gaps lie only between children, so n children have n - 1; the test keeps an empty box from
    // getting a negative total.
    if (est.estimated > 0) est.fixedTotal += (est.estimated - 1) * iChildPadding;
    return est;
}

// The second pass. Children of length 0 share what the fixed ones leave;
// the last of them also takes what rounding and clamping leave over. A
// child without a fixed breadth takes the whole inner breadth.
class CBoxStacker
{
public:
    // The initialisers build on one another: the estimate needs the axis and the available size,
    // and Share() reads all three.
    CBoxStacker(CContainerUI& layout, const RECT& rcInner, int iChildPadding, const CBoxAxis& axis)
        : m_axis(axis),
          m_rcInner(rcInner),
          m_szAvailable{rcInner.right - rcInner.left, rcInner.bottom - rcInner.top},
          m_szRemaining(m_szAvailable),
          m_iChildPadding(iChildPadding),
          m_estimate(EstimateBox(layout, m_szAvailable, iChildPadding, axis)),
          m_share(Share()),
          m_pos(axis.Begin(rcInner)),
          m_fixedLeft(m_estimate.fixedTotal)
    {}

    void Place(CControlUI& control)
    {
        const RECT rcPadding = PaddingOf(control);
        // The leading padding comes off before the child is measured, so that its estimate sees
        // only the space really left to it.
        m_axis.Along(m_szRemaining) -= m_axis.Begin(rcPadding);
        const LONG length = LengthOf(control, rcPadding);
        const LONG breadth = BreadthOf(control, rcPadding);

        const LONG begin = m_pos + m_axis.Begin(rcPadding);
        const LONG end = begin + length + m_axis.End(rcPadding);
        const LONG acrossBegin = m_axis.AcrossBegin(m_rcInner) + m_axis.AcrossBegin(rcPadding);
        control.SetPos(m_axis.MakeRect(begin, end, acrossBegin, acrossBegin + breadth));

        const LONG taken = length + m_axis.Begin(rcPadding) + m_axis.End(rcPadding);
        m_pos += taken + m_iChildPadding;
        // Counts the child and its padding but no gap, unlike m_pos. Two children taking 50 each
        // with a gap of 10 give 100 here, and Needed() makes it 110.
        m_needed += taken;
        m_axis.Along(m_szRemaining) -= length + m_iChildPadding + m_axis.End(rcPadding);
    }

    LONG Needed() const
    {
        // Without children in the flow the formula below would subtract one gap.
        if (m_estimate.estimated == 0) return m_needed;
        return m_needed + (m_estimate.estimated - 1) * m_iChildPadding;
    }

private:
    LONG Share() const
    {
        if (m_estimate.adjustables == 0) return 0;
        // With 300 available, a total of 100 and three sharing children, each gets 200 / 3 = 66.
        // If the fixed part alone is longer than the box, the share is 0 instead of negative.
        return std::max<LONG>(0, (m_axis.Along(m_szAvailable) - m_estimate.fixedTotal) / m_estimate.adjustables);
    }

    LONG LengthOf(CControlUI& control, const RECT& rcPadding)
    {
        // A child must answer 0 here exactly if it did in the first pass, because m_share was
        // divided by that count.
        LONG length = m_axis.Along(control.EstimateSize(m_szRemaining));
        if (length != 0) {
            length = ClampAlong(m_axis, control, length);
            m_fixedLeft -= length;
            return length;
        }
        ++m_adjustablesSeen;
        length = m_share;
        if (m_adjustablesSeen == m_estimate.adjustables) {
            length = std::max<LONG>(0, m_axis.Along(m_szRemaining) - m_axis.End(rcPadding) - m_fixedLeft);
        }
        // The limits apply to a share as well, so a child can end up longer or shorter than the
        // share it was given.
        return ClampAlong(m_axis, control, length);
    }

    LONG BreadthOf(const CControlUI& control, const RECT& rcPadding) const
    {
        LONG breadth = m_axis.FixedAcross(control);
        if (breadth == 0) {
            // In a box 200 across, paddings of 10 and 20 leave a breadth of 170.
            breadth = m_axis.Across(m_szAvailable) - m_axis.AcrossBegin(rcPadding) - m_axis.AcrossEnd(rcPadding);
        }
        // Paddings wider than the box would give a negative breadth; it becomes 0 first, and the
        // child's minimum can still raise it.
        return ClampAcross(m_axis, control, std::max<LONG>(0, breadth));
    }

    // Members are initialised in the order of these declarations, not in that of the constructor's
    // list. m_axis, m_szAvailable and m_estimate must therefore stay ahead of m_share, and
    // m_szAvailable ahead of m_szRemaining.
    const CBoxAxis m_axis;
    const RECT m_rcInner;
    const SIZE m_szAvailable;
    SIZE m_szRemaining;
    const int m_iChildPadding;
    const TBoxEstimate m_estimate;
    const LONG m_share;
    LONG m_pos;
    LONG m_fixedLeft;
    int m_adjustablesSeen = 0;
    LONG m_needed = 0;
};

} // namespace

// On the vertical axis, (10, 40, 0, 100) becomes left 0, top 10, right 100, bottom 40.
RECT CBoxAxis::MakeRect(LONG begin, LONG end, LONG acrossBegin, LONG acrossEnd) const
{
    if (m_bHorizontal) return RECT{begin, acrossBegin, end, acrossEnd};
    return RECT{acrossBegin, begin, acrossEnd, end};
}

LONG CBoxAxis::FixedAcross(const CControlUI& control) const
{
    return control.GetDpiScale().Scale(m_bHorizontal ? control.GetFixedHeight() : control.GetFixedWidth());
}

LONG StackBoxChildren(CContainerUI& layout, const RECT& rcInner, int iChildPadding, const CBoxAxis& axis,
                      const std::function<void(int)>& placeFloat)
{
    // Built before the loop, so the shares are settled before the first child moves. The gap is
    // scaled by the layout's own DPI, whereas a child's limits and padding use the child's.
    CBoxStacker stacker(layout, rcInner, layout.GetDpiScale().Scale(iChildPadding), axis);
    for (int i = 0; i < layout.GetCount(); ++i) {
        CControlUI* pControl = layout.GetItemAt(i);
        if (!pControl->IsVisible()) continue;
        if (pControl->IsFloat()) {
            // A floating child takes no space in the stack: neither the running position nor the
            // needed length changes.
            placeFloat(i);
            continue;
        }
        stacker.Place(*pControl);
    }
    return stacker.Needed();
}

// Only the vertical band is kept inside the rectangle: a horizontal band
// wider than the layout reaches past its other edge.
RECT BoxThumbRect(const CBoxAxis& axis, int iSepSize, const RECT& rc)
{
    LONG begin = axis.Begin(rc);
    LONG end = axis.End(rc);
    // For an item from 100 to 300, a size of 5 gives the band 295 to 300 and a size of -5 gives
    // 100 to 105. A size of 0 gives an empty band, which PtInRect never hits, so no drag can
    // start.
    if (iSepSize >= 0) {
        begin = end - iSepSize;
    } else {
        end = begin - iSepSize;
    }
    if (!axis.IsHorizontal()) {
        begin = std::max<LONG>(begin, axis.Begin(rc));
        end = std::min<LONG>(end, axis.End(rc));
    }
    return axis.MakeRect(begin, end, axis.AcrossBegin(rc), axis.AcrossEnd(rc));
}

// The fields are references into the layout, except for the separator size. A drag therefore
// outlives this object, and a separator built for a later event can carry it on.
CBoxSeparator::CBoxSeparator(CControlUI& layout, const CBoxAxis& axis, const TBoxSeparatorFields& fields)
    : m_layout(layout),
      m_axis(axis),
      m_fields(fields)
{}

void CBoxSeparator::SetImmMode(bool bImmediately)
{
    if (m_fields.bImmMode == bImmediately) return;
    CPaintManagerUI* pManager = m_layout.GetManager();
    // Has to run while the old mode is still stored. After the switch, the button release would
    // take the drag for an immediate one and leave the post-paint registration in place.
    if (IsCaptured() && !m_fields.bImmMode && pManager) pManager->RemovePostPaint(&m_layout);
    m_fields.bImmMode = bImmediately;
}

// The bar that shows where the edge will be until the button is released.
void CBoxSeparator::DoPostPaint(HDC hDC) const
{
    if (!IsCaptured() || m_fields.bImmMode) return;
    CRenderEngine::DrawColor(hDC, ThumbRect(true), 0xAA000000);
}

bool CBoxSeparator::HandleEvent(const TEventUI& event)
{
    CPaintManagerUI* pManager = m_layout.GetManager();
    switch (event.type) {
    case EVENT_BUTTONDOWN:
        if (!m_layout.IsEnabled() || !InThumb(event.mousePos)) return false;
        m_fields.uButtonState |= STATE_CAPTURED;
        m_fields.ptLastMouse = event.mousePos;
        // Starts the drag from the current rectangle. A click without movement then changes
        // nothing on release, where rcNewPos is copied back to rcItem.
        m_fields.rcNewPos = m_fields.rcItem;
        if (!m_fields.bImmMode && pManager) pManager->AddPostPaint(&m_layout);
        return true;
    case EVENT_BUTTONUP:
        // Only the capture is tested, not whether the layout is enabled, so a drag also ends
        // properly if the layout was disabled meanwhile.
        if (!IsCaptured()) return false;
        m_fields.uButtonState &= ~STATE_CAPTURED;
        m_fields.rcItem = m_fields.rcNewPos;
        if (!m_fields.bImmMode && pManager) pManager->RemovePostPaint(&m_layout);
        m_layout.NeedParentUpdate();
        return true;
    case EVENT_MOUSEMOVE:
        if (!IsCaptured()) return false;
        DragTo(event.mousePos);
        return true;
    case EVENT_SETCURSOR:
        if (!m_layout.IsEnabled() || !InThumb(event.mousePos)) return false;
        ::SetCursor(::LoadCursorW(nullptr, m_axis.IsHorizontal() ? IDC_SIZEWE : IDC_SIZENS));
        return true;
    default:
        return false;
    }
}

bool CBoxSeparator::IsCaptured() const
{
    return (m_fields.uButtonState & STATE_CAPTURED) != 0;
}

RECT CBoxSeparator::ThumbRect(bool bUseNew) const
{
    // rcNewPos means something only during a drag; without capture the band comes from the item
    // rectangle even if the new one is asked for.
    return BoxThumbRect(m_axis, m_layout.GetDpiScale().Scale(m_fields.iSepSize),
                        bUseNew && IsCaptured() ? m_fields.rcNewPos : m_fields.rcItem);
}

bool CBoxSeparator::InThumb(POINT pt) const
{
    const RECT rcThumb = ThumbRect(false);
    return ::PtInRect(&rcThumb, pt) != FALSE;
}

// The moving edge follows the mouse only while the mouse is on the side it
// moves to, so that an edge stopped by a limit waits for the mouse to come
// back before it moves again.
void CBoxSeparator::DragTo(POINT pt)
{
    const LONG mouse = m_axis.Along(pt);
    const LONG d = mouse - m_axis.Along(m_fields.ptLastMouse);
    // Stored even when the move is refused below, so d is the step since the last event and not
    // the distance from the point where the drag began.
    m_fields.ptLastMouse = pt;
    const RECT& rcNew = m_fields.rcNewPos;
    const int iSep = m_layout.GetDpiScale().Scale(m_fields.iSepSize);
    RECT rc = rcNew;
    if (iSep >= 0) {
        // With the edge at 200 and a band of 5, a move to the right is ignored while the mouse is
        // below 195, and a move to the left while it is beyond 200.
        if ((d > 0 && mouse < m_axis.End(rcNew) - iSep) || (d < 0 && mouse > m_axis.End(rcNew))) return;
        m_axis.End(rc) += d;
    } else {
        if ((d > 0 && mouse < m_axis.Begin(rcNew)) || (d < 0 && mouse > m_axis.Begin(rcNew) - iSep)) return;
        m_axis.Begin(rc) += d;
    }
    // From here on rc lies within the limits, unless the move was refused and the old rectangle
    // stays.
    if (!LimitLength(rc)) return;

    // Taken before rcNewPos changes, because this is where the bar was last drawn; the union below
    // has to cover the old and the new place.
    RECT rcInvalidate = ThumbRect(true);
    m_fields.rcNewPos = rc;
    // The fixed size is kept in logical units: at 150 % scaling, a length of 300 pixels is stored
    // as 200. This is how the new length outlasts the drag and reaches the next layout.
    m_axis.Along(m_fields.cxyFixed) = m_layout.GetDpiScale().Unscale(m_axis.Length(rc));
    if (m_fields.bImmMode) {
        m_fields.rcItem = m_fields.rcNewPos;
        m_layout.NeedParentUpdate();
        return;
    }
    const RECT rcNewThumb = ThumbRect(true);
    const RECT rcItemThumb = ThumbRect(false);
    ::UnionRect(&rcInvalidate, &rcInvalidate, &rcNewThumb);
    ::UnionRect(&rcInvalidate, &rcInvalidate, &rcItemThumb);
    CPaintManagerUI* pManager = m_layout.GetManager();
    if (pManager) pManager->Invalidate(rcInvalidate);
}

// False when the drag is already at the limit it would cross.
bool CBoxSeparator::LimitLength(RECT& rc) const
{
    const LONG current = m_axis.Length(m_fields.rcNewPos);
    const LONG minimum = m_axis.Along(MinSizeOf(m_layout));
    const LONG maximum = m_axis.Along(MaxSizeOf(m_layout));
    // With a minimum of 50, a drag from 60 to 40 stops at 50 and still counts as a move. The next
    // step below 50 finds the current length at the limit and is refused.
    if (m_axis.Length(rc) <= minimum) {
        if (current <= minimum) return false;
        SetMovingEdge(rc, minimum);
    }
    if (m_axis.Length(rc) >= maximum) {
        if (current >= maximum) return false;
        SetMovingEdge(rc, maximum);
    }
    return true;
}

// The sign of the separator size picks the edge, as in DragTo, so the edge opposite the band stays
// where it is.
void CBoxSeparator::SetMovingEdge(RECT& rc, LONG length) const
{
    if (m_fields.iSepSize >= 0) {
        m_axis.End(rc) = m_axis.Begin(rc) + length;
    } else {
        m_axis.Begin(rc) = m_axis.End(rc) - length;
    }
}

} // namespace Veneer
