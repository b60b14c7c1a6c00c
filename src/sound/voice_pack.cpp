/*
 * Runs the voice loader's steps through ports, so no system call is made here. RunPackLoad checks
 * for sound output, picks the file, opens it and lists its names in a PackLoad, leaving the flags
 * and the pack in use alone; ApplyPackLoad then moves that result into the shared VoicePack,
 * TalkFlags and language. LoadVoicePack does both in a row on a single module, after releasing the
 * open pack. VoiceLanguageOfName stands apart and finds a language's index.
 */
#include "sound/voice_pack.h"

#include "config/settings_table.h"
#include "sound/resource_cache.h"

namespace tw {

namespace {

constexpr std::string_view kPackExtension = ".Talk";

std::string EntryText(const LanguageEntry& entry, int index) {
    const char* text = entry(index);
    return text ? text : "";
}

// The entry goes in as the list reads at the moment: "english" gives the file name "english.Talk".
std::string PackPath(FilePort& files, const std::string& entry) {
    return files.PluginFilePath(entry + std::string(kPackExtension));
}

} // namespace

std::string VoicePackErrorMessage(const std::string& entry) {
    return std::string("Ошибка при загрузке файла ")
        .append(entry)
        .append(".talk .\r\nГоворящие часы будут отключены.\r\nИзвините!");
}

void FreeVoicePack(VoiceModulePort& module, TalkFlags& flags) {
    module.Free();
    flags.voiceLoaded = false;
}

PackLoad RunPackLoad(int voiceLanguage, VoiceModulePort& fresh, FilePort& files,
                     MessagePort& messages, const LanguageEntry& entry) {
    PackLoad load;
    load.soundOutput = fresh.SoundOutputExists();
    if (!load.soundOutput)
        return load;
    load.pack.path = PackPath(files, EntryText(entry, voiceLanguage));
    if (!NamedFileExists(files, load.pack.path.c_str())) {
        load.fellBack = true;
        // The index changes along with the path, so that a refusal below names the Russian entry,
        // whose file was tried, and not the missing one. The Russian file is not checked
        // beforehand; Open meets its absence.
        voiceLanguage = kRussianVoiceLanguage;
        load.pack.path = PackPath(files, EntryText(entry, kRussianVoiceLanguage));
    }
    const PackOpening opening = fresh.Open(load.pack.path);
    load.opened = opening == PackOpening::Opened;
    if (opening == PackOpening::Refused) {
        messages.ShowPluginMessage(VoicePackErrorMessage(EntryText(entry, voiceLanguage)).c_str());
        fresh.Free();
    }
    if (load.opened)
        load.pack.resourceCache =
            BuildResourceCache([&](std::string_view name) { return fresh.HoldsWave(name); });
    return load;
}

// Moves the strings out of `load`, so a result can be put in place only once.
bool ApplyPackLoad(PackLoad& load, VoicePack& pack, TalkFlags& flags, int& voiceLanguage) {
    if (!load.soundOutput) {
        flags.voiceLoaded = false;
        return false;
    }
    if (load.fellBack)
        voiceLanguage = kRussianVoiceLanguage;
    pack.path = std::move(load.pack.path);
    // A failed load keeps the last list: requests are still taken, and end
    // at once without a sound.
    if (load.opened) {
        // The flag is down for as long as the list is being replaced, and goes up only when the
        // new one is complete.
        flags.resourceCacheReady = false;
        pack.resourceCache = std::move(load.pack.resourceCache);
        flags.resourceCacheReady = true;
    }
    flags.voiceLoaded = load.opened;
    return true;
}

void LoadVoicePack(VoicePack& pack, TalkFlags& flags, ClockConfig& config, VoiceModulePort& module,
                   FilePort& files, MessagePort& messages, const LanguageEntry& entry) {
    // Without sound output the pack already open stays, unused.
    if (!module.SoundOutputExists()) {
        flags.voiceLoaded = false;
        return;
    }
    // Released before the load, because the new pack opens through the same module and Open
    // releases nothing itself.
    FreeVoicePack(module, flags);
    PackLoad load = RunPackLoad(config.voiceLanguage, module, files, messages, entry);
    ApplyPackLoad(load, pack, flags, config.voiceLanguage);
}

// Only A to Z in `name` are folded; the table's names are compared as they stand and so must be in
// lower case. "ENGLISH" is compared only with names of 7 characters.
std::optional<int> VoiceLanguageOfName(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (int i = 0; i < kVoiceLanguageCount; ++i) {
        const std::string_view known = kVoiceLanguageLower[i];
        if (known.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < known.size() && same; ++k)
            same = lower(name[k]) == known[k];
        if (same)
            return i;
    }
    return std::nullopt;
}

} // namespace tw
