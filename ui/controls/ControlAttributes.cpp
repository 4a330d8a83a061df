// The attribute vocabulary common to every control, and the attribute lists
// that skins give as defaults for a class.
#include "ui/controls/ControlUI.h"

#include "ui/base/AttributeValue.h"

#include <cwchar>

namespace Veneer {

using namespace AttributeValue;

// A negative left or top anchors a floating control to the parent's right
// or bottom edge: the offset is then taken from the right or bottom value.
void CControlUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    // A name that matches no branch below falls off the end of the chain and changes nothing.
    if (!pstrName || !pstrValue) return;
    if (Is(pstrName, L"pos")) {
        const RECT rc = ReadRect(pstrValue);
        // A rectangle of -110,-60,-10,-20 has a negative left and top, so the offset becomes
        // -10,-20 and the size 100 by 40. SetPos later reads the sign of the offset to choose the
        // edge it measures from.
        SetFixedXY(SIZE{rc.left >= 0 ? rc.left : rc.right, rc.top >= 0 ? rc.top : rc.bottom});
        // A right smaller than the left gives a negative width, which SetFixedWidth ignores, so
        // the earlier width stays. The height behaves the same way.
        SetFixedWidth(rc.right - rc.left);
        SetFixedHeight(rc.bottom - rc.top);
    } else if (Is(pstrName, L"relativepos")) {
        // The four numbers are not a rectangle here: the first two are the move percentages, the
        // last two the zoom percentages.
        const RECT rc = ReadRect(pstrValue);
        SetRelativePos(SIZE{rc.left, rc.top}, SIZE{rc.right, rc.bottom});
    } else if (Is(pstrName, L"padding")) {
        SetPadding(ReadRect(pstrValue));
    } else if (Is(pstrName, L"bkcolor") || Is(pstrName, L"bkcolor1")) {
        SetBkColor(ReadBackColor(pstrValue));
    } else if (Is(pstrName, L"bkcolor2")) {
        SetBkColor2(ReadBackColor(pstrValue));
    } else if (Is(pstrName, L"bkcolor3")) {
        SetBkColor3(ReadBackColor(pstrValue));
    } else if (Is(pstrName, L"bordercolor")) {
        SetBorderColor(ReadColor(pstrValue));
    } else if (Is(pstrName, L"focusbordercolor")) {
        SetFocusBorderColor(ReadColor(pstrValue));
    } else if (Is(pstrName, L"colorhsl")) {
        SetColorHSL(ReadBool(pstrValue));
    } else if (Is(pstrName, L"bordersize")) {
        // A comma selects the per-side form, which leaves the uniform width as it was.
        if (std::wcschr(pstrValue, L',')) {
            SetBorderSize(ReadRect(pstrValue));
        } else {
            SetBorderSize(ReadInt(pstrValue));
            // Side widths take precedence over the uniform one in PaintBorder, so old ones must be
            // cleared or the new uniform width would not show.
            SetBorderSize(RECT{0, 0, 0, 0});
        }
    } else if (Is(pstrName, L"leftbordersize")) {
        // Order matters for the four side attributes: a later single-number bordersize sets them
        // all back to 0.
        SetLeftBorderSize(ReadInt(pstrValue));
    } else if (Is(pstrName, L"topbordersize")) {
        SetTopBorderSize(ReadInt(pstrValue));
    } else if (Is(pstrName, L"rightbordersize")) {
        SetRightBorderSize(ReadInt(pstrValue));
    } else if (Is(pstrName, L"bottombordersize")) {
        SetBottomBorderSize(ReadInt(pstrValue));
    } else if (Is(pstrName, L"borderstyle")) {
        SetBorderStyle(ReadInt(pstrValue));
    } else if (Is(pstrName, L"borderround")) {
        SetBorderRound(ReadSize(pstrValue));
    } else if (Is(pstrName, L"bkimage")) {
        SetBkImage(pstrValue);
    } else if (Is(pstrName, L"width")) {
        SetFixedWidth(ReadInt(pstrValue));
    } else if (Is(pstrName, L"height")) {
        SetFixedHeight(ReadInt(pstrValue));
    } else if (Is(pstrName, L"minwidth")) {
        SetMinWidth(ReadInt(pstrValue));
    } else if (Is(pstrName, L"minheight")) {
        SetMinHeight(ReadInt(pstrValue));
    } else if (Is(pstrName, L"maxwidth")) {
        SetMaxWidth(ReadInt(pstrValue));
    } else if (Is(pstrName, L"maxheight")) {
        SetMaxHeight(ReadInt(pstrValue));
    } else if (Is(pstrName, L"name")) {
        SetName(pstrValue);
    } else if (Is(pstrName, L"text")) {
        SetText(pstrValue);
    } else if (Is(pstrName, L"tooltip")) {
        SetToolTip(pstrValue);
    } else if (Is(pstrName, L"userdata")) {
        SetUserData(pstrValue);
    } else if (Is(pstrName, L"enabled")) {
        SetEnabled(ReadBool(pstrValue));
    } else if (Is(pstrName, L"mouse")) {
        SetMouseEnabled(ReadBool(pstrValue));
    } else if (Is(pstrName, L"keyboard")) {
        SetKeyboardEnabled(ReadBool(pstrValue));
    } else if (Is(pstrName, L"visible")) {
        SetVisible(ReadBool(pstrValue));
    } else if (Is(pstrName, L"float")) {
        SetFloat(ReadBool(pstrValue));
    } else if (Is(pstrName, L"shortcut")) {
        // Only the first character counts; an empty value gives the terminator, which is also the
        // value a new control starts with.
        SetShortcut(pstrValue[0]);
    } else if (Is(pstrName, L"menu")) {
        SetContextMenuUsed(ReadBool(pstrValue));
    } else if (Is(pstrName, L"virtualwnd")) {
        SetVirtualWnd(pstrValue);
    }
}

// The form is strict: the first pair that breaks it ends the list, and the
// pairs before it stay applied.
CControlUI* CControlUI::ApplyAttributeList(const wchar_t* pstrList)
{
    if (!pstrList) return this;
    const wchar_t* p = pstrList;
    while (*p != L'\0') {
        const wchar_t* pName = p;
        while (*p != L'\0' && *p != L'=') ++p;
        if (*p != L'=') break;
        // SetAttribute expects terminated strings, so the name and the value are each cut out of
        // the list by length.
        const CUiString sName(pName, static_cast<int>(p - pName));
        ++p;
        // The quote must follow the equals sign directly. An empty value written as two quotes is
        // valid and is applied.
        if (*p != L'"') break;
        const wchar_t* pValue = ++p;
        while (*p != L'\0' && *p != L'"') ++p;
        if (*p != L'"') break;
        const CUiString sValue(pValue, static_cast<int>(p - pValue));
        ++p;
        // Pairs take effect from left to right, so a repeated name ends with its last value. The
        // call is virtual, so a derived class sees each pair first.
        SetAttribute(sName, sValue);
        // The separator is checked after the pair was applied: width="10"x sets the width and then
        // stops. The normal end of the list leaves here as well.
        if (*p != L' ') break;
        ++p;
        // A second blank ends the list, while one trailing blank is harmless because the loop then
        // meets the terminator.
        if (*p == L' ') break;
    }
    return this;
}

} // namespace Veneer
