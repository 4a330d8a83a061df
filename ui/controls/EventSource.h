#pragma once
// Ordered callback lists through which code hooks a control's
// initialisation, destruction, resizing, events and notifications without
// deriving from it.
#include "ui/base/UiBase.h"
#include "ui/base/StdArrays.h"

#include <cstddef>
#include <cstring>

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
    // A member function pointer is two words wide and of a type of its own
    // for every class: it is kept as a copy of its bytes, compared whole.
    static constexpr size_t kMemberFnSize = sizeof(void(CDelegateBase::*)());

    CDelegateBase(void* pObject, const void* pMemberFn, size_t size);

    virtual bool Invoke(void* param) = 0;

    void* GetObjectW() const;
    void* GetFn() const;
    const void* GetMemberFn() const;

private:
    void* m_pObject;
    void* m_pFn;
    unsigned char m_memberFn[kMemberFnSize];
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

template <class O, class T> class CDelegate : public CDelegateBase
{
public:
    typedef bool (T::*Fn)(void*);

    CDelegate(O* pObject, Fn pFn)
        : CDelegateBase(pObject, &pFn, sizeof(pFn))
    {
        static_assert(sizeof(Fn) <= kMemberFnSize, "member function pointer wider than expected");
    }

    CDelegateBase* Copy() const override { return new CDelegate(*this); }

protected:
    bool Invoke(void* param) override
    {
        O* pObject = static_cast<O*>(GetObjectW());
        Fn pFn = nullptr;
        std::memcpy(&pFn, GetMemberFn(), sizeof(pFn));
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
