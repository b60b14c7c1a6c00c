#pragma once
// Points a module's import slots at stand-ins for as long as the object lives, so a test can
// count or steer what a real DLL asks of the system without touching the system itself.
#include <windows.h>

#include <utility>
#include <vector>

namespace harness {

class ImportPatch {
public:
    explicit ImportPatch(HMODULE module) : module_(module) {}
    ~ImportPatch(); // points every redirected slot back at what it held
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // Points every slot where the module imports `name` from `dll` (by name, not ordinal) at
    // `replacement`. Returns how many slots it changed: 0 when the module doesn't import it.
    // `previous`, when given, receives what the first such slot held (null when none).
    int Redirect(const char* dll, const char* name, void* replacement, void** previous = nullptr);

    // Redirect, with `original` set first to the system's own function, so the stand-in can
    // pass calls on even when the module doesn't import it.
    template <typename F>
    int Hook(const char* dll, const char* name, F replacement, F& original) {
        original = reinterpret_cast<F>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(dll), name)));
        return Redirect(dll, name, reinterpret_cast<void*>(replacement));
    }

    // Redirect, with `previous` set to what the slots held: another patch's stand-in (an import
    // ledger's recorder) or the system's function. Stand-ins so stack, each passing calls on.
    template <typename F>
    int Chain(const char* dll, const char* name, F replacement, F& previous) {
        void* held = nullptr;
        const int changed = Redirect(dll, name, reinterpret_cast<void*>(replacement), &held);
        previous = reinterpret_cast<F>(held);
        return changed;
    }

    int Patched() const { return static_cast<int>(slots_.size()); }

private:
    HMODULE module_;
    std::vector<std::pair<void**, void*>> slots_; // slot, what it held
};

} // namespace harness
