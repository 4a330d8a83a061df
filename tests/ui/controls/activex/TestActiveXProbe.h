#pragma once
// What the test objects of activex_test_objects.dll report to the tests
// that host them: their reference counts, the calls their container made
// in order, and the rectangles, messages and windows they were given.
#include <windows.h>
#include <ole2.h>

namespace activextest {

// Class ids the module's class factory answers, one per way of activating.
// Windowless: activates windowless, draws, hit-tests its left half.
// Windowed: activates in a window of its own inside the site's window.
// SiteFirst: as Windowless, but asks for its client site before InitNew.
// Invisible: invisible at run time; never asked to activate.
// FailingInit: as Windowless, but InitNew fails.
// NoOleObject: an object without IOleObject.
constexpr CLSID kClsidWindowless = {0x6b1d0a01, 0x51c2, 0x4e2b, {0x9a, 0x11, 0x30, 0x5e, 0x7c, 0x01, 0x00, 0x01}};
constexpr CLSID kClsidWindowed = {0x6b1d0a01, 0x51c2, 0x4e2b, {0x9a, 0x11, 0x30, 0x5e, 0x7c, 0x01, 0x00, 0x02}};
constexpr CLSID kClsidSiteFirst = {0x6b1d0a01, 0x51c2, 0x4e2b, {0x9a, 0x11, 0x30, 0x5e, 0x7c, 0x01, 0x00, 0x03}};
constexpr CLSID kClsidInvisible = {0x6b1d0a01, 0x51c2, 0x4e2b, {0x9a, 0x11, 0x30, 0x5e, 0x7c, 0x01, 0x00, 0x04}};
constexpr CLSID kClsidFailingInit = {0x6b1d0a01, 0x51c2, 0x4e2b, {0x9a, 0x11, 0x30, 0x5e, 0x7c, 0x01, 0x00, 0x05}};
constexpr CLSID kClsidNoOleObject = {0x6b1d0a01, 0x51c2, 0x4e2b, {0x9a, 0x11, 0x30, 0x5e, 0x7c, 0x01, 0x00, 0x06}};

// One letter per container call, in order:
// C SetClientSite(site), c SetClientSite(null), I InitNew, H SetHostNames,
// V DoVerb(in-place activate), U DoVerb(UI activate), X Close,
// W SetSite(site) on IObjectWithSite, w SetSite(null), E SetExtent,
// R SetObjectRects, D Draw.
constexpr int kMaxCalls = 255;
constexpr int kMaxMessages = 64;

struct Probe
{
    LONG liveObjects;
    LONG objectRefs;
    char calls[kMaxCalls + 1];
    int callCount;
    SIZEL extent;
    RECT posRect;
    RECT clipRect;
    int draws;
    RECT drawBounds;
    UINT messages[kMaxMessages];
    int messageCount;
    // What OnWindowMessage hands back for every message.
    LRESULT messageResult;
    HWND siteWindow;
    HWND ownWindow;
    RECT contextPosRect;
    RECT contextClipRect;
    UINT frameInfoSize;
    HWND frameWindow;
    HRESULT activateResult;
    wchar_t containerApp[32];
    // The last client site the object was given; held while it is set.
    IOleClientSite* clientSite;
    // What the site's Release returned when the object let its site go.
    ULONG siteRefsAfterRelease;
};

// Exported by the module: the one probe, and a reset before each test.
typedef Probe*(WINAPI* GetProbeProc)();
typedef void(WINAPI* ResetProbeProc)();

} // namespace activextest
