/*
 * Turns the gathered facts about a loaded skin into lines of text and an exit code, and finds
 * which configuration keys a load changed. The two halves meet in the caller: the result of
 * ChangedKeys goes into SkinSeen as the write-backs, which ReportSkin then consults for the slots,
 * the calendar and the closing list. ReportSkin words each slot through SlotLine and stops early
 * when the clock would use its plain look. Nothing here prints or touches a file; all input comes
 * in as arguments.
 */
#include "skin_check/skin_report.h"

#include "cfg_document.h"
#include "config/key_names.h"
#include "config/load_checks.h"

namespace tools {

namespace {

std::string Size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Any kind other than 8 and 9 is worded as having no alpha.
std::string KindWords(int kind) {
    switch (kind) {
        case 8: return "with its own alpha";
        case 9: return "a three-part skin";
        default: return "without alpha";
    }
}

bool WrittenBack(const SkinSeen& seen, const std::string& key) {
    for (const auto& [k, v] : seen.writeBacks) {
        if (k == key)
            return true;
    }
    return false;
}

// A loaded picture is described first, then a known reason for its absence, then a configured name
// that was dropped. A slot configured as "a.bmp" but loaded from "b.bmp" at 40x20 with kind 8
// reads: b.bmp, 40x20, with its own alpha; found by the smart search instead of "a.bmp".
std::string SlotLine(const SkinSeen& seen, const SlotSeen& s) {
    std::string line = "\"" + s.key + "\": ";
    if (s.loaded) {
        line += s.resolved + ", " + Size(s.width, s.height) + ", " + KindWords(s.kind);
        if (s.configured.empty())
            line += "; found by the smart search";
        else if (s.configured != s.resolved)
            line += "; found by the smart search instead of \"" + s.configured + "\"";
        if (WrittenBack(seen, s.key))
            line += ", which it would write back";
        return line;
    }
    if (!s.missingWhy.empty())
        return line + "missing: " + s.missingWhy;
    if (!s.configured.empty() && s.resolved.empty())
        return line + "\"" + s.configured +
               "\" is not used: the smart search found no file for it" +
               (WrittenBack(seen, s.key) ? " and would empty the key" : "");
    return line + "not set";
}

// The clock saves its ten alarms at every start, whatever the skin.
bool IsAlarmKey(const std::string& key) {
    // The digit must follow the prefix directly: "Alarm 3" is an alarm key, "Alarm Icon" is not.
    // Only the first digit is tested, so "Alarm 10" passes too. The size test comes first because
    // key[n] is read last.
    auto digitAfter = [&](const char* prefix) {
        const std::size_t n = std::char_traits<char>::length(prefix);
        return key.size() > n && key.compare(0, n, prefix) == 0 && key[n] >= '0' && key[n] <= '9';
    };
    return digitAfter("Play Alarm ") || digitAfter("Alarm ") || digitAfter("Message ");
}

} // namespace

SkinVerdict ReportSkin(const SkinSeen& seen) {
    SkinVerdict v;
    v.lines.push_back(std::string("smart search: ") + (seen.smartSearch ? "on" : "off"));
    int loaded = 0, missing = 0;
    for (const SlotSeen& s : seen.slots) {
        v.lines.push_back("slot " + SlotLine(seen, s));
        loaded += s.loaded ? 1 : 0;
        // A slot that is simply not set counts neither as loaded nor as missing, so the two sums
        // need not add up to the number of slots.
        missing += !s.loaded && !s.missingWhy.empty() ? 1 : 0;
    }
    v.lines.push_back("pictures: " + std::to_string(loaded) + " loaded, " +
                      std::to_string(missing) + " missing or unreadable");
    for (const std::string& m : seen.messages)
        v.lines.push_back("message: the clock would show \"" + m + "\"");
    // Ends the report before the face, taskbar, calendar and write-back lines; the slot lines
    // above still show what was found.
    if (seen.fallback) {
        v.lines.push_back("verdict: not usable: " + seen.fallbackWhy);
        v.exitCode = 1;
        return v;
    }
    v.lines.push_back("face: " + Size(seen.faceWidth, seen.faceHeight));
    const int t = seen.taskbarThickness;
    // A thickness of 0 gives no taskbar line at all.
    if (t > 0) {
        const bool fits = tw::FaceFitsTaskbar(seen.faceHeight, t);
        v.lines.push_back("taskbar: " + std::string(fits ? "fits" : "too tall for") +
                          " a taskbar of " + std::to_string(t) + " pixels (faces up to " +
                          std::to_string(tw::TallestDockedFace(t)) + " pixels high dock there)" +
                          (fits ? ""
                                : "; in taskbar mode the clock would show a message and "
                                  "stand on the desktop instead"));
    }
    // A calendar that is off has two possible causes. If the load itself changed the key, the
    // clock switched it off; otherwise the author did. The narrower test must come first, or the
    // plain one would hide it.
    if (seen.showCalendar == 0 && WrittenBack(seen, tw::kKeyShowBuildInCalendar))
        v.lines.push_back("calendar: no background picture: the clock would switch the calendar "
                          "off and store that");
    else if (seen.showCalendar == 0)
        v.lines.push_back("calendar: switched off");
    else
        v.lines.push_back(seen.calendarBackground
                              ? "calendar: its background is there"
                              : "calendar: no background picture: the clock would switch the "
                                "calendar off");
    if (seen.writeBacks.empty()) {
        v.lines.push_back("write-back: none, the configuration stays as it is");
    } else {
        for (const auto& [key, value] : seen.writeBacks)
            v.lines.push_back("write-back: " + key + "=" + value);
    }
    v.lines.push_back("verdict: usable");
    return v;
}

// Walks the later text, so a key that exists only in the earlier one is not reported. From A=1 to
// A=2 and B=3 the result is A=2, B=3.
std::vector<std::pair<std::string, std::string>>
ChangedKeys(const std::string& before, const std::string& after, const std::string& section) {
    std::vector<std::pair<std::string, std::string>> changed;
    std::vector<std::string> seen;
    const cfg::Document old = cfg::ParseDocument(before);
    const cfg::Document now = cfg::ParseDocument(after);
    bool inside = false;
    for (const cfg::Line& line : now.lines) {
        // The flag is set anew at each header, so a section that appears twice is followed in both
        // places.
        if (line.kind == cfg::LineKind::Header)
            inside = line.name == section;
        if (!inside || line.kind != cfg::LineKind::Entry || IsAlarmKey(line.name))
            continue;
        bool again = false;
        for (const std::string& key : seen)
            again = again || key == line.name;
        if (again)
            continue; // only a key's first line is read
        seen.push_back(line.name);
        // Both values come from FindValue rather than from the line at hand, so the two texts are
        // read by the same rule. A key that is new counts as changed even when its value is empty.
        const auto value = cfg::FindValue(now, section, line.name);
        const auto was = cfg::FindValue(old, section, line.name);
        if (value && (!was || *was != *value))
            changed.emplace_back(line.name, std::string(*value));
    }
    return changed;
}

} // namespace tools
