#pragma once
// The events the paint manager builds for its controls.
#include "ui/core/UiEvents.h"

namespace Veneer {

// Stamped with the current tick count; the fields not given are zero.
inline TEventUI MakeEvent(int type, CControlUI* pSender, POINT pt = POINT{})
{
    TEventUI event = {};
    event.type = type;
    event.sender = pSender;
    event.timestamp = ::GetTickCount();
    event.mousePos = pt;
    return event;
}

} // namespace Veneer
