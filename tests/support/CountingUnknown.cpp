/*
 * Answers QueryInterface for IUnknown alone, handing out the object itself with one more reference
 * counted.
 */
#include "tests/support/CountingUnknown.h"

namespace testsupport {

STDMETHODIMP CountingUnknown::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
}

} // namespace testsupport
