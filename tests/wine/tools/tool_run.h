// The authors' Wine tools run as their own processes, their words read back.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace tooltest {

// The build folder: the test programs live in its bin\.
std::string BuildFolder();
// A folder for the command line: a backslash before the closing quote would escape it.
std::string Unslashed(std::string folder);
std::string Quoted(const std::string& arg);

struct ToolRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out; // UTF-8, as the tool writes for the terminal
    std::string err;
};

// Runs bin\<program> with these arguments; its output goes to files in `dir`.
ToolRun RunTool(const std::string& program, const harness::TempDir& dir,
                const std::vector<std::string>& args);

} // namespace tooltest
