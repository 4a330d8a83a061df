#pragma once
// Ordered callback lists through which code hooks a control's
// initialisation, destruction, resizing, events and notifications without
// deriving from it.
#include "ui/core/UiBase.h"
#include "ui/core/StdArrays.h"

namespace Veneer {

class UILIB_API CDelegateBase
{
public:
    CDelegateBase(void* pObject, void* pFn);
    virtual ~CDelegateBase();

    virtual CDelegateBase* Copy() const = 0;

    bool Equals(const CDelegateBase& rhs) const;
    bool operator()(void* param);

protected:
    // Any member function pointer converts to this type and back without loss;
    // the plain function pointer slot cannot hold one, since a member function
    // pointer is two words wide.
    typedef void (CDelegateBase::*GenericMemberFn)();

    CDelegateBase(void* pObject, GenericMemberFn pMemberFn);

    virtual bool Invoke(void* param) = 0;

    void* GetObjectW() const;
    void* GetFn() const;
    GenericMemberFn GetMemberFn() const;

private:
    void* m_pObject;
    void* m_pFn;
    GenericMemberFn m_pMemberFn;
};

class UILIB_API CDelegateStatic : public CDelegateBase
{
public:
    typedef bool (*Fn)(void*);

    explicit CDelegateStatic(Fn pFn);
    CDelegateBase* Copy() const override;

protected:
    bool Invoke(void* param) override;
};

template <class O, class T>
class CDelegate : public CDelegateBase
{
public:
    typedef bool (T::*Fn)(void*);

    CDelegate(O* pObject, Fn pFn)
        : CDelegateBase(pObject, reinterpret_cast<GenericMemberFn>(pFn))
    {
    }

    CDelegateBase* Copy() const override { return new CDelegate(*this); }

protected:
    bool Invoke(void* param) override
    {
        O* pObject = static_cast<O*>(GetObjectW());
        Fn pFn = reinterpret_cast<Fn>(GetMemberFn());
        return (pObject->*pFn)(param);
    }
};

class UILIB_API CEventSource
{
public:
    typedef bool (*FnType)(void*);

    CEventSource();
    CEventSource(const CEventSource&) = delete;
    CEventSource& operator=(const CEventSource&) = delete;
    ~CEventSource();

    explicit operator bool() const;
    // Adding a delegate equal to a stored one does nothing.
    void operator+=(const CDelegateBase& d);
    void operator+=(FnType pFn);
    void operator-=(const CDelegateBase& d);
    void operator-=(FnType pFn);
    // Calls the delegates in order; the first that returns false ends the
    // walk and the call returns false.
    bool operator()(void* param);

private:
    CStdPtrArray m_aDelegates;
};

} // namespace Veneer
