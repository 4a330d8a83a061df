/*
 * Walks a list of at most one object, with m_iPos as the only state: 0 means the object is still
 * to come, 1 that it has been passed, 2 that the end was reached.
 */
#include "ui/controls/ActiveXEnum.h"

namespace Veneer {

CActiveXEnum::CActiveXEnum(IUnknown* pUnk)
    : m_dwRef(1),
      m_iPos(0),
      m_pUnk(pUnk)
{
    if (m_pUnk != nullptr) m_pUnk->AddRef();
}

CActiveXEnum::~CActiveXEnum()
{
    if (m_pUnk != nullptr) m_pUnk->Release();
}

STDMETHODIMP_(ULONG) CActiveXEnum::AddRef()
{
    return ++m_dwRef;
}

STDMETHODIMP_(ULONG) CActiveXEnum::Release()
{
    const LONG lRef = --m_dwRef;
    if (lRef == 0) delete this;
    return lRef;
}

STDMETHODIMP CActiveXEnum::QueryInterface(REFIID riid, LPVOID* ppvObject)
{
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (riid == IID_IUnknown || riid == IID_IEnumUnknown) *ppvObject = static_cast<IEnumUnknown*>(this);
    if (*ppvObject == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// The first call moves the position from 0 to 1 and hands out a reference the caller must release;
// the second moves it to 2 and returns S_FALSE, as does a call when there is no object.
STDMETHODIMP CActiveXEnum::Next(ULONG, IUnknown** rgelt, ULONG* pceltFetched)
{
    if (pceltFetched != nullptr) *pceltFetched = 0;
    if (rgelt == nullptr) return E_POINTER;
    // Saturates, so that endless asking never wraps back to the object.
    if (m_iPos < 2) ++m_iPos;
    if (m_iPos > 1 || m_pUnk == nullptr) return S_FALSE;
    *rgelt = m_pUnk;
    m_pUnk->AddRef();
    if (pceltFetched != nullptr) *pceltFetched = 1;
    return S_OK;
}

// From 0, Skip(1) gives 1, so the following Next finds nothing; from 1 it gives 2.
STDMETHODIMP CActiveXEnum::Skip(ULONG celt)
{
    // A huge count must not wrap the position back to the start.
    m_iPos = (celt >= 2 || m_iPos + celt >= 2) ? 2 : m_iPos + celt;
    return S_OK;
}

STDMETHODIMP CActiveXEnum::Reset()
{
    m_iPos = 0;
    return S_OK;
}

STDMETHODIMP CActiveXEnum::Clone(IEnumUnknown**)
{
    return E_NOTIMPL;
}

} // namespace Veneer
