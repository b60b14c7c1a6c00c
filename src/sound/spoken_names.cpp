/*
 * Runs the talk body against ports that record instead of playing. SetSpeechClock works out the
 * scheduler state for the given time, MakeTalkJob copies the hour, minute and phrase from it, and
 * RunTalkBody hands the words to ListedVoice, whose `played` list is the result.
 */
#include "sound/spoken_names.h"

#include <string_view>

#include "sound/resource_cache.h"
#include "sound/scheduler.h"
#include "sound/talk_flags.h"
#include "sound/talk_task.h"

namespace tw {

namespace {

// Looks names up in the cache as the plugin does, and records what it would
// play.
class ListedVoice final : public VoicePort {
public:
    explicit ListedVoice(const std::string& cache) : cache_(cache) {}
    bool HasModule() const override { return true; }
    bool HasPhrase(std::string_view name) const override { return tw::HasPhrase(cache_, name); }
    void PlayPhrase(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;

private:
    const std::string& cache_;
};

// With no chime and no debug keys in the job, the strike and the debugger are not reached.
class SilentTalk final : public TalkPort {
public:
    void PlayChimeStrike() override {}
    bool DebugKeysHeld() override { return false; }
    void ShowTalkDebugger(const std::string&) override {}
};

} // namespace

std::vector<std::string> SpokenNames(const std::string& cache, int hour, int minute, bool say24H) {
    LocalTime now;
    now.hour = hour;
    now.minute = minute;
    SchedulerSettings settings;
    settings.say24H = say24H;
    SchedulerState scheduler;
    SetSpeechClock(scheduler, settings, now);
    const TalkJob job = MakeTalkJob(false, true, scheduler, false, false);
    TalkFlags flags;
    // RunTalkBody skips strikes and words while this is false, which would leave the list empty.
    flags.voiceLoaded = true;
    ListedVoice voice(cache);
    SilentTalk talk;
    RunTalkBody(flags, job, talk, voice, cache);
    return voice.played;
}

} // namespace tw
