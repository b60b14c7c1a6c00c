/*
 * Turns the text of a configuration file into a list of classified lines, looks values up in it,
 * changes them and writes the text back. ParseDocument cuts the text, and ClassifyLine records a
 * header's name or an entry's key and the offset of its value. Lookups walk those lines:
 * FindHeader finds the section, FindEntry scans from there to the next header, and DecodeValue
 * strips the stored form. SetValue takes the same path, then edits or inserts a line, with
 * EncodeValue as the counterpart of DecodeValue.
 */
#include "cfg_document.h"

namespace cfg {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The tests run in order, so "; a=b" is a comment and "[a=b]" a header although both hold '='.
Line ClassifyLine(std::string text) {
    Line line;
    std::string_view t = TrimBlanks(text);
    if (t.empty()) {
        line.kind = LineKind::Blank;
    } else if (t.front() == ';' || t.front() == '#') {
        line.kind = LineKind::Comment;
    } else if (t.front() == '[') {
        // The ']' must be the last non-blank character: "[a] ; x" becomes Other and starts no
        // section, so keys below it still belong to the section above.
        if (t.size() >= 2 && t.back() == ']') {
            line.kind = LineKind::Header;
            line.name = std::string(TrimBlanks(t.substr(1, t.size() - 2)));
        } else {
            line.kind = LineKind::Other;
        }
    } else if (std::size_t eq = text.find('='); eq != std::string::npos) {
        std::string_view key = TrimBlanks(std::string_view(text).substr(0, eq));
        if (key.empty()) {
            line.kind = LineKind::Other;
        } else {
            line.kind = LineKind::Entry;
            line.name = std::string(key);
            // An offset into the untrimmed text: "Size = 12" has '=' at 5 and gets valueAt 7. For
            // "Size=" it equals the text's length, which substr accepts and answers with an empty
            // value.
            std::size_t at = eq + 1;
            while (at < text.size() && IsBlank(text[at]))
                ++at;
            line.valueAt = at;
        }
    } else {
        line.kind = LineKind::Other;
    }
    // Moved last, because `t` and `key` are views into `text`.
    line.text = std::move(text);
    return line;
}

// The end of the section whose header is at `header`: the next header or the end.
std::size_t SectionEnd(const Document& doc, std::size_t header) {
    std::size_t i = header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != LineKind::Header)
        ++i;
    return i;
}

// Names compare byte for byte, so case counts; of repeated keys the first wins.
std::optional<std::size_t> FindEntry(const Document& doc, std::size_t header,
                                     std::string_view key) {
    std::size_t end = SectionEnd(doc, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == LineKind::Entry && line.name == key)
            return i;
    }
    return std::nullopt;
}

Line MakeEntry(std::string_view key, std::string_view value) {
    Line line;
    line.kind = LineKind::Entry;
    line.name = std::string(key);
    line.text = line.name + "=";
    line.valueAt = line.text.size();
    line.text += EncodeValue(value);
    return line;
}

} // namespace

// The result is a view into the caller's text and lives no longer than that text.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A ']' inside the name is allowed, since ClassifyLine strips just the outer pair: "[a]b]" reads
// back as "a]b".
bool IsValidSectionName(std::string_view name) {
    name = TrimBlanks(name);
    if (name.empty())
        return false;
    for (char c : name) {
        if (IsLineEnd(c) || c == '\0')
            return false;
    }
    return true;
}

// A key that broke these rules would not read back as itself: "a=b" would return as the key a.
bool IsValidKey(std::string_view key) {
    key = TrimBlanks(key);
    if (key.empty() || key.front() == '[' || key.front() == ';' || key.front() == '#')
        return false;
    for (char c : key) {
        if (c == '=' || IsLineEnd(c) || c == '\0')
            return false;
    }
    return true;
}

