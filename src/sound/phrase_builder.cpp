/*
 * Speaks a time by building candidate names from numbers and letters and asking the voice which it
 * holds. SpeakTimePhrase sets the order: opening word, hour, minutes, am/pm marker, closing word.
 * SayNumber uses a recording of the whole number where there is one and otherwise joins tens and
 * units. Playing goes through SayWord, which skips what the pack lacks and notes what was played.
 */
#include "sound/phrase_builder.h"

namespace tw {

namespace {

std::string Name(int n, std::string_view suffix) {
    return std::to_string(n).append(suffix);
}

std::string Name(std::string_view prefix, int n) {
    return std::string(prefix).append(std::to_string(n));
}

bool Holds(const Speaker& speaker, std::string_view name) {
    return speaker.voice.HasPhrase(name);
}

// For 42 minutes this tries "40X", then "40M", then "40N". With no units there is nothing to join,
// so "40X" is passed over.
void SayTens(Speaker& speaker, int tens, int units, const std::string& letter) {
    std::string joined = Name(tens, "X");
    if (units > 0 && Holds(speaker, joined))
        SayWord(speaker, joined, "");
    else
        SayWord(speaker, Name(tens, letter), Name(tens, "N"));
}

void SayDirect(Speaker& speaker, int n, const std::string& letter) {
    // A leading zero goes before minutes 1 to 9 when the pack has no word to follow them, or in
    // 24-hour speech: 5 becomes "0M" or "0N", then "5M" or "5N".
    if (letter == "M" && n >= 1 && n <= 9 &&
        ((!Holds(speaker, Name("M", n)) && !Holds(speaker, "MM")) || speaker.settings.say24H))
        SayWord(speaker, "0M", "0N");
    SayWord(speaker, Name(n, letter), Name(n, "N"));
    SayWord(speaker, Name(letter, n), letter + letter);
}

void SayComposed(Speaker& speaker, int n, const std::string& letter) {
    int tens = n / 10 * 10;
    int units = n % 10;
    // The pack chooses the order: holding "N2", "2NN" or "NN" puts the units of 42 before the
    // tens.
    bool unitsFirst = units > 0 && (Holds(speaker, Name("N", units)) ||
                                    Holds(speaker, Name(units, "NN")) || Holds(speaker, "NN"));
    if (unitsFirst) {
        std::string joinedUnits = Name(units, "NN");
        if (Holds(speaker, joinedUnits)) {
            SayWord(speaker, joinedUnits, "");
        } else {
            SayWord(speaker, Name(units, letter), Name(units, "N"));
            SayWord(speaker, Name("N", units), "NN");
        }
        SayTens(speaker, tens, units, letter);
    } else {
        SayTens(speaker, tens, units, letter);
        SayWord(speaker, Name("J", units), "JJ");
        if (units > 0)
            SayWord(speaker, Name(units, letter), Name(units, "N"));
    }
    // The closing word follows the last digit, not the whole number: 42 minutes asks for "M2",
    // then "MM".
    if (units > 0)
        SayWord(speaker, Name(letter, units), letter + letter);
    else
        SayWord(speaker, letter + letter, "");
}

// The phrase said instead of the hour number at a full hour, or "".
std::string FullHourPhrase(const Speaker& speaker, int hour) {
    // For 3 o'clock "3C" comes first, then "3P" in the afternoon or "3A" otherwise, which includes
    // marker 0.
    std::string candidates[] = {Name(hour, "C"),
                                speaker.settings.amPmMarker != 'p' ? Name(hour, "A") : "",
                                speaker.settings.amPmMarker == 'p' ? Name(hour, "P") : ""};
    for (std::string& name : candidates)
        if (Holds(speaker, name))
            return name;
    return "";
}

} // namespace

void SayWord(Speaker& speaker, std::string_view first, std::string_view second) {
    // Read before each word, so clearing the flag ends a phrase between two words.
    if (!speaker.voiceLoaded.load())
        return;
    // A view into the caller's strings, which last until this call returns even when they are
    // temporaries.
    std::string_view chosen;
    if (!first.empty() && Holds(speaker, first))
        chosen = first;
    else if (!second.empty() && Holds(speaker, second))
        chosen = second;
    else
        return;
    speaker.voice.PlayPhrase(chosen);
    speaker.usedPhrases.append(" ").append(chosen).append(" ");
}

void SayNumber(Speaker& speaker, int n, char letter) {
    std::string l(1, letter);
    if (Holds(speaker, Name(n, l)) || Holds(speaker, Name(n, "N")) || Holds(speaker, Name(n, "NN")))
        SayDirect(speaker, n, l);
    else
        SayComposed(speaker, n, l);
}

void SpeakTimePhrase(Speaker& speaker, bool speak, int hour, int minute) {
    if (!speaker.voice.HasModule() || !speak)
        return;
    SayWord(speaker, Name("T", hour), "TI");

    std::string fullHour = minute == 0 && hour != 0 ? FullHourPhrase(speaker, hour) : "";
    if (!fullHour.empty()) {
        SayWord(speaker, fullHour, "");
    } else {
        // Midnight without a recorded zero is said as 24 if the pack has that number, else as 12.
        // The opening word was already chosen with hour 0.
        if (hour == 0 && speaker.settings.say24H && !Holds(speaker, "0H") && !Holds(speaker, "0N"))
            hour = Holds(speaker, "24H") || Holds(speaker, "24N") ? 24 : 12;
        SayNumber(speaker, hour, 'H');
    }

    if (minute == 0 && Holds(speaker, "0C")) {
        SayWord(speaker, "0C", "");
    } else {
        std::string specific = Name("A", minute);
        // Here the general name wins: "AN" is played before "A5" is considered.
        if (Holds(speaker, "AN") || Holds(speaker, specific))
            SayWord(speaker, "AN", specific);
        SayNumber(speaker, minute, 'M');
    }

    if (speaker.settings.amPmMarker != 0 && !speaker.settings.say24H)
        SayWord(speaker, speaker.settings.amPmMarker == 'a' ? "AM" : "PM", "");
    SayWord(speaker, "TX", "");
}

std::string TalkDebugText(std::string_view resourceCache, std::string_view usedPhrases) {
    std::string text = "Available resources:\r\n\r\n";
    text.append(resourceCache).append("\r\n\r\n").append("Now used: ").append(usedPhrases);
    return text;
}

} // namespace tw
