#pragma once
// The listeners a paint manager calls; it does not own them.
#include "ui/base/UiBase.h"

namespace Veneer {

struct TNotifyUI;

class UILIB_API INotifyUI
{
public:
    virtual void Notify(TNotifyUI& msg) = 0;
};

// Setting bHandled consumes the message; a message filter's result then
// becomes the message's result.
class UILIB_API IMessageFilterUI
{
public:
    virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

// A result of 0 means that the message was translated and must not be
// dispatched.
class UILIB_API ITranslateAccelerator
{
public:
    virtual LRESULT TranslateAccelerator(MSG* pMsg) = 0;
};

} // namespace Veneer
