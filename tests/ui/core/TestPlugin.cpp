// A plug-in library as the paint manager loads it: it exports
// "CreateControl" and knows no classes.
extern "C" __declspec(dllexport) void* CreateControl(const wchar_t*)
{
    return nullptr;
}
