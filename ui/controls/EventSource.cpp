/*
 * Keeps a list of callbacks and runs them in the order they were added. A delegate pairs an
 * optional object with either a plain function pointer or the bytes of a member function pointer,
 * and Invoke turns these back into a call. CEventSource stores heap copies made by Copy, so
 * callers may pass temporaries, and it finds a stored entry by value through Equals.
 */
#include "ui/controls/EventSource.h"

namespace Veneer {

CDelegateBase::CDelegateBase(void* pObject, void* pFn)
    : m_pObject(pObject),
      m_pFn(pFn),
      m_memberFn()
{}

// The buffer is zeroed before the copy, so bytes that a shorter pointer leaves unused compare
// equal in Equals. With an 8-byte pointer in a 16-byte buffer, the last 8 stay zero.
CDelegateBase::CDelegateBase(void* pObject, const void* pMemberFn, size_t size)
    : m_pObject(pObject),
      m_pFn(nullptr),
      m_memberFn()
{
    std::memcpy(m_memberFn, pMemberFn, size < kMemberFnSize ? size : kMemberFnSize);
}

CDelegateBase::~CDelegateBase()
{}

bool CDelegateBase::Equals(const CDelegateBase& rhs) const
{
    // Object, plain function and member bytes must all match, so the same method on two objects
    // makes two different delegates.
    return m_pObject == rhs.m_pObject && m_pFn == rhs.m_pFn &&
           std::memcmp(m_memberFn, rhs.m_memberFn, kMemberFnSize) == 0;
}

bool CDelegateBase::operator()(void* param)
{
    return Invoke(param);
}

void* CDelegateBase::GetObjectW() const
{
    return m_pObject;
}

void* CDelegateBase::GetFn() const
{
    return m_pFn;
}

const void* CDelegateBase::GetMemberFn() const
{
    return m_memberFn;
}

CDelegateStatic::CDelegateStatic(Fn pFn)
    : CDelegateBase(nullptr, reinterpret_cast<void*>(pFn))
{}

CDelegateBase* CDelegateStatic::Copy() const
{
    return new CDelegateStatic(*this);
}

bool CDelegateStatic::Invoke(void* param)
{
    // Undoes the cast to void* made in the constructor, so the type must stay the same Fn in both
    // places.
    Fn pFn = reinterpret_cast<Fn>(GetFn());
    return pFn(param);
}

CEventSource::CEventSource()
{}

// The array holds bare pointers, so the copies it owns must be deleted here.
CEventSource::~CEventSource()
{
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        delete static_cast<CDelegateBase*>(m_aDelegates[i]);
    }
}

CEventSource::operator bool() const
{
    return !m_aDelegates.IsEmpty();
}

void CEventSource::operator+=(const CDelegateBase& d)
{
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        if (static_cast<CDelegateBase*>(m_aDelegates[i])->Equals(d)) return;
    }
    CDelegateBase* copy = d.Copy();
    // If the array cannot take the entry, nothing else owns the copy, so it is freed here.
    if (!m_aDelegates.Add(copy)) delete copy;
}

void CEventSource::operator+=(FnType pFn)
{
    *this += CDelegateStatic(pFn);
}

void CEventSource::operator-=(const CDelegateBase& d)
{
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        CDelegateBase* stored = static_cast<CDelegateBase*>(m_aDelegates[i]);
        if (stored->Equals(d)) {
            // Taken out of the list before it is deleted, so the array never holds a dangling
            // pointer. Duplicates are refused on adding, so one match is enough.
            m_aDelegates.Remove(i);
            delete stored;
            return;
        }
    }
}

void CEventSource::operator-=(FnType pFn)
{
    *this -= CDelegateStatic(pFn);
}

// The size is read on every step: a delegate may add or remove delegates of
// this source while it runs.
bool CEventSource::operator()(void* param)
{
    for (int i = 0; i < m_aDelegates.GetSize(); ++i) {
        CDelegateBase* d = static_cast<CDelegateBase*>(m_aDelegates[i]);
        if (!(*d)(param)) return false;
    }
    // An empty source also returns true, as no delegate objected.
    return true;
}

} // namespace Veneer
