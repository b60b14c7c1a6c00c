/*
 * Helpers for the voice tests: they build paths beside the running program, keep a copied file for
 * an object's lifetime, and turn a pack's WAVE resources into the words expected at a given time.
 */
#include "voice_test_support.h"

#include "sound/resource_cache.h"
#include "sound/spoken_names.h"

namespace voicetest {

std::string BinFile(const std::string& name) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, n);
    return program.substr(0, program.find_last_of('\\') + 1) + name;
}

// FALSE lets the copy overwrite a file already at the target, which the destructor then deletes.
FileCopy::FileCopy(const std::string& from, const std::string& to)
    : to_(to), made_(CopyFileA(from.c_str(), to.c_str(), FALSE) != 0) {}

FileCopy::~FileCopy() {
    if (made_)
        DeleteFileA(to_.c_str());
}

std::vector<std::string> WordsAt(const std::string& packFile, int hour, int minute) {
    HMODULE module = LoadLibraryExA(packFile.c_str(), nullptr, kPackOpenFlags);
    if (module == nullptr)
        return {};
    // The callback looks names up in the module, so the list must be built before FreeLibrary.
    const std::string cache = tw::BuildResourceCache([&](std::string_view name) {
        const std::string text(name);
        HRSRC found = FindResourceA(module, text.c_str(), "WAVE");
        return found != nullptr && LoadResource(module, found) != nullptr;
    });
    FreeLibrary(module);
    return tw::SpokenNames(cache, hour, minute, false);
}

} // namespace voicetest
