// The configuration file as a document of lines. Every line is kept as the
// user wrote it, so a rewrite changes only the values that were set and
// keeps comments, blank lines and the order of sections and keys.
// Texts are bytes (CP1251 in practice); nothing here depends on the code page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

enum class LineKind : unsigned char {
    Blank,   // nothing but blanks
    Comment, // first non-blank character ';' or '#'
    Header,  // [section]
    Entry,   // key=value
    Other,   // anything else: kept, never read
};

struct Line {
    LineKind kind = LineKind::Blank;
    std::string text;        // as in the file, without its line end
    std::string name;        // Header: the section; Entry: the key (both trimmed)
    std::size_t valueAt = 0; // Entry: where the stored value starts in `text`
};

struct Document {
    std::vector<Line> lines;
    std::string newline = "\r\n"; // the file's own line end, used for every line written
    bool utf8Bom = false;         // an editor's byte order mark, kept as found
};

Document ParseDocument(std::string_view text);
std::string SerialiseDocument(const Document& doc);

// Names are compared without the blanks and tabs at their ends.
std::string_view TrimBlanks(std::string_view text);
bool IsValidSectionName(std::string_view name);
// A key can't hold '=' or a line end, and can't begin like a header or a comment.
bool IsValidKey(std::string_view key);

// The first header of `section`; later repeats of a section are kept but not read.
std::optional<std::size_t> FindHeader(const Document& doc, std::string_view section);
// The value of the first `key` of that section (stored form decoded).
std::optional<std::string_view> FindValue(const Document& doc, std::string_view section,
                                          std::string_view key);
// Changes the first `key` of the section in place, or adds it after the
// section's last key, or adds the section at the end. False (and nothing
// changed) for an invalid section name or key.
bool SetValue(Document& doc, std::string_view section, std::string_view key,
              std::string_view value);

// The stored form of a text: one line, quoted when its ends would be lost.
std::string EncodeValue(std::string_view value);
std::string_view DecodeValue(std::string_view stored);

} // namespace cfg
