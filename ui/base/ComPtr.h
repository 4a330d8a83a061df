#pragma once
// A reference to a COM object, released when it goes. Made from a pointer
// that already carries a reference for us (Attach, Out), or sharing one
// that someone else holds (the constructor from a raw pointer adds one).
#include "ui/base/UiBase.h"

#include <unknwn.h>
#include <utility>

namespace Veneer {

template <class T> class CComPtr
{
public:
    CComPtr() = default;
    CComPtr(std::nullptr_t) {}
    // Shares p: takes a reference of its own.
    explicit CComPtr(T* p)
        : m_p(p)
    {
        if (m_p != nullptr) m_p->AddRef();
    }
    CComPtr(const CComPtr& other)
        : CComPtr(other.m_p)
    {}
    CComPtr(CComPtr&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr))
    {}
    ~CComPtr() { Reset(); }
    CComPtr& operator=(CComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    // Takes over p's reference without adding one.
    static CComPtr Attach(T* p)
    {
        CComPtr ptr;
        ptr.m_p = p;
        return ptr;
    }
    // Gives the reference up to the caller.
    T* Detach() { return std::exchange(m_p, nullptr); }
    void Reset()
    {
        if (T* p = std::exchange(m_p, nullptr)) p->Release();
    }
    // For an out-parameter: lets go of the current object first.
    T** Out()
    {
        Reset();
        return &m_p;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    // The result of the call that was given Out(): a failed call's
    // out-parameter carries no reference, whatever it was left holding, so
    // it is forgotten rather than released.
    HRESULT Received(HRESULT hr)
    {
        if (FAILED(hr)) m_p = nullptr;
        return hr;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Asks the object for interface U; an empty result when it has none.
    template <class U> CComPtr<U> As() const
    {
        CComPtr<U> result;
        if (m_p != nullptr) m_p->QueryInterface(__uuidof(U), result.OutVoid());
        return result;
    }

private:
    T* m_p = nullptr;
};

} // namespace Veneer
