/*
 * Walks the import tables of a loaded module and overwrites the address slots that match a DLL and
 * function name. Redirect notes each slot with its former value in slots_ before writing, and the
 * destructor writes those values back through the same Store helper. The module must stay loaded
 * for as long as the object lives, because both write straight into its memory.
 */
#include "import_patch.h"

namespace harness {

namespace {

void Store(void** slot, void* value) {
    // Import tables usually sit in read-only pages.
    DWORD old = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
    *slot = value;
    // VirtualProtect fails without a place for the former protection, so `old` is passed again
    // though nobody reads it afterwards.
    VirtualProtect(slot, sizeof(void*), old, &old);
}

} // namespace

int ImportPatch::Redirect(const char* dll, const char* name, void* replacement, void** previous) {
    auto* base = reinterpret_cast<BYTE*>(module_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return 0;
    int changed = 0;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        // DLL names compare without regard to case, while function names below must match exactly.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), dll) != 0)
            continue;
        // Bound images keep the names only in the original thunks.
        const DWORD namesRva =
            import->OriginalFirstThunk != 0 ? import->OriginalFirstThunk : import->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesRva);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        // Both arrays run in step: the slot of a name has the same index, so the two pointers must
        // advance together, also on `continue`.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            void** slot = reinterpret_cast<void**>(&slots->u1.Function);
            if (previous != nullptr && changed == 0)
                *previous = *slot;
            // Redirecting one slot to A and then B records (slot, system) and (slot, A); undoing
            // A's entry first leaves the system's address.
            slots_.emplace_back(slot, *slot);
            Store(slot, replacement);
            ++changed;
        }
    }
    return changed;
}

ImportPatch::~ImportPatch() {
    // Backwards, so a slot redirected twice ends with what it first held.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        Store(it->first, it->second);
}

} // namespace harness
