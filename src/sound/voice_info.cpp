/*
 * Builds the dialog's texts and position, and decides when it is offered and what closing it
 * records. The functions keep no state of their own. Offer and close are tied through `langCache`:
 * once the caller stores what LangCacheOnClose returned, OfferVoiceInfo needs Shift for that
 * language.
 */
#include "sound/voice_info.h"

#include "config/config_names.h"
#include "config/settings_table.h"

namespace tw {

VoiceInfoTexts ComposeVoiceInfo(const VoicePackStrings& strings, int languageIndex,
                                const std::string& entry) {
    std::string language = strings.language;
    // An index outside the table leaves the name empty, so the body then shows "Language: " alone.
    if (language.empty() && languageIndex >= 0 && languageIndex < kVoiceLanguageCount)
        language = kVoiceLanguageUpper[languageIndex];
    std::string author = strings.author.empty() ? "  ---" : strings.author;
    std::string description = strings.description.empty()
                                  ? std::string("\r\n").append(kPluginName).append(" Язык Голоса.")
                                  : strings.description;
    VoiceInfoTexts texts;
    texts.caption = "О программе " + entry + ".talk ...";
    texts.body = "Language: " + language + "\r\nAuthor: " + author + "\r\n" + description;
    return texts;
}

bool OfferVoiceInfo(bool voiceLoaded, bool shiftHeld, int voiceLanguage, int langCache) {
    return voiceLoaded && (shiftHeld || voiceLanguage != langCache);
}

DialogOrigin CentreOnScreen(int screenWidth, int screenHeight, int width, int height) {
    // A 400x300 dialog on a 1920x1080 screen goes to (760, 390).
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

std::optional<int> LangCacheOnClose(int voiceLanguage, int langCache) {
    if (voiceLanguage == langCache)
        return std::nullopt;
    return voiceLanguage;
}

} // namespace tw
