// The COM reference owner: what it adds and gives back, and a failed call's
// out-parameter, which carries no reference whatever it was left holding.
#include "ui/base/ComPtr.h"
#include "tests/support/CountingUnknown.h"

#include <gtest/gtest.h>

using namespace Veneer;
using testsupport::CountingUnknown;

namespace {

// A call that hands out `object` with a reference, or fails leaving it in
// the out-parameter without one, as some servers do.
HRESULT HandOut(CountingUnknown& object, bool succeed, IUnknown** out)
{
    *out = &object;
    if (!succeed) return E_FAIL;
    object.AddRef();
    return S_OK;
}

TEST(ComPtrTest, SharesAttachesAndReleasesOnce)
{
    CountingUnknown object;
    {
        CComPtr<IUnknown> shared(&object);
        EXPECT_EQ(2, object.refs);
        CComPtr<IUnknown> copy = shared;
        EXPECT_EQ(3, object.refs);
        CComPtr<IUnknown> moved = std::move(copy);
        EXPECT_EQ(3, object.refs);
        object.AddRef();
        CComPtr<IUnknown> attached = CComPtr<IUnknown>::Attach(&object);
        EXPECT_EQ(4, object.refs);
    }
    EXPECT_EQ(1, object.refs);
}

TEST(ComPtrTest, AFailedCallsOutParameterIsForgottenNotReleased)
{
    CountingUnknown object;
    CComPtr<IUnknown> received;
    EXPECT_EQ(E_FAIL, received.Received(HandOut(object, false, received.Out())));
    EXPECT_FALSE(received);
    EXPECT_EQ(1, object.refs);

    EXPECT_EQ(S_OK, received.Received(HandOut(object, true, received.Out())));
    EXPECT_EQ(&object, received.Get());
    EXPECT_EQ(2, object.refs);
    received.Reset();
    EXPECT_EQ(1, object.refs);
}

} // namespace
