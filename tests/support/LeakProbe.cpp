/*
 * Keeps two running counters by standing between the program and the real allocation functions.
 * The first query patches the imports; from then on each wrapper forwards to the saved original
 * and adjusts a counter according to the result.
 */
#include "tests/support/LeakProbe.h"

#include "tests/support/ImportRedirect.h"

#include <windows.h>
#include <atomic>
#include <cstdlib>

namespace leakprobe {
namespace {

// Atomic because the wrappers run on whichever thread allocates or frees.
std::atomic<long> g_heapBlocks{0};
std::atomic<long> g_dibSections{0};

using MallocFn = void*(__cdecl*)(size_t);
using CallocFn = void*(__cdecl*)(size_t, size_t);
using ReallocFn = void*(__cdecl*)(void*, size_t);
using FreeFn = void(__cdecl*)(void*);
using CreateDibFn = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
using DeleteObjectFn = BOOL(WINAPI*)(HGDIOBJ);

// These start as null, which RedirectImports needs in order to store the original address. It does
// so before it patches the slot, so a wrapper finds its target set.
MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
FreeFn g_free;
CreateDibFn g_createDib;
DeleteObjectFn g_deleteObject;

void* __cdecl CountingMalloc(size_t size)
{
    void* block = g_malloc(size);
    if (block) ++g_heapBlocks;
    return block;
}

void* __cdecl CountingCalloc(size_t count, size_t size)
{
    void* block = g_calloc(count, size);
    if (block) ++g_heapBlocks;
    return block;
}

// realloc(null, n) allocates; realloc(p, 0) frees and returns null.
void* __cdecl CountingRealloc(void* old, size_t size)
{
    void* block = g_realloc(old, size);
    // Resizing a live block leaves one block, and a failed resize leaves the old one alive, so
    // neither case changes the count.
    if (!old && block) ++g_heapBlocks;
    else if (old && size == 0 && !block) --g_heapBlocks;
    return block;
}

void __cdecl CountingFree(void* block)
{
    if (block) --g_heapBlocks;
    g_free(block);
}

HBITMAP WINAPI CountingCreateDib(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    HBITMAP bitmap = g_createDib(dc, info, usage, bits, section, offset);
    if (bitmap) ++g_dibSections;
    return bitmap;
}

BOOL WINAPI CountingDeleteObject(HGDIOBJ object)
{
    DIBSECTION dib;
    // The object must be examined before it is deleted. GetObjectW fills a whole DIBSECTION just
    // for DIB sections; an ordinary bitmap yields the smaller BITMAP size and is not counted.
    const bool isDib = GetObjectW(object, sizeof(dib), &dib) == sizeof(dib);
    const BOOL deleted = g_deleteObject(object);
    if (deleted && isDib) --g_dibSections;
    return deleted;
}

void InstallOnce()
{
    // The static initializer runs once, even with several threads. A block allocated before it and
    // freed afterwards lowers the count without having raised it, so compare two readings rather
    // than trusting one absolute value.
    static const bool installed = [] {
        testsupport::ImportRedirect redirects[] = {
            {"malloc", reinterpret_cast<void*>(&CountingMalloc), reinterpret_cast<void**>(&g_malloc)},
            {"calloc", reinterpret_cast<void*>(&CountingCalloc), reinterpret_cast<void**>(&g_calloc)},
            {"realloc", reinterpret_cast<void*>(&CountingRealloc), reinterpret_cast<void**>(&g_realloc)},
            {"free", reinterpret_cast<void*>(&CountingFree), reinterpret_cast<void**>(&g_free)},
            {"CreateDIBSection", reinterpret_cast<void*>(&CountingCreateDib), reinterpret_cast<void**>(&g_createDib)},
            {"DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject), reinterpret_cast<void**>(&g_deleteObject)},
        };
        testsupport::RedirectImports(redirects);
        return true;
    }();
    (void)installed;
}

} // namespace

long LiveHeapBlocks()
{
    InstallOnce();
    return g_heapBlocks;
}

long LiveDibSections()
{
    InstallOnce();
    return g_dibSections;
}

Snapshot Take()
{
    return Snapshot{LiveHeapBlocks(), LiveDibSections()};
}

} // namespace leakprobe
