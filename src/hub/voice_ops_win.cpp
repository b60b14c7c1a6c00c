/*
 * Runs the voice pack load and the voice information dialog as background jobs. Each start fills a
 * job record from the plugin state and launches a thread; the matching finish copies the result
 * back once that thread's handle is null. A handle still set turns away both a second dialog and
 * an early finish.
 */
#include "hub/voice_ops_win.h"

#include "config/config_port_win.h"
#include "config/key_names.h"
#include "config/plugin_info_win.h"
#include "config/setting_writers.h"
#include "config/settings_table.h"
#include "sound/voice_pack.h"

namespace tw {

namespace {

// A missing entry becomes an empty string, so the load job's list keeps one element per language
// index.
const char* EntryOf(int index) {
    const char* entry = VoiceLanguageEntryForHost(index);
    return entry != nullptr ? entry : "";
}

} // namespace

void StartVoicePackLoad(PluginState& s, const std::string& language) {
    const std::optional<int> index = VoiceLanguageOfName(language);
    if (!index)
        return;
    s.config.voiceLanguage = *index;
    HostConfigPort config(s.start.host.configSource);
    WriteIntSetting(config, kPluginName, kKeyVoiceLanguage, *index);

    VoiceLoadJobWin& job = s.sound.loadJob;
    // Stored ahead of the thread check so that a running load sees the new choice; the fields
    // below are filled only when no load thread exists.
    job.language.store(*index);
    if (s.threads.voiceLoad != nullptr)
        return;
    job.entries.clear();
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        job.entries.emplace_back(EntryOf(i));
    job.host = s.start.host;
    job.talkBusy = &s.talk.talkBusy;
    job.clock = s.clockWin.window;
    StartVoiceLoadThread(s.threads.voiceLoad, job);
}

void FinishVoicePackLoad(PluginState& s) {
    VoiceLoadJobWin& job = s.sound.loadJob;
    // Clearing pending makes a repeated call return here, so one result is never applied twice.
    if (!job.pending || s.threads.voiceLoad != nullptr)
        return;
    job.pending = false;
    // Exactly one pack is freed: the old one if the load is accepted, otherwise the newly opened
    // one.
    if (ApplyPackLoad(job.result, s.voice, s.talk, s.config.voiceLanguage)) {
        WinVoiceModule(s.sound.pack).Free();
        s.sound.pack = job.opened;
    } else {
        WinVoiceModule(job.opened).Free();
    }
    job.opened = VoicePackWin{};
}

void StartVoiceInfo(PluginState& s) {
    if (s.threads.voiceInfo != nullptr)
        return;
    VoiceInfoJobWin& job = s.sound.infoJob;
    job.packPath = s.voice.path;
    job.voiceLanguage = s.config.voiceLanguage;
    job.langCache = s.config.langCache;
    job.entry = EntryOf(s.config.voiceLanguage);
    job.configSource = s.start.host.configSource;
    job.instance = static_cast<HINSTANCE>(s.start.instance);
    job.clock = s.clockWin.window;
    StartVoiceInfoThread(s.threads.voiceInfo, job);
}

void FinishVoiceInfo(PluginState& s) {
    VoiceInfoJobWin& job = s.sound.infoJob;
    // Without a written value the configuration keeps its own.
    if (s.threads.voiceInfo != nullptr || !job.langCacheWritten)
        return;
    s.config.langCache = *job.langCacheWritten;
    job.langCacheWritten.reset();
}

} // namespace tw
