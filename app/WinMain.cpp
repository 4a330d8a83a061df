// The client's entry point.
#include "app/ClientStartup.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    return Velmora::RunClient(hInstance);
}
