#pragma once
// The records the paint manager hands around: events delivered to one
// control, and notifications that controls send back to the window and its
// listeners.
#include "ui/base/UiBase.h"
#include "ui/base/UiString.h"

namespace Veneer {

class CControlUI;

// Key events occupy 3 to 6 and mouse events 9 to 18, so that a control
// recognises a mouse event by its range.
enum UIEVENT_TYPE {
    EVENT_KEYDOWN = 3,
    EVENT_KEYUP = 4,
    EVENT_CHAR = 5,
    EVENT_SYSKEY = 6,
    EVENT_MOUSEMOVE = 9,
    EVENT_MOUSELEAVE = 10,
    EVENT_MOUSEENTER = 11,
    EVENT_MOUSEHOVER = 12,
    EVENT_BUTTONDOWN = 13,
    EVENT_BUTTONUP = 14,
    EVENT_RBUTTONDOWN = 15,
    EVENT_DBLCLICK = 16,
    EVENT_CONTEXTMENU = 17,
    EVENT_SCROLLWHEEL = 18,
    EVENT_KILLFOCUS = 20,
    EVENT_SETFOCUS = 21,
    EVENT_WINDOWSIZE = 22,
    EVENT_SETCURSOR = 23,
    EVENT_TIMER = 24,
};

struct TEventUI
{
    int type;
    CControlUI* sender;
    DWORD timestamp;
    POINT mousePos;
    wchar_t key;
    WORD keyState;
    WPARAM wParam;
    LPARAM lParam;
};

struct TNotifyUI
{
    CUiString type;
    CUiString virtualWnd;
    CControlUI* sender;
    DWORD timestamp;
    POINT mousePos;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace Veneer
