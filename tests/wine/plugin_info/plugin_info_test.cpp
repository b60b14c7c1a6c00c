// GetPluginInfo of the real Tickwell.dll, loaded as the host loads it and
// asked before any InitGlobalModule.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TorvaneSDK.h"

namespace {

using GetPluginInfoFunction = tw::PluginInfo*(__stdcall*)();

// The order is part of the check: a name's index is the number used in row 16 and by LanguageLine,
// so 13 is english and 36 is russian.
const char* const kLanguages[46] = {
    "afrikaans",  "arabic",     "bosnian",  "breton",    "bulgarian",   "castellano", "catalan",
    "cherokee",   "chinese",    "croatian", "czech",     "danish",      "dutch",      "english",
    "esperanto",  "estonian",   "euskara",  "finnish",   "french",      "galician",   "german",
    "greek",      "hebrew",     "hellenic", "hungarian", "hindonesian", "italian",    "japanese",
    "lithuanian", "macedonian", "malay",    "mongolian", "norwegian",   "polish",     "portuguese",
    "romanian",   "russian",    "serbian",  "slovak",    "slovenian",   "spanish",    "swedish",
    "taiwanese",  "thai",       "turkish",  "ukrainian"};

// Changes only the letters a to z, independent of the locale, which is enough for the names above.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// What the probe prints for a list with these indexes in capitals.
std::string LanguageLine(std::vector<int> upper) {
    std::string line = "languages";
    for (int i = 0; i < 46; ++i) {
        bool capital = false;
        // True when i is among the given indexes; an empty list leaves every name in small
        // letters.
        for (int u : upper)
            capital = capital || u == i;
        line += " " + (capital ? Upper(kLanguages[i]) : std::string(kLanguages[i]));
    }
    return line;
}

// Keeps the closing backslash, so a file name can be added directly: "C:\t\a.exe" gives "C:\t\".
// The test's DLL, probe and host libraries are all looked for here.
std::string ProgramFolder() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.rfind('\\') + 1);
}

// A full path, so the DLL beside the test program is loaded whatever the current folder is. The
// probe, which runs in another folder, gets the same path.
std::string PluginPath() {
    return ProgramFolder() + "Tickwell.dll";
}

// The number is the address of a pointer to the text, not of the text itself, so it takes one more
// step than the list rows do.
const char* CellText(std::uintptr_t cell) {
    return *reinterpret_cast<const char* const*>(cell);
}

// Holds the DLL for the length of a test. The record, its rows and their texts are reached through
// the plugin's pointers, so this object must outlive their use.
struct LoadedPlugin {
    HMODULE module = LoadLibraryA(PluginPath().c_str());
    ~LoadedPlugin() {
        if (module)
            FreeLibrary(module);
    }
    // Gives null when the export is missing. The module must have loaded, which the test asserts
    // first.
    GetPluginInfoFunction GetPluginInfo() const {
        return reinterpret_cast<GetPluginInfoFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, "GetPluginInfo")));
    }
};

