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

void BuildResourceCache(VoicePack& pack, TalkFlags& flags, VoiceModulePort& module) {
    flags.resourceCacheReady = false;
    pack.resourceCache =
        BuildResourceCache([&](std::string_view name) { return module.HoldsWave(name); });
    flags.resourceCacheReady = true;
}

void LoadVoicePack(VoicePack& pack, TalkFlags& flags, ClockConfig& config, VoiceModulePort& module,
                   FilePort& files, MessagePort& messages, const LanguageEntry& entry) {
    if (!module.SoundOutputExists()) {
        flags.voiceLoaded = false;
        return;
    }
    pack.path = PackPath(files, EntryText(entry, config.voiceLanguage));
    if (!NamedFileExists(files, pack.path.c_str())) {
        config.voiceLanguage = kRussianVoiceLanguage;
        pack.path = PackPath(files, EntryText(entry, kRussianVoiceLanguage));
    }
    FreeVoicePack(module, flags);
    PackOpening opening = module.Open(pack.path);
    flags.voiceLoaded = opening == PackOpening::Opened;
    if (opening == PackOpening::Refused) {
        messages.ShowPluginMessage(
            VoicePackErrorMessage(EntryText(entry, config.voiceLanguage)).c_str());
        FreeVoicePack(module, flags);
    }
    if (flags.voiceLoaded.load())
        BuildResourceCache(pack, flags, module);
}

} // namespace tw
