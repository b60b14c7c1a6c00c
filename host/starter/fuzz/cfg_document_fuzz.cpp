// Any bytes as a configuration file, and one write into it. Checks that a
// rewrite is stable, that a set value reads back, and that a set never
// changes what any other key reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "cfg_document.h"
#include "cfg_session.h"
#include "cfg_values.h"

namespace {

// Feeds arbitrary text to the configuration parser and aborts, which the fuzzer reports as a
// crash, when a rule is broken. The input is split into a section, a key, a value and a file. The
// file is parsed, rewritten and parsed again, then gets one write, and snapshots taken before and
// after are compared. Finally the same write goes through a session, and both ways must read the
// same.
void Require(bool ok) {
    if (!ok)
        std::abort();
}

using Snapshot = std::map<std::pair<std::string, std::string>, std::string>;

// What every readable key of the document reads (first section, first key).
Snapshot Readable(const cfg::Document& doc) {
    // Values come from FindValue, not from the line itself, so a repeated key is recorded with
    // what a lookup returns. emplace ignores the repeats.
    Snapshot out;
    std::string section;
    bool inSection = false;
    for (const cfg::Line& line : doc.lines) {
        if (line.kind == cfg::LineKind::Header) {
            section = line.name;
            // Entries above the first header belong to no section and are left out.
            inSection = true;
        } else if (line.kind == cfg::LineKind::Entry && inSection) {
            auto v = cfg::FindValue(doc, section, line.name);
            if (v)
                out.emplace(std::make_pair(section, line.name), std::string(*v));
        }
    }
    return out;
}

// Where a value parses, its formatted form must parse too. Integers and hex must keep their value
// and fonts their formatted text; rectangles and points just have to parse again.
void ParseEveryKind(std::string_view value) {
    if (auto v = cfg::ParseInt(value))
        Require(cfg::ParseInt(cfg::FormatInt(*v)) == v);
    if (auto v = cfg::ParseHex(value))
        Require(cfg::ParseHex(cfg::FormatHex(*v)) == v);
    cfg::ParseBool(value);
    if (auto f = cfg::ParseFont(value)) {
        auto back = cfg::ParseFont(cfg::FormatFont(*f, true));
        Require(back && cfg::FormatFont(*back, true) == cfg::FormatFont(*f, true));
    }
    if (auto r = cfg::ParseRect(value))
        Require(cfg::ParseRect(cfg::FormatRect(*r)).has_value());
    if (auto p = cfg::ParsePoint(value))
        Require(cfg::ParsePoint(cfg::FormatPoint(*p)).has_value());
    // Small on purpose of the check: longer values have to be cut to fit.
    char buffer[16];
    cfg::CopyText(value, buffer, sizeof buffer);
}

// What a value should read back as after a write: "a\r\nb" becomes a, two blanks, b.
std::string OneLine(std::string value) {
    for (char& c : value) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The order of these calls decides which input bytes become which part, so changing it gives
    // saved inputs another meaning.
    std::string section = in.ConsumeRandomLengthString(24);
    std::string key = in.ConsumeRandomLengthString(24);
    std::string value = in.ConsumeRandomLengthString(64);
    std::string file = in.ConsumeRemainingBytesAsString();

    cfg::Document doc = cfg::ParseDocument(file);
    std::string once = cfg::SerialiseDocument(doc);
    // The first rewrite may differ from the file, but rewriting its result must change nothing.
    Require(cfg::SerialiseDocument(cfg::ParseDocument(once)) == once);

    Snapshot before = Readable(doc);
    Require(Readable(cfg::ParseDocument(once)) == before);
    for (const auto& [name, text] : before)
        ParseEveryKind(text);

    bool valid = cfg::IsValidSectionName(section) && cfg::IsValidKey(key);
    // The write must succeed exactly when both names are valid.
    Require(cfg::SetValue(doc, section, key, value) == valid);
    cfg::Document after = cfg::ParseDocument(cfg::SerialiseDocument(doc));
    Snapshot now = Readable(after);
    // Snapshots hold names as the parser stores them, so blanks around the input names are trimmed
    // before comparing.
    auto target =
        std::make_pair(std::string(cfg::TrimBlanks(section)), std::string(cfg::TrimBlanks(key)));
    if (valid) {
        auto read = cfg::FindValue(after, target.first, target.second);
        Require(read && *read == OneLine(value));
        // The written key may be new or changed, so it leaves both snapshots. After a refused
        // write it stays in, and the comparison below then demands that nothing changed.
        now.erase(target);
        before.erase(target);
    }
    Require(now == before);

    // The same write as a transaction committed onto the original file.
    cfg::Session session = cfg::OpenSession(file, true);
    // If the session refuses the section or the write, there is nothing to compare.
    if (cfg::SelectSection(session, section, true) && cfg::SessionSet(session, key, value)) {
        cfg::Document committed = cfg::ParseDocument(cfg::CommitText(session, file));
        Require(cfg::FindValue(committed, target.first, target.second) ==
                cfg::FindValue(after, target.first, target.second));
    }
    return 0;
}