TEST(PluginInfoInHost, RecordAndTableAreCompleteAndStable) {
    LoadedPlugin plugin;
    ASSERT_NE(plugin.module, nullptr) << PluginPath();
    GetPluginInfoFunction getInfo = plugin.GetPluginInfo();
    ASSERT_NE(getInfo, nullptr);

    tw::PluginInfo* info = getInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->size, 24u);
    EXPECT_STREQ(info->name, "Tickwell");
    // Compares the pointers: both fields must share one text, not just equal ones.
    EXPECT_EQ(info->section, info->name);
    // Stops here on a wrong count, since the checks below index rows up to 195.
    ASSERT_EQ(info->rowCount, 196u);
    const tw::SettingRow* rows = info->rows;
    // Copies of the rows and the description, taken before the second call. That call returns the
    // same memory, so comparing through the old pointers would compare it with itself.
    std::vector<tw::SettingRow> firstRows(rows, rows + 196);
    std::string firstDescription = info->description;

    EXPECT_EQ(getInfo(), info);
    EXPECT_EQ(info->rows, rows);
    // Compares raw bytes, so the pointers inside the rows must stay the same too, not only the
    // texts behind them.
    EXPECT_EQ(std::memcmp(firstRows.data(), rows, 196 * sizeof(tw::SettingRow)), 0);
    EXPECT_EQ(info->description, firstDescription);

    // Page and label rows.
    EXPECT_EQ(rows[0].key, nullptr);
    EXPECT_EQ(rows[0].type, 26u);
    EXPECT_STREQ(rows[0].caption, "Общие");
    EXPECT_EQ(rows[1].key, nullptr);
    EXPECT_EQ(rows[1].type, 19u);
    EXPECT_STREQ(rows[1].caption, "Расположение Часов");
    EXPECT_EQ(rows[195].key, nullptr);
    EXPECT_STREQ(rows[195].caption, "Детали - About/Tickwell.");
    EXPECT_STREQ(rows[3].key, "XPos");
    EXPECT_EQ(rows[3].value, 290u);

    // The voice language row: default "english", the 46 languages in any case.
    EXPECT_STREQ(rows[16].key, "Voice Language");
    // 272 is 256 + 16, so this row also passes the (type & 255) == 16 test further down and has to
    // be left out there by its index.
    EXPECT_EQ(rows[16].type, 272u);
    EXPECT_EQ(rows[16].value, 13u);
    // The last valid index, one less than the 46 names.
    EXPECT_EQ(rows[16].data1, 45u);
    auto languages = reinterpret_cast<const char* const*>(rows[16].data2);
    // Case is ignored because a voice pack in the Plugins folder turns its language into capitals.
    for (int i = 0; i < 46; ++i)
        EXPECT_STRCASEEQ(languages[i], kLanguages[i]) << i;

    // The file rows reach their filters through cells.
    struct FileCase {
        int row;
        const char *description, *pattern;
    } files[] = {
        {83, "Wave Files (*.wav)", "*.wav;"},
        {90, "Wave Files (*.wav)", "*.wav;"},
        {121, "Pictures (*.bmp;*.jpg;*.png;*.3pic)", "*.bmp;*.jpg;*.png;*.3pic;"},
    };
    for (const auto& f : files) {
        // Both value and data1 hold cells here, one for the description and one for the pattern.
        EXPECT_STREQ(CellText(rows[f.row].value), f.description) << f.row;
        EXPECT_STREQ(CellText(rows[f.row].data1), f.pattern) << f.row;
    }

    // Every other list row points into one array of 49 option texts.
    const char* const* base = nullptr;
    // Finds the start of the shared array as the lowest list address in the table. Row 16 is
    // skipped because its names are an array of their own.
    for (int i = 0; i < 196; ++i)
        if ((rows[i].type & 255) == 16 && i != 16) {
            auto list = reinterpret_cast<const char* const*>(rows[i].data2);
            if (!base || list < base)
                base = list;
        }
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(reinterpret_cast<const char* const*>(rows[2].data2), base);
    EXPECT_EQ(rows[22].data2, rows[2].data2); // both Z-Orders share the placement list
    // data1 is the last index a row offers, so with the same list row 2 offers entries 0 to 3 and
    // row 22 only 0 to 2.
    EXPECT_EQ(rows[2].data1, 3u);
    EXPECT_EQ(rows[22].data1, 2u);
    for (int i = 0; i < 196; ++i)
        if ((rows[i].type & 255) == 16 && i != 16) {
            auto list = reinterpret_cast<const char* const*>(rows[i].data2);
            // The list's offset in the array plus its last index must stay below 49. Row 2 starts
            // at offset 0 and ends at 0 + 3 = 3.
            EXPECT_LT(list - base + static_cast<std::ptrdiff_t>(rows[i].data1), 49) << i;
        }
    // The first, one middle and the last entry pin the array's order and its length of 49.
    EXPECT_STREQ(base[0], "На Рабочем столе");
    EXPECT_STREQ(base[7], "Приэрак");
    EXPECT_STREQ(base[48], "Задний план");

    const std::string alarmHelp =
        "Используйте 24-часовой формат ( [0-23] : [0-59] ).\r\n\r\nПримеры:\r\n   18:45\t- "
        "Будильник звонит в 06:45 PM.\r\n   1:5\t- Будильник звонит в 01:05 AM.\r\n   "
        "0:45\t- Будильник звонит в 12:45 AM.\r\n   6:0\t- Будильник звонит в 06:00 AM.\r\n";
    // rfind with position 0 can match only at the start, so this tests how the text begins. The
    // next check finds the help as a block between line breaks.
    EXPECT_EQ(firstDescription.rfind("Tickwell v2.5\r\n", 0), 0u);
    EXPECT_NE(firstDescription.find("\r\n" + alarmHelp + "\r\n\r\n"), std::string::npos);
}

