// scripts/tool format [--locale en|ru] [--blink on|off] FORMAT "YYYY-MM-DD HH:MM:SS"
// Prints the text time exactly as the clock draws it for that "User Time Format".
#include <cstdio>
#include <cstring>
#include <string>

#include "config/clock_config.h"
#include "config/time_format_prep.h"
#include "render/glyph_string.h"
#include "render/locale_tables.h"
#include "support/moment.h"
#include "support/text_codec.h"

namespace {

// Returns the exit code for bad arguments, so callers can write `return Usage()`. The help option
// ignores it and exits with 0.
int Usage() {
    std::fprintf(stderr,
                 "usage: scripts/tool format [--locale en|ru] [--blink on|off] FORMAT "
                 "\"YYYY-MM-DD HH:MM:SS\"\n"
                 "  Prints the clock's text time for a \"User Time Format\" at that moment.\n"
                 "  --locale  the locale's names and formats (default ru)\n"
                 "  --blink   on: a blinking colon shows as \":\"; off: as a blank (default on)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    tw::LocaleLanguage language = tw::LocaleLanguage::Russian;
    bool colonShown = true;
    std::string format, moment;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--locale" || arg == "--blink") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--locale" && (value == "en" || value == "ru"))
                language =
                    value == "en" ? tw::LocaleLanguage::English : tw::LocaleLanguage::Russian;
            else if (arg == "--blink" && (value == "on" || value == "off"))
                colonShown = value == "on";
            else
                return Usage();
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (positional == 0) {
            // Anything that is not a recognised option lands here or in the next branch, so a
            // format may begin with a dash. The format comes first and the moment second; options
            // may stand around them.
            format = arg;
            ++positional;
        } else if (positional == 1) {
            moment = arg;
            ++positional;
        } else {
            return Usage();
        }
    }
    if (positional != 2)
        return Usage();
    // An unparsable moment ends with the same exit code 2 as wrong usage, but with its own
    // message.
    auto time = tools::ParseMoment(moment);
    if (!time) {
        std::fprintf(stderr, "format: \"%s\" is not a moment of the form YYYY-MM-DD HH:MM:SS\n",
                     moment.c_str());
        return 2;
    }

    // The load-time preparation with every other setting at its default.
    tw::ClockConfig config;
    // Converted before the copy because the field holds CP1251: a Cyrillic letter then takes one
    // byte of the field instead of two. A format longer than the field is cut.
    std::string cp1251 = tools::Utf8ToCp1251(format);
    std::strncpy(config.userTimeFormat, cp1251.c_str(), sizeof config.userTimeFormat - 1);
    std::string timeFormat = tw::EffectiveTimeFormat(config);
    // Edits the string in place and has to run before the tick, which is given the prepared
    // format.
    tw::PrepareTextTimeFormat(timeFormat);

    // The tick toggles the colon before it draws: start from the other phase.
    tw::FaceState state;
    state.textColon = colonShown ? ' ' : ':';
    tw::TableLocale locale(language);
    // With --blink on the state holds a blank here, and the tick turns it into ":" before building
    // the text. A second call on the same state would give the other phase, so the tick runs just
    // once.
    std::string text = tw::TickTextTime(state, timeFormat, *time, locale);
    // The text comes back in CP1251 and is turned into UTF-8 for the terminal.
    std::printf("%s\n", tools::Cp1251ToUtf8(text).c_str());
    return 0;
}
