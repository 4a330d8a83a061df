#pragma once
// An IUnknown that only counts its references: handed to an object as its
// outer site, it shows by dropping back to 1 that the object let go of it.
#include <unknwn.h>

namespace testsupport {

class CountingUnknown : public IUnknown
{
public:
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;

    LONG refs = 1;
};

} // namespace testsupport
