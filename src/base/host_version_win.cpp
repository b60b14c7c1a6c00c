/*
 * Reads the version resource of the running executable and reduces it to one number. Each step
 * runs only if the one before succeeded; otherwise the words stay zero and the answer is 0.
 */
#include "base/host_version_win.h"

#include <windows.h>

#include <vector>

#include "base/host_version.h"

namespace tw {

std::int32_t HostVersionNumber() {
    FileVersionWords words{};
    char exe[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, exe, sizeof exe);
    DWORD handle = 0;
    DWORD size = length > 0 && length < sizeof exe - 1 ? GetFileVersionInfoSizeA(exe, &handle) : 0;
    if (size > 0) {
        std::vector<char> data(size);
        void* block = nullptr;
        UINT blockSize = 0;
        if (GetFileVersionInfoA(exe, 0, size, data.data()) &&
            VerQueryValueA(data.data(), "\\", &block, &blockSize) && block != nullptr &&
            blockSize >= sizeof(VS_FIXEDFILEINFO)) {
            // Points into data, so it is used before the vector is freed.
            const auto* info = static_cast<const VS_FIXEDFILEINFO*>(block);
            words = SplitFileVersion(info->dwFileVersionMS, info->dwFileVersionLS);
        }
    }
    return VersionNumber(words);
}

} // namespace tw
