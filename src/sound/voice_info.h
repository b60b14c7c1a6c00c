// The texts of the voice pack information dialog and when it is offered.
#pragma once

#include <optional>
#include <string>

namespace tw {

// The three strings a pack may carry; an empty one takes its default.
struct VoicePackStrings {
    std::string language;
    std::string author;
    std::string description;
};

struct VoiceInfoTexts {
    std::string caption;
    std::string body; // control 1002
};

// `languageIndex` picks the default language name; `entry` is the language
// list's entry as it reads now, for the caption.
VoiceInfoTexts ComposeVoiceInfo(const VoicePackStrings& strings, int languageIndex,
                                const std::string& entry);

// The menu offers the dialog for a loaded pack when Shift is held as it
// opens, or while the dialog of this language has not been closed yet.
bool OfferVoiceInfo(bool voiceLoaded, bool shiftHeld, int voiceLanguage, int langCache);

// The top left corner that centres a dialog of that size on the primary
// screen; a dialog larger than the screen gets a negative corner.
struct DialogOrigin {
    int x = 0;
    int y = 0;
};
DialogOrigin CentreOnScreen(int screenWidth, int screenHeight, int width, int height);

// Closing the dialog remembers its language: the new kKeyLangCache to write,
// or nothing when it already holds it.
std::optional<int> LangCacheOnClose(int voiceLanguage, int langCache);

} // namespace tw