Document ParseDocument(std::string_view text) {
    Document doc;
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        doc.utf8Bom = true;
        text.remove_prefix(kUtf8Bom.size());
    }
    // The first line end decides the style: LF alone, else CR LF.
    if (std::size_t end = text.find_first_of("\r\n"); end != std::string_view::npos)
        doc.newline = text[end] == '\n' ? "\n" : "\r\n";
    // A line ends at CR LF, LF or a lone CR.
    std::size_t at = 0;
    // A closing line end adds no empty line: "a\r\n" gives one line, while "a\r\n\r\nb" gives "a",
    // "" and "b".
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        doc.lines.push_back(ClassifyLine(std::string(text.substr(at, end - at))));
        at = end;
        if (at < text.size())
            at += text.substr(at, 2) == "\r\n" ? 2 : 1;
    }
    return doc;
}

// Every line gets doc.newline, even a last line that had no line end in the file, so mixed line
// ends come out uniform.
std::string SerialiseDocument(const Document& doc) {
    std::size_t size = doc.utf8Bom ? kUtf8Bom.size() : 0;
    for (const Line& line : doc.lines)
        size += line.text.size() + doc.newline.size();
    std::string out;
    out.reserve(size);
    if (doc.utf8Bom)
        out += kUtf8Bom;
    for (const Line& line : doc.lines) {
        out += line.text;
        out += doc.newline;
    }
    return out;
}

std::optional<std::size_t> FindHeader(const Document& doc, std::string_view section) {
    section = TrimBlanks(section);
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == LineKind::Header && line.name == section)
            return i;
    }
    return std::nullopt;
}

// The view points into the line's text, so it must be used or copied before the document changes.
std::optional<std::string_view> FindValue(const Document& doc, std::string_view section,
                                          std::string_view key) {
    auto header = FindHeader(doc, section);
    if (!header)
        return std::nullopt;
    auto entry = FindEntry(doc, *header, TrimBlanks(key));
    if (!entry)
        return std::nullopt;
    const Line& line = doc.lines[*entry];
    return DecodeValue(std::string_view(line.text).substr(line.valueAt));
}

bool SetValue(Document& doc, std::string_view section, std::string_view key,
              std::string_view value) {
    if (!IsValidSectionName(section) || !IsValidKey(key))
        return false;
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    auto header = FindHeader(doc, section);
    if (!header) {
        // A new section goes to the end, set off by a blank line.
        if (!doc.lines.empty() && doc.lines.back().kind != LineKind::Blank)
            doc.lines.push_back(Line{});
        Line head;
        head.kind = LineKind::Header;
        head.name = std::string(section);
        head.text = "[" + head.name + "]";
        doc.lines.push_back(std::move(head));
        doc.lines.push_back(MakeEntry(key, value));
        return true;
    }
    if (auto entry = FindEntry(doc, *header, key)) {
        // Keep the user's spelling of the key and the blanks around '='.
        Line& line = doc.lines[*entry];
        // Cuts at the value and appends the new one: "Size = 12" shrinks to "Size = " and becomes
        // "Size = 14".
        line.text.resize(line.valueAt);
        line.text += EncodeValue(value);
        return true;
    }
    // After the section's last key, so that comments and blank lines in front
    // of the next section stay with it.
    std::size_t end = SectionEnd(doc, *header);
    // Without any key the new line goes right below the header. With the header at 3, keys at 4
    // and 5, a blank at 6 and the next header at 7, it goes in at 6.
    std::size_t at = *header + 1;
    for (std::size_t i = *header + 1; i < end; ++i) {
        if (doc.lines[i].kind == LineKind::Entry)
            at = i + 1;
    }
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), MakeEntry(key, value));
    return true;
}

std::string EncodeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    for (char c : value)
        out += IsLineEnd(c) ? ' ' : c; // one value, one line
    // Tested after the replacement, as a line end at either edge has just become a blank. The
    // quotes protect what DecodeValue would strip: outer blanks, or quotes that belong to the
    // value.
    bool quote =
        !out.empty() && (IsBlank(out.front()) || IsBlank(out.back()) || out.front() == '"');
    if (quote)
        out = "\"" + out + "\"";
    return out;
}

std::string_view DecodeValue(std::string_view stored) {
    stored = TrimBlanks(stored);
    // Just one pair is removed, so a value that itself has quotes keeps them; a lone '"' is too
    // short and stays.
    if (stored.size() >= 2 && stored.front() == '"' && stored.back() == '"')
        stored = stored.substr(1, stored.size() - 2);
    return stored;
}

} // namespace cfg
