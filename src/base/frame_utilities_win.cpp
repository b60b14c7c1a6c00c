/*
 * Small Win32 operations, each complete in itself except for the state its caller passes in. Paths
 * and versions are read from the system here and then handed to portable helpers that compose or
 * number them. Picture release and layering detection change the caller's records in place. Failed
 * lookups come back as an empty string, 0 or false.
 */
#include "base/frame_utilities_win.h"

#include <cstring>
#include <vector>

#include "base/host_version.h"
#include "render/layering.h"
#include "base/plugin_path.h"
#include "st_api.h"

namespace tw {

std::string PluginFilePath(const HostInfo& host, std::string_view name) {
    char module[kMaxPluginPath + 2] = {};
    // The buffer has 262 bytes, so a name of 260 characters still fits below the limit tested
    // next, while a truncated one reaches it.
    DWORD length = GetModuleFileNameA(static_cast<HMODULE>(host.hostModule), module, sizeof module);
    // A cut-off name would point into the wrong folder.
    if (length == 0 || length >= sizeof module - 1)
        return {};
    return ComposePluginFilePath(std::string_view(module, length), name);
}

void ReleasePicture(HostPicture& picture) {
    if (picture.stretchCopy == 0 && picture.bitmap != nullptr)
        DeleteObject(static_cast<HGDIOBJ>(picture.bitmap));
    // The lambda captures nothing, so it converts to the plain function pointer the guard takes;
    // the picture travels as the argument.
    CallSwallowingFaults([](void* p) { FreePicture(static_cast<HostPicture*>(p)); }, &picture);
    picture.kind = 0;
}

void StopTimer(HWND window, std::atomic<std::uintptr_t>& timer) {
    // The exchange reads and zeroes the id in one atomic step, so two callers cannot both get the
    // same id to kill.
    if (std::uintptr_t id = timer.exchange(0); id != 0)
        KillTimer(window, id);
}

std::int32_t HostVersionNumber() {
    FileVersionWords words{};
    char exe[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, exe, sizeof exe);
    DWORD handle = 0;
    // A failed or cut-off path leaves size at 0; the words then stay zero and the answer is 0.
    DWORD size = length > 0 && length < sizeof exe - 1 ? GetFileVersionInfoSizeA(exe, &handle) : 0;
    if (size > 0) {
        std::vector<char> data(size);
        void* block = nullptr;
        UINT blockSize = 0;
        if (GetFileVersionInfoA(exe, 0, size, data.data()) &&
            VerQueryValueA(data.data(), "\\", &block, &blockSize) && block != nullptr &&
            blockSize >= sizeof(VS_FIXEDFILEINFO)) {
            // The block points into data, so it is read before the vector goes out of scope.
            const auto* info = static_cast<const VS_FIXEDFILEINFO*>(block);
            words = SplitFileVersion(info->dwFileVersionMS, info->dwFileVersionLS);
        }
    }
    return VersionNumber(words);
}

bool ScreenSaverInFront() {
    char name[256] = {};
    HWND front = GetForegroundWindow();
    return front != nullptr && GetClassNameA(front, name, 255) > 0 &&
           std::strcmp(name, "WindowsScreenSaverClass") == 0;
}

bool DetectLayered(Layering& layering, RenderWin& renderWin, const HostInfo& host,
                   std::int32_t clockTransparency) {
    // On this early exit neither layering nor renderWin is touched.
    if (!OsHasLayeredWindows(host.osVersion))
        return false;
    HDC screen = GetDC(nullptr);
    layering.exStyle =
        LayeredStyle(screen, LayeredStyleValue(clockTransparency, layering.skinHasAlpha));
    ReleaseDC(nullptr, screen);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    FARPROC update = user32 != nullptr ? GetProcAddress(user32, "UpdateLayeredWindow") : nullptr;
    // Through void*: the entry point has its own signature, not FARPROC's.
    renderWin.updateLayered =
        reinterpret_cast<UpdateLayeredWindowFunction>(reinterpret_cast<void*>(update));
    // The form that takes the changed rectangle, where the system has it.
    FARPROC indirect =
        user32 != nullptr ? GetProcAddress(user32, "UpdateLayeredWindowIndirect") : nullptr;
    // May stay null although the answer is true: the result depends on UpdateLayeredWindow alone,
    // so test this pointer before calling it.
    renderWin.updateIndirect =
        reinterpret_cast<UpdateLayeredIndirectFunction>(reinterpret_cast<void*>(indirect));
    return update != nullptr;
}

} // namespace tw
