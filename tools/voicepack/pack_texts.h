// strings.txt: the pack's three texts, one a line (the language, the author, the
// description; lines after the third continue the description). The clock reads them as
// code page 1251 text into 262-character buffers.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace voicepack {

constexpr size_t kMaxTextLength = 261;

// The texts in UTF-16LE, as a string table stores them; an empty one is left out of the pack,
// so the clock shows its default. The file is UTF-8 (a byte-order mark is skipped); a file
// that is not valid UTF-8 is taken as CP1251. False, with the line and why, for a text with a
// character CP1251 lacks or longer than 261 characters.
bool ReadPackTexts(std::string_view file, std::array<std::u16string, 3>& texts, std::string& error);

// The string table block that holds strings 0 to 15 (resource number 1), with the texts as
// strings 1 to 3.
std::string StringBlock(const std::array<std::u16string, 3>& texts);

} // namespace voicepack
