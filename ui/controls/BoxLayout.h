#pragma once
// What the vertical and the horizontal box layout share: the space sharing
// between their children and the drag of their separator band, written once
// in terms of a direction. "Along" is the direction the children are stacked
// in, "across" the other one.
#include "ui/controls/ContainerUI.h"

#include <functional>

namespace Veneer {

class CBoxAxis
{
public:
    static CBoxAxis Horizontal() { return CBoxAxis(true); }
    static CBoxAxis Vertical() { return CBoxAxis(false); }

    bool IsHorizontal() const { return m_bHorizontal; }

    LONG Along(const SIZE& sz) const { return m_bHorizontal ? sz.cx : sz.cy; }
    LONG& Along(SIZE& sz) const { return m_bHorizontal ? sz.cx : sz.cy; }
    LONG Across(const SIZE& sz) const { return m_bHorizontal ? sz.cy : sz.cx; }
    LONG Along(const POINT& pt) const { return m_bHorizontal ? pt.x : pt.y; }

    // The first and the last edge of a rectangle (or the padding before and
    // after a control) along and across the axis.
    LONG Begin(const RECT& rc) const { return m_bHorizontal ? rc.left : rc.top; }
    LONG& Begin(RECT& rc) const { return m_bHorizontal ? rc.left : rc.top; }
    LONG End(const RECT& rc) const { return m_bHorizontal ? rc.right : rc.bottom; }
    LONG& End(RECT& rc) const { return m_bHorizontal ? rc.right : rc.bottom; }
    LONG AcrossBegin(const RECT& rc) const { return m_bHorizontal ? rc.top : rc.left; }
    LONG AcrossEnd(const RECT& rc) const { return m_bHorizontal ? rc.bottom : rc.right; }
    LONG Length(const RECT& rc) const { return End(rc) - Begin(rc); }
    RECT MakeRect(LONG begin, LONG end, LONG acrossBegin, LONG acrossEnd) const;

    LONG FixedAcross(const CControlUI& control) const;

private:
    explicit CBoxAxis(bool bHorizontal)
        : m_bHorizontal(bHorizontal)
    {}

    bool m_bHorizontal;
};

// Places the layout's children one after another within rcInner and answers
// the length that the children in the flow need. Floating children are
// handed to placeFloat with their index.
LONG StackBoxChildren(CContainerUI& layout, const RECT& rcInner, int iChildPadding, const CBoxAxis& axis,
                      const std::function<void(int)>& placeFloat);

// The separator band at rc: along the last edge for a positive size, along
// the first edge for a negative one.
RECT BoxThumbRect(const CBoxAxis& axis, int iSepSize, const RECT& rc);

// The layout's own fields that a separator drag works on, lent for one call.
struct TBoxSeparatorFields
{
    int iSepSize;
    UINT& uButtonState;
    POINT& ptLastMouse;
    RECT& rcNewPos;
    bool& bImmMode;
    RECT& rcItem;
    SIZE& cxyFixed;
};

// The band along one edge of a box layout that the user drags to resize it.
class CBoxSeparator
{
public:
    CBoxSeparator(CControlUI& layout, const CBoxAxis& axis, const TBoxSeparatorFields& fields);

    void SetImmMode(bool bImmediately);
    void DoPostPaint(HDC hDC) const;
    // True when the event belonged to the separator.
    bool HandleEvent(const TEventUI& event);

private:
    bool IsCaptured() const;
    RECT ThumbRect(bool bUseNew) const;
    bool InThumb(POINT pt) const;
    void DragTo(POINT pt);
    bool LimitLength(RECT& rc) const;
    void SetMovingEdge(RECT& rc, LONG length) const;

    CControlUI& m_layout;
    CBoxAxis m_axis;
    TBoxSeparatorFields m_fields;
};

} // namespace Veneer
