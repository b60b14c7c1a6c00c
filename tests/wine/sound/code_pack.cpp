// A voice pack that is a real DLL with code: its entry point refuses every
// load, and says that it ran in a file beside itself. The clock must use its
// sounds without running any of it.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(instance, path, MAX_PATH - 8);
    if (n > 0 && n < MAX_PATH - 8) {
        lstrcatA(path, ".ran");
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    return FALSE;
}
