// A module that loads but offers no class factory.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI NoFactoryModuleVersion()
{
    return 1;
}
