/*
 * Starts a command-line program from the build's bin folder, waits for it, and returns its exit
 * code and both output streams. The program's path comes from the running test's own location, so
 * the current directory does not matter for it. RunTool quotes each word into one command line,
 * hands the child two inheritable file handles as its output streams, and reads the files back
 * after the wait.
 */
#include "tool_run.h"

#include <windows.h>

namespace tooltest {

std::string BuildFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    // With C:\b\bin\t.exe the first cut leaves C:\b\bin and the second C:\b\, keeping the closing
    // backslash that RunTool appends to.
    folder.resize(folder.rfind('\\')); // bin
    folder.resize(folder.rfind('\\') + 1);
    return folder;
}

std::string Unslashed(std::string folder) {
    folder.pop_back();
    return folder;
}

std::string Quoted(const std::string& arg) {
    // An empty argument is quoted too, or it would vanish from the command line and shift the
    // later ones.
    return arg.find(' ') == std::string::npos && !arg.empty() ? arg : "\"" + arg + "\"";
}

ToolRun RunTool(const std::string& program, const harness::TempDir& dir,
                const std::vector<std::string>& args) {
    ToolRun run;
    std::string command = Quoted(BuildFolder() + "bin\\" + program);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // Files of their own for every run: nothing can read an older run's words.
    static int serial = 0;
    const std::string tag = std::to_string(++serial);
    const std::string outPath = dir.File("stdout" + tag + ".txt");
    const std::string errPath = dir.File("stderr" + tag + ".txt");
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, share, &inherit, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, share, &inherit, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    // If the start fails, exitCode keeps 0xFFFFFFFF and the child writes nothing to either file.
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                       nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    run.out = harness::ReadFileBytes(outPath).value_or("");
    run.err = harness::ReadFileBytes(errPath).value_or("");
    return run;
}

} // namespace tooltest
