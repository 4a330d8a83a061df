#pragma once
// Static notification maps and the dispatcher that walks them: a class
// lists which notification types (and, optionally, which control names) its
// member functions answer, and notifications can be routed by name to
// "virtual windows", other pumps that share one native window.
#include "ui/base/UiBase.h"
#include "ui/base/StdStringPtrMap.h"
#include "ui/core/UiEvents.h"
#include "ui/base/UiString.h"

namespace Veneer {

class CNotifyPump;

// How an entry's handler is called.
enum UI_MSGSIG : UINT {
    MSGSIG_END = 0,
    MSGSIG_WPARAM_LPARAM = 1,
    MSGSIG_NOTIFY = 2,
};

typedef void (CNotifyPump::*UI_PMSG_NOTIFY)(TNotifyUI& msg);
typedef void (CNotifyPump::*UI_PMSG_WPARAM_LPARAM)(WPARAM wParam, LPARAM lParam);

// An entry's handler in the form its sig names; the map macros fill the
// member that matches the sig they write.
union UI_PMSG
{
    constexpr UI_PMSG()
        : pfnNotify(nullptr)
    {}
    constexpr UI_PMSG(UI_PMSG_NOTIFY pfn)
        : pfnNotify(pfn)
    {}
    constexpr UI_PMSG(UI_PMSG_WPARAM_LPARAM pfn)
        : pfnWParamLParam(pfn)
    {}

    UI_PMSG_NOTIFY pfnNotify;
    UI_PMSG_WPARAM_LPARAM pfnWParamLParam;
};

struct UI_MSGMAP_ENTRY
{
    CUiString msgType;
    // Empty matches every control.
    CUiString ctrlName;
    UINT sig;
    UI_PMSG handler;
};

struct UI_MSGMAP
{
    // The base class's map; null, or returning null, at the root.
    const UI_MSGMAP* (*getBaseMap)();
    // Ended by an entry whose sig is MSGSIG_END.
    const UI_MSGMAP_ENTRY* entries;
};

class UILIB_API CNotifyPump
{
public:
    // False when the name is taken or pObject is null; the table never owns
    // the objects.
    bool AddVirtualWnd(CUiString strName, CNotifyPump* pObject);
    bool RemoveVirtualWnd(CUiString strName);
    // A notification naming a virtual window goes to the registered objects
    // of that name (ignoring case) until one handles it, and otherwise, like
    // every other notification, to this object's own maps.
    void NotifyPump(TNotifyUI& msg);
    // True when a handler of this object's map chain ran.
    bool LoopDispatch(TNotifyUI& msg);

    virtual const UI_MSGMAP* GetMessageMap() const;

    static const UI_MSGMAP messageMap;

protected:
    static const UI_MSGMAP* _GetBaseMessageMap();
    static const UI_MSGMAP_ENTRY _messageEntries[];

private:
    bool CallHandler(const UI_MSGMAP_ENTRY& entry, TNotifyUI& msg);
    static const UI_MSGMAP_ENTRY* FindEntry(const UI_MSGMAP* pMap, const TNotifyUI& msg);

    CStdStringPtrMap m_VirtualWndMap;
};

} // namespace Veneer

// Declares a class's map inside its class body; the declarations after it
// are public.
#define UI_DECLARE_MSGMAP()                                                                                            \
public:                                                                                                                \
    const ::Veneer::UI_MSGMAP* GetMessageMap() const override;                                                         \
    static const ::Veneer::UI_MSGMAP messageMap;                                                                       \
                                                                                                                       \
protected:                                                                                                             \
    static const ::Veneer::UI_MSGMAP* _GetBaseMessageMap();                                                            \
    static const ::Veneer::UI_MSGMAP_ENTRY _messageEntries[];                                                          \
                                                                                                                       \
public:

// Defines the map of theClass, whose notifications not found there are
// looked up in baseClass's map. Entries follow, then UI_END_MSGMAP().
#define UI_BEGIN_MSGMAP(theClass, baseClass)                                                                           \
    const ::Veneer::UI_MSGMAP* theClass::_GetBaseMessageMap()                                                          \
    {                                                                                                                  \
        return &baseClass::messageMap;                                                                                 \
    }                                                                                                                  \
    const ::Veneer::UI_MSGMAP* theClass::GetMessageMap() const                                                         \
    {                                                                                                                  \
        return &theClass::messageMap;                                                                                  \
    }                                                                                                                  \
    const ::Veneer::UI_MSGMAP theClass::messageMap = {&theClass::_GetBaseMessageMap, &theClass::_messageEntries[0]};   \
    const ::Veneer::UI_MSGMAP_ENTRY theClass::_messageEntries[] = {

// memberFxn is void (theClass::*)(TNotifyUI&); an empty ctrlName matches
// every control.
#define UI_MSGMAP_NOTIFY(msgType, ctrlName, memberFxn)                                                                 \
    {msgType, ctrlName, ::Veneer::MSGSIG_NOTIFY, static_cast<::Veneer::UI_PMSG_NOTIFY>(memberFxn)},

// memberFxn is void (theClass::*)(WPARAM, LPARAM): it receives the
// notification's wParam and lParam.
#define UI_MSGMAP_WPARAM_LPARAM(msgType, ctrlName, memberFxn)                                                          \
    {msgType, ctrlName, ::Veneer::MSGSIG_WPARAM_LPARAM, static_cast<::Veneer::UI_PMSG_WPARAM_LPARAM>(memberFxn)},

#define UI_MSGMAP_CLICK(ctrlName, memberFxn) UI_MSGMAP_NOTIFY(L"click", ctrlName, memberFxn)

#define UI_END_MSGMAP()                                                                                                \
    {                                                                                                                  \
        L"", L"", ::Veneer::MSGSIG_END, ::Veneer::UI_PMSG()                                                            \
    }                                                                                                                  \
    }                                                                                                                  \
    ;
