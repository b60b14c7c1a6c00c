#include "voice_test_support.h"

#include "sound/resource_cache.h"
#include "sound/scheduler.h"
#include "sound/talk_task.h"

namespace voicetest {

namespace {

// Records the names instead of playing them.
class ListedVoice final : public tw::VoicePort {
public:
    explicit ListedVoice(const std::string& cache) : cache_(cache) {}
    bool HasModule() const override { return true; }
    bool HasPhrase(std::string_view name) const override { return tw::HasPhrase(cache_, name); }
    void PlayPhrase(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;

private:
    const std::string& cache_;
};

class NoChime final : public tw::TalkPort {
public:
    void PlayChimeStrike() override {}
    bool DebugKeysHeld() override { return false; }
    void ShowTalkDebugger(const std::string&) override {}
};

} // namespace

std::string BinFile(const std::string& name) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, n);
    return program.substr(0, program.find_last_of('\\') + 1) + name;
}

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
    const std::string cache = tw::BuildResourceCache([&](std::string_view name) {
        const std::string text(name);
        HRSRC found = FindResourceA(module, text.c_str(), "WAVE");
        return found != nullptr && LoadResource(module, found) != nullptr;
    });
    FreeLibrary(module);
    tw::LocalTime now;
    now.hour = hour;
    now.minute = minute;
    tw::SchedulerState scheduler;
    tw::SetSpeechClock(scheduler, tw::SchedulerSettings{}, now);
    const tw::TalkJob job = tw::MakeTalkJob(false, true, scheduler, false, false);
    tw::TalkFlags flags;
    flags.voiceLoaded = true;
    ListedVoice voice(cache);
    NoChime chime;
    tw::RunTalkBody(flags, job, chime, voice, cache);
    return voice.played;
}

} // namespace voicetest
