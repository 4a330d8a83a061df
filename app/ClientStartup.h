#pragma once
// The client's start-up and its process-wide objects.
#include <windows.h>

namespace Velmora {

class CMicroClientLogin;

// The one login window object, created on the first call (its native window
// is created by start-up). Null when it cannot be created, and once its
// window is gone.
CMicroClientLogin* GetLoginWindow();
// Called by the login window when its object is deleted.
void ForgetLoginWindow();

// The whole run: settings, the single-instance check, the login window and
// the message loop. Returns the process exit code.
int RunClient(HINSTANCE hInstance);

} // namespace Velmora
