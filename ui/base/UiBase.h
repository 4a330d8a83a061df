#pragma once
// Common ground of every toolkit header: the Windows API and the marker that
// puts the toolkit's public classes and functions into the executable's
// export table.
#include <windows.h>

#ifndef UILIB_API
#define UILIB_API __declspec(dllexport)
#endif
