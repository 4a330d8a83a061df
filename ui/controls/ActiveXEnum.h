#pragma once
// Enumerates the one object a container hosts.
#include "ui/base/UiBase.h"

#include <ole2.h>

namespace Veneer {

class UILIB_API CActiveXEnum : public IEnumUnknown
{
public:
    // Keeps a reference to pUnk for its lifetime.
    explicit CActiveXEnum(IUnknown* pUnk);
    CActiveXEnum(const CActiveXEnum&) = delete;
    CActiveXEnum& operator=(const CActiveXEnum&) = delete;

    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(QueryInterface)(REFIID riid, LPVOID* ppvObject) override;

    // Hands out the object once, whatever count is asked for.
    STDMETHOD(Next)(ULONG celt, IUnknown** rgelt, ULONG* pceltFetched) override;
    STDMETHOD(Skip)(ULONG celt) override;
    STDMETHOD(Reset)() override;
    STDMETHOD(Clone)(IEnumUnknown** ppenum) override;

protected:
    // Deleted only through Release.
    virtual ~CActiveXEnum();

    LONG m_dwRef;
    ULONG m_iPos;
    IUnknown* m_pUnk;
};

} // namespace Veneer
