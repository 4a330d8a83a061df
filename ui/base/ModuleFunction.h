#pragma once
// A function a module exports, looked up by name at run time and typed:
// for DLLs the executable does not import, so that one missing or loaded
// late costs only what needs it.
#include "ui/base/UiBase.h"

namespace Veneer {

// Null when the module is null or does not export the name.
template <class Function> Function ModuleFunction(HMODULE module, const char* name)
{
    if (module == nullptr) return nullptr;
    // Through void* so that the compiler takes the change of function type
    // as meant.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace Veneer
