/*
 * Runs a batch of reads and writes against a parsed document. SelectSection sets the section that
 * SessionValue and SessionSet work on, so it has to succeed before either gives a result.
 * SessionSet changes the session's own document and also records the change, and CommitText
 * replays those records on freshly supplied text.
 */
#include "cfg_session.h"

#include <utility>

namespace cfg {

Session OpenSession(std::string_view fileText, bool writable) {
    return OpenSession(ParseDocument(fileText), writable);
}

Session OpenSession(Document doc, bool writable) {
    Session session;
    session.doc = std::move(doc);
    session.writable = writable;
    return session;
}

bool SelectSection(Session& session, std::string_view name, bool create) {
    session.hasSection = false;
    session.section.clear();
    if (!IsValidSectionName(name))
        return false;
    // Without write access `create` has no effect and the section must exist.
    if (!(create && session.writable) && !FindHeader(session.doc, name))
        return false;
    session.hasSection = true;
    session.section = std::string(TrimBlanks(name));
    return true;
}

std::optional<std::string_view> SessionValue(const Session& session, std::string_view key) {
    if (!session.hasSection)
        return std::nullopt;
    return FindValue(session.doc, session.section, key);
}

bool SessionSet(Session& session, std::string_view key, std::string_view value) {
    if (!session.writable || !session.hasSection)
        return false;
    // Compared before SetValue runs, which rewrites the text `before` points into. A missing key
    // differs from an empty value, so setting "" still adds the key.
    const auto before = FindValue(session.doc, session.section, key);
    const bool stored = before && *before == value;
    // Applied at once too, so the transaction reads what it wrote.
    if (!stored && !SetValue(session.doc, session.section, key, value))
        return false;
    // Recorded even when already stored, because the text given to CommitText may hold another
    // value by then.
    session.changes.push_back(
        {session.section, std::string(TrimBlanks(key)), std::string(value), stored});
    return true;
}

// Judges each set on its own: going from 1 to 2 and back to 1 still counts as a change.
bool SessionChangesNothing(const Session& session) {
    for (const Change& change : session.changes) {
        if (!change.stored)
            return false;
    }
    return true;
}

std::string CommitText(const Session& session, std::string_view currentText) {
    Document doc = ParseDocument(currentText);
    for (const Change& change : session.changes)
        SetValue(doc, change.section, change.key, change.value);
    return SerialiseDocument(doc);
}

} // namespace cfg
