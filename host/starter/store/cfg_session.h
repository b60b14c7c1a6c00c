// One open batch on the configuration: the document as read at open, the
// selected section and, for a write transaction, the list of values set.
// A commit applies that list to what the file holds at the moment of the
// commit, so writers that overlap never undo each other's keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cfg_document.h"

namespace cfg {

struct Change {
    std::string section;
    std::string key;
    std::string value;
    bool stored = false; // the session already held this value when it was set
};

struct Session {
    Document doc;
    bool writable = false;
    bool hasSection = false; // false: reads give the defaults, writes go nowhere
    std::string section;
    std::vector<Change> changes;
};

Session OpenSession(std::string_view fileText, bool writable);
// The same over a document already parsed.
Session OpenSession(Document doc, bool writable);

// Reading form (create false): selects the section when the file has it.
// Writing form (create true, write transactions only): selects it even when
// missing; the first value set adds it. A failed selection deselects, so a
// missing section never reads as the one selected before.
bool SelectSection(Session& session, std::string_view name, bool create);

std::optional<std::string_view> SessionValue(const Session& session, std::string_view key);

// Write transactions only; false when nothing was recorded.
bool SessionSet(Session& session, std::string_view key, std::string_view value);

// Every value the transaction set was already stored (or it set none): the
// document is still the one read at open.
bool SessionChangesNothing(const Session& session);

// The file's new text: `currentText` with the session's changes applied in order.
std::string CommitText(const Session& session, std::string_view currentText);

} // namespace cfg
