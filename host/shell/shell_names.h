// Names the host log uses for numbers: message box styles and answers,
// mouse messages, taskbar edges. No Win32: the values are the system's.
#pragma once

#include <string>

namespace shell {

// "MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2|MB_TOPMOST"
std::string MessageBoxStyleText(unsigned style);
// The answer of a box's default button: its MB_DEFBUTTONn among the
// buttons its type shows (the first when there is no n-th).
int MessageBoxDefaultAnswer(unsigned style);
// "IDOK", ..., "0 (failed)" for 0, the number for anything else.
std::string MessageBoxAnswerText(int answer);
// "WM_LBUTTONDOWN", ..., the number in hex for anything else.
std::string MouseMessageText(unsigned message);
// "left", "top", "right", "bottom"; -1 for a name it does not know.
const char* EdgeName(int edge);
int EdgeFromName(const std::string& name);

} // namespace shell
