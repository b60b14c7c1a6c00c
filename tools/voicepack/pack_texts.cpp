/*
 * Reads a pack's language, author and description from a text file and lays them out as a string
 * resource. ReadPackTexts brings UTF-8 or CP1251 input to CP1251, splits and measures it there,
 * and gives UTF-16 texts, which StringBlock then writes.
 */
#include "pack_texts.h"

#include <iconv.h>

#include <vector>

namespace voicepack {

namespace {

// All-or-nothing conversion: false when any character cannot be converted.
bool Convert(std::string_view in, const char* to, const char* from, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string buffer(in.size() * 4 + 4, '\0');
    char* source = const_cast<char*>(in.data());
    size_t sourceLeft = in.size();
    char* target = buffer.data();
    size_t targetLeft = buffer.size();
    const bool ok =
        iconv(cd, &source, &sourceLeft, &target, &targetLeft) != size_t(-1) && sourceLeft == 0;
    iconv_close(cd);
    if (ok)
        out.assign(buffer.data(), buffer.size() - targetLeft);
    return ok;
}

} // namespace

bool ReadPackTexts(std::string_view file, std::array<std::u16string, 3>& texts,
                   std::string& error) {
    // A byte order mark left in place would count as a character of the first line.
    if (file.substr(0, 3) == "\xEF\xBB\xBF")
        file.remove_prefix(3);
    std::string cp1251;
    std::string asUtf16; // only to learn whether the file is UTF-8
    // UTF-8 is tried first because it is the stricter test: Cyrillic text in CP1251 hardly ever
    // forms valid UTF-8, while nearly any byte is valid CP1251.
    if (!Convert(file, "UTF-16LE", "UTF-8", asUtf16)) {
        cp1251.assign(file); // not UTF-8: already in the clock's code page
    } else if (!Convert(file, "CP1251", "UTF-8", cp1251)) {
        // Find the line that cannot be said in CP1251, to name it.
        size_t line = 1, start = 0;
        // The whole text failed, so some line must fail alone. Cutting at a newline never splits a
        // UTF-8 character, whose further bytes are all above 0x7F.
        for (;;) {
            const size_t end = file.find('\n', start);
            std::string converted;
            if (!Convert(file.substr(start, end - start), "CP1251", "UTF-8", converted))
                break;
            if (end == std::string_view::npos)
                break;
            start = end + 1;
            ++line;
        }
        error = "line " + std::to_string(line) + " has a character that code page 1251 lacks";
        return false;
    }

    std::vector<std::string> lines;
    size_t start = 0;
    // With <=, text after the last newline counts as a line even if empty; such lines at the end
    // are dropped below.
    while (start <= cp1251.size()) {
        size_t end = cp1251.find('\n', start);
        if (end == std::string::npos)
            end = cp1251.size();
        std::string line = cp1251.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();

    std::array<std::string, 3> parts;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i < 3)
            parts[i] = lines[i];
        else
            parts[2] += "\r\n" + lines[i];
    }
    for (size_t i = 0; i < 3; ++i) {
        // Still one byte a character here, so size() counts characters; each line break in the
        // description counts as two.
        if (parts[i].size() > kMaxTextLength) {
            static const char* const names[] = {"the language (line 1)", "the author (line 2)",
                                                "the description (line 3 on)"};
            error = std::string(names[i]) + " is longer than 261 characters";
            return false;
        }
        std::string utf16;
        if (!Convert(parts[i], "UTF-16LE", "CP1251", utf16)) {
            error = "line " + std::to_string(i + 1) + " cannot be read as code page 1251";
            return false;
        }
        texts[i].clear();
        for (size_t k = 0; k + 1 < utf16.size(); k += 2)
            texts[i].push_back(char16_t(uint8_t(utf16[k]) | uint8_t(utf16[k + 1]) << 8));
    }
    return true;
}

std::string StringBlock(const std::array<std::u16string, 3>& texts) {
    std::string block;
    auto put16 = [&](uint32_t v) {
        block.push_back(char(v & 0xFF));
        block.push_back(char(v >> 8 & 0xFF));
    };
    // A block always has 16 entries, each a length word and its characters without a closing null.
    // Texts of 2, 0 and 1 characters give 32 + 6 = 38 bytes.
    for (int id = 0; id < 16; ++id) {
        const std::u16string* text = id >= 1 && id <= 3 ? &texts[size_t(id - 1)] : nullptr;
        put16(text ? uint32_t(text->size()) : 0);
        if (text)
            for (char16_t c : *text)
                put16(c);
    }
    return block;
}

} // namespace voicepack
