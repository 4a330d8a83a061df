#pragma once
// Readers of the arguments of a browser event. The arguments arrive
// last-first (index 0 is the last one); every reader answers something
// usable when an argument has another type than the browser's own, so that
// a malformed event cannot crash its handler.
#include "ui/base/UiBase.h"

#include <ole2.h>

namespace Veneer {

inline bool HasEventArgs(const DISPPARAMS* params, UINT count)
{
    return params && params->rgvarg && params->cArgs >= count;
}

inline IDispatch* EventDispatchArg(DISPPARAMS& params, UINT index)
{
    VARIANT& arg = params.rgvarg[index];
    if (arg.vt == VT_DISPATCH) return arg.pdispVal;
    if (arg.vt == (VT_DISPATCH | VT_BYREF) && arg.ppdispVal) return *arg.ppdispVal;
    return nullptr;
}

// A by-reference VARIANT gives the VARIANT it refers to; any other argument
// is handed over itself, so that the handler can still read its type.
inline VARIANT* EventVariantRefArg(DISPPARAMS& params, UINT index)
{
    VARIANT& arg = params.rgvarg[index];
    if (arg.vt == (VT_VARIANT | VT_BYREF) && arg.pvarVal) return arg.pvarVal;
    return &arg;
}

// Without a by-reference boolean the answer goes to spare, which the browser
// never reads.
inline VARIANT_BOOL* EventBoolRefArg(DISPPARAMS& params, UINT index, VARIANT_BOOL* spare)
{
    VARIANT& arg = params.rgvarg[index];
    if (arg.vt == (VT_BOOL | VT_BYREF) && arg.pboolVal) return arg.pboolVal;
    return spare;
}

// The argument converted to a number type, or an empty VARIANT.
inline VARIANT EventNumberArg(DISPPARAMS& params, UINT index, VARTYPE vt)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(VariantChangeType(&value, &params.rgvarg[index], 0, vt))) VariantInit(&value);
    return value;
}

// A text argument, directly or by reference, also inside a by-reference
// VARIANT; null otherwise.
inline BSTR EventBstrArg(DISPPARAMS& params, UINT index)
{
    const VARIANT* arg = &params.rgvarg[index];
    if (arg->vt == (VT_VARIANT | VT_BYREF) && arg->pvarVal) arg = arg->pvarVal;
    if (arg->vt == VT_BSTR) return arg->bstrVal;
    if (arg->vt == (VT_BSTR | VT_BYREF) && arg->pbstrVal) return *arg->pbstrVal;
    return nullptr;
}

} // namespace Veneer
