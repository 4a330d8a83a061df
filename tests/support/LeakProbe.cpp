#include "tests/support/LeakProbe.h"

#include <windows.h>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace leakprobe {
namespace {

std::atomic<long> g_heapBlocks{0};
std::atomic<long> g_dibSections{0};

using MallocFn = void*(__cdecl*)(size_t);
using CallocFn = void*(__cdecl*)(size_t, size_t);
using ReallocFn = void*(__cdecl*)(void*, size_t);
using FreeFn = void(__cdecl*)(void*);
using CreateDibFn = HBITMAP(WINAPI*)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
using DeleteObjectFn = BOOL(WINAPI*)(HGDIOBJ);

MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
FreeFn g_free;
CreateDibFn g_createDib;
DeleteObjectFn g_deleteObject;

void* __cdecl CountingMalloc(size_t size)
{
    void* block = g_malloc(size);
    if (block)
        ++g_heapBlocks;
    return block;
}

void* __cdecl CountingCalloc(size_t count, size_t size)
{
    void* block = g_calloc(count, size);
    if (block)
        ++g_heapBlocks;
    return block;
}

// realloc(null, n) allocates; realloc(p, 0) frees and returns null.
void* __cdecl CountingRealloc(void* old, size_t size)
{
    void* block = g_realloc(old, size);
    if (!old && block)
        ++g_heapBlocks;
    else if (old && size == 0 && !block)
        --g_heapBlocks;
    return block;
}

void __cdecl CountingFree(void* block)
{
    if (block)
        --g_heapBlocks;
    g_free(block);
}

HBITMAP WINAPI CountingCreateDib(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    HBITMAP bitmap = g_createDib(dc, info, usage, bits, section, offset);
    if (bitmap)
        ++g_dibSections;
    return bitmap;
}

BOOL WINAPI CountingDeleteObject(HGDIOBJ object)
{
    DIBSECTION dib;
    const bool isDib = GetObjectW(object, sizeof(dib), &dib) == sizeof(dib);
    const BOOL deleted = g_deleteObject(object);
    if (deleted && isDib)
        --g_dibSections;
    return deleted;
}

struct Redirect {
    const char* name;
    void* replacement;
    void** original;
};

void Patch(ULONG_PTR* slot, void* replacement)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
    *slot = reinterpret_cast<ULONG_PTR>(replacement);
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

// Rewrites every import slot of this program whose name is in redirects,
// keeping the first original address seen for each.
void RedirectImports(Redirect* redirects, size_t count)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; module->Name != 0; ++module) {
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slots = reinterpret_cast<ULONG_PTR*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (size_t i = 0; i < count; ++i) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), redirects[i].name) != 0)
                    continue;
                if (*redirects[i].original == nullptr)
                    *redirects[i].original = reinterpret_cast<void*>(*slots);
                Patch(slots, redirects[i].replacement);
            }
        }
    }
}

void InstallOnce()
{
    static const bool installed = [] {
        Redirect redirects[] = {
            {"malloc", reinterpret_cast<void*>(&CountingMalloc), reinterpret_cast<void**>(&g_malloc)},
            {"calloc", reinterpret_cast<void*>(&CountingCalloc), reinterpret_cast<void**>(&g_calloc)},
            {"realloc", reinterpret_cast<void*>(&CountingRealloc), reinterpret_cast<void**>(&g_realloc)},
            {"free", reinterpret_cast<void*>(&CountingFree), reinterpret_cast<void**>(&g_free)},
            {"CreateDIBSection", reinterpret_cast<void*>(&CountingCreateDib), reinterpret_cast<void**>(&g_createDib)},
            {"DeleteObject", reinterpret_cast<void*>(&CountingDeleteObject),
             reinterpret_cast<void**>(&g_deleteObject)},
        };
        RedirectImports(redirects, sizeof(redirects) / sizeof(redirects[0]));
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