// The probe, copied into a folder of its own, is the host's program there:
// the plugin looks for voice packs in that folder's Plugins.
class Probe {
public:
    Probe() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id and tick count keep the folder apart from those of other runs;
        // CreateDirectoryA fails if the name is taken, and then ok_ stays false.
        folder_ = std::string(temp) + "tw_plugin_info_" + std::to_string(GetCurrentProcessId()) +
                  "_" + std::to_string(GetTickCount());
        // Each step needs the ones before it, and the program starts last, when its libraries are
        // in place. After a failure the destructor still removes what was made.
        ok_ = CreateDirectoryA(folder_.c_str(), nullptr) &&
              CreateDirectoryA(PluginsFolder().c_str(), nullptr) &&
              CopyFileA((ProgramFolder() + "plugin_info_probe.exe").c_str(), Program().c_str(),
                        FALSE) &&
              CopyHostLibraries() && Start();
    }
    ~Probe() {
        if (input_) {
            // Either the command or the closed pipe ends the probe's loop, so it leaves even if
            // the command could not be written.
            Send("quit");
            CloseHandle(input_);
        }
        if (process_) {
            // The files can be deleted only once the process is gone, because Windows keeps a
            // running program's file locked. A probe that hangs is ended after ten seconds.
            if (WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0)
                TerminateProcess(process_, 1);
            CloseHandle(process_);
        }
        if (output_)
            CloseHandle(output_);
        // RemoveDirectoryA takes only empty folders, so the packs and folders left by a test go
        // first. The dot test skips "." and "..".
        WIN32_FIND_DATAA entry;
        HANDLE search = FindFirstFileA((PluginsFolder() + "\\*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string path = PluginsFolder() + "\\" + entry.cFileName;
                if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA(path.c_str());
                else if (entry.cFileName[0] != '.')
                    RemoveDirectoryA(path.c_str());
            } while (FindNextFileA(search, &entry));
            FindClose(search);
        }
        RemoveDirectoryA(PluginsFolder().c_str());
        DeleteFileA(Program().c_str());
        DeleteFileA((folder_ + "\\starter.dll").c_str());
        DeleteFileA((folder_ + "\\drawpng.dll").c_str());
        RemoveDirectoryA(folder_.c_str());
    }

    bool Ok() const { return ok_; }
    std::string PluginsFolder() const { return folder_ + "\\Plugins"; }

    // Sends one command and returns the probe's answer line.
    std::string Ask(const std::string& command) {
        // Commands and answers go strictly in turn: one line out, one line back. The read blocks
        // until a line ends or the probe closes its output, so every command must be one that gets
        // an answer.
        if (!Send(command))
            return "(probe gone)";
        std::string line;
        char c;
        DWORD read = 0;
        // Reads byte by byte so that it stops right after the line end and takes nothing of a
        // later answer. A closed pipe ends the loop with what has come so far.
        while (ReadFile(output_, &c, 1, &read, nullptr) && read == 1 && c != '\n')
            if (c != '\r') // the probe's standard output is in text mode
                line += c;
        return line;
    }

private:
    std::string Program() const { return folder_ + "\\probe.exe"; }
    // As in a real host, the host's libraries stand beside its program.
    bool CopyHostLibraries() const {
        for (const char* dll : {"starter.dll", "drawpng.dll"}) {
            if (!CopyFileA((ProgramFolder() + dll).c_str(), (folder_ + "\\" + dll).c_str(), FALSE))
                return false;
        }
        return true;
    }

    // Adds the line end that the probe's fgets waits for. A partial write counts as failure, as
    // does a pipe whose reader has gone.
    bool Send(const std::string& command) {
        std::string line = command + "\n";
        DWORD written = 0;
        return WriteFile(input_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
               written == line.size();
    }

    bool Start() {
        // Both pipes are made inheritable because the probe must receive their far ends as its
        // standard handles.
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE childIn = nullptr, childOut = nullptr;
        if (!CreatePipe(&childIn, &input_, &inherit, 0))
            return false;
        if (!CreatePipe(&output_, &childOut, &inherit, 0)) {
            CloseHandle(childIn);
            return false;
        }
        // Takes our own ends out of the inheritance. Otherwise the probe would hold a writing end
        // of its own input and never see it close.
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION started = {};
        // The quotes keep paths with spaces in one piece; the second path becomes the probe's
        // argv[1].
        std::string commandLine = "\"" + Program() + "\" \"" + PluginPath() + "\"";
        BOOL ok = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 folder_.c_str(), &startup, &started);
        // Closed whether or not the start worked. While we held childOut, the read in Ask would
        // not end if the probe died.
        CloseHandle(childIn);
        CloseHandle(childOut);
        if (!ok)
            return false;
        CloseHandle(started.hThread);
        // Kept for the destructor, which waits on it; the thread handle has no further use.
        process_ = started.hProcess;
        return true;
    }

    std::string folder_;
    bool ok_ = false;
    // Null means not opened, which lets the destructor clean up after a start that failed halfway.
    HANDLE input_ = nullptr, output_ = nullptr, process_ = nullptr;
};

