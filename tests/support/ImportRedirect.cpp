/*
 * Walks the import table of the running executable's loaded image and swaps the address in the
 * slots whose function name matches a redirect. The loader has overwritten the slots with
 * addresses, so names come from a second list that runs parallel to them.
 */
#include "tests/support/ImportRedirect.h"

#include <windows.h>

#include <cstring>

namespace testsupport {

namespace {

void Patch(ULONG_PTR* slot, void* replacement)
{
    // The slot may lie in read-only memory, so it is made writable for the store and then gets its
    // former protection back.
    DWORD protection = 0;
    ::VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
    *slot = reinterpret_cast<ULONG_PTR>(replacement);
    ::VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

} // namespace

void RedirectImports(ImportRedirect* redirects, size_t count)
{
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; module->Name != 0; ++module) {
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
        auto* slots = reinterpret_cast<ULONG_PTR*>(base + module->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name to compare. The loop still advances both pointers,
            // which keeps names and slots in step.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (size_t i = 0; i < count; ++i) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), redirects[i].name) != 0) continue;
                if (*redirects[i].original == nullptr) *redirects[i].original = reinterpret_cast<void*>(*slots);
                Patch(slots, redirects[i].replacement);
            }
        }
    }
}

} // namespace testsupport
