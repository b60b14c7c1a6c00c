// The tools speak UTF-8 on the terminal; the clock's texts are CP1251.
#pragma once

#include <string>

namespace tools {

std::string Utf8ToCp1251(const std::string& text);
std::string Cp1251ToUtf8(const std::string& text);

} // namespace tools