// Two bytes are enough because the tests need only a file with the right name, not a pack that
// loads. The handle is closed before the return, so the plugin finds a finished file.
bool PutFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, "MZ", 2, &written, nullptr);
    CloseHandle(file);
    return true;
}

TEST(PluginInfoInHost, VoicePackMarksItsLanguageUntilUnloaded) {
    Probe probe;
    ASSERT_TRUE(probe.Ok());
    const std::string pack = probe.PluginsFolder() + "\\RUSSIAN.Talk";

    ASSERT_EQ(probe.Ask("load"), "loaded");
    // The starting point: with an empty Plugins folder no name is in capitals.
    EXPECT_EQ(probe.Ask("call"), LanguageLine({}));

    ASSERT_TRUE(PutFile(pack));
    // The same loaded plugin sees the new file, so the folder is looked at on a later call too,
    // not only at the first. Index 36 is russian.
    EXPECT_EQ(probe.Ask("call"), LanguageLine({36}));

    ASSERT_TRUE(DeleteFileA(pack.c_str()));
    EXPECT_EQ(probe.Ask("call"), LanguageLine({36})) << "marks stay while the plugin is loaded";

    // A fresh load starts in small letters; a pack's name is matched without case.
    ASSERT_EQ(probe.Ask("unload"), "unloaded");
    ASSERT_EQ(probe.Ask("load"), "loaded");
    // RUSSIAN.Talk is already deleted, so capitals here could only be left over from the first
    // load.
    EXPECT_EQ(probe.Ask("call"), LanguageLine({}));
    ASSERT_TRUE(PutFile(probe.PluginsFolder() + "\\english.talk"));
    // The folder's name would fit german, index 20, so only its being a folder keeps that name in
    // small letters.
    ASSERT_TRUE(CreateDirectoryA((probe.PluginsFolder() + "\\GERMAN.Talk").c_str(), nullptr));
    EXPECT_EQ(probe.Ask("call"), LanguageLine({13})) << "a folder is no voice pack";
    RemoveDirectoryA((probe.PluginsFolder() + "\\GERMAN.Talk").c_str());
}

// The DLL's version resource carries project(VERSION), in numbers and in its texts.
TEST(PluginVersion, TheResourceCarriesTheProjectsVersion) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(PluginPath().c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(PluginPath().c_str(), 0, size, data.data()));
    // VerQueryValueA returns pointers into data, so the buffer must live as long as fixed and text
    // are read.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    for (const auto& [high, low] :
         {std::pair{fixed->dwFileVersionMS, fixed->dwFileVersionLS},
          std::pair{fixed->dwProductVersionMS, fixed->dwProductVersionLS}}) {
        const std::string numbers = std::to_string(HIWORD(high)) + "." +
                                    std::to_string(LOWORD(high)) + "." +
                                    std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
        EXPECT_EQ(numbers, TW_VERSION_FOUR);
    }
    for (const char* name : {"FileVersion", "ProductVersion"}) {
        // The texts are stored under a language and a code page in hex: 0419 is Russian and 04E3
        // is 1251. A resource built with another pair would not be found under this key.
        const std::string key = std::string("\\StringFileInfo\\041904E3\\") + name;
        char* text = nullptr;
        ASSERT_TRUE(
            VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&text), &length))
            << name;
        EXPECT_STREQ(text, TW_VERSION_FOUR) << name;
    }
}

} // namespace
