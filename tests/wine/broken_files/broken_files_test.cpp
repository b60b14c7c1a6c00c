// Every file the clock reads, broken every way a disk, another program or a user breaks it:
// the configuration, each picture of the default skin, the chime and alarm sounds, each voice
// pack and the alarm import file, each missing, empty, cut at half, random bytes, 100 MB, a
// folder in its place, held open by another without sharing, or read-only. For every pair the
// real plugin starts in the stand-in shell, ticks, tests its alarm sound and stops within a
// deadline; the message boxes are the ones the loader gives for what it could not use; and the
// configuration file is byte for byte as it was, but for the keys the plugin writes for that
// file.
//
// This program lies in a folder of its own with its own copies of the plugin, the default
// skin and the packs, so it can break them in place; each row puts its file back.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "plugin_shell.h"
#include "st_api.h"

namespace brokenfiles {
namespace {

using namespace harness;

constexpr UINT kMsgAlarmImportDone = WM_USER + 43;
constexpr UINT kMsgAlarmTestDone = WM_USER + 47;
constexpr WPARAM kCmdTestAlarm = 0x0402;
constexpr UINT_PTR kTimerTick = 1;
constexpr int kEnglish = 13;
constexpr int kRussian = 36;
constexpr DWORD kRowDeadlineMs = 60000;
constexpr long long kHugeBytes = 100LL * 1024 * 1024;

const char kNoCalendarPicture[] =
    "Картинка Фона Календаря не найдена.\r\nКалендарь будет отключён.\r\nИзвините!";
const char kPackRefused[] = "Ошибка при загрузке файла ";

enum class Fault { Missing, Empty, Half, Random, Huge, Folder, Held, ReadOnly };
const Fault kFaults[] = {Fault::Missing, Fault::Empty,  Fault::Half, Fault::Random,
                         Fault::Huge,    Fault::Folder, Fault::Held, Fault::ReadOnly};

const char* FaultName(Fault f) {
    switch (f) {
        case Fault::Missing: return "Missing";
        case Fault::Empty: return "Empty";
        case Fault::Half: return "Half";
        case Fault::Random: return "RandomBytes";
        case Fault::Huge: return "HundredMegabytes";
        case Fault::Folder: return "Folder";
        case Fault::Held: return "HeldWithoutSharing";
        case Fault::ReadOnly: return "ReadOnly";
    }
    return "";
}

enum class Role { Configuration, Picture, ChimeSound, AlarmSound, VoicePack, AlarmFile };

struct BrokenFile {
    Role role;
    std::string name; // for the row's name
    std::string key;  // the picture's key
    std::string file; // the picture's name as stored, the pack's or the import file's name
    int language = 0; // the pack's "Voice Language"
};

// ---- The files ----------------------------------------------------------------------------

std::string Program(const std::string& name) {
    return shell::ProgramFolder() + name;
}

// The picture keys of the default skin: every key whose value names a file of the skin.
std::vector<BrokenFile> SkinPictures() {
    std::vector<BrokenFile> pictures;
    const std::optional<std::string> skin = DefaultSkinSection();
    if (!skin)
        return pictures;
    size_t at = 0;
    while (at < skin->size()) {
        size_t end = skin->find('\n', at);
        if (end == std::string::npos)
            end = skin->size();
        std::string line = skin->substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos || line.rfind("Skins\\Default\\", equals + 1) != equals + 1)
            continue;
        BrokenFile f{Role::Picture, "", line.substr(0, equals), line.substr(equals + 1)};
        for (char c : f.key)
            if (std::isalnum(static_cast<unsigned char>(c)))
                f.name += c;
        pictures.push_back(f);
    }
    return pictures;
}

std::vector<BrokenFile> AllFiles() {
    std::vector<BrokenFile> files = {{Role::Configuration, "Configuration", "", "Torvane.cfg"}};
    for (const BrokenFile& picture : SkinPictures())
        files.push_back(picture);
    files.push_back({Role::ChimeSound, "ChimeWaveFile", "Chime Wave File", "chime.wav"});
    files.push_back({Role::AlarmSound, "AlarmWaveFile", "Alarm Wave File", "alarm.wav"});
    files.push_back({Role::VoicePack, "EnglishPack", "", "Plugins\\ENGLISH.Talk", kEnglish});
    files.push_back({Role::VoicePack, "RussianPack", "", "Plugins\\RUSSIAN.Talk", kRussian});
    files.push_back({Role::AlarmFile, "AlarmsPlc", "", "Plugins\\Alarms.plc"});
    return files;
}

// A short tone as a PCM WAV file at a rate none of the plugin's own sounds has (8000 Hz, mono,
// 8 bits), so a capture of the sound device tells it from the embedded sounds.
constexpr int kToneRate = 8000;

std::string Tone(int milliseconds, int hertz) {
    const int samples = kToneRate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i)
        data += static_cast<char>((i * hertz * 2 / kToneRate) % 2 != 0 ? 0xC0 : 0x40);
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    return "RIFF" + u32(uint32_t(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(kToneRate) + u32(kToneRate) + u16(1) + u16(8) + "data" + u32(uint32_t(data.size())) +
           data;
}

const char kImport[] = "ALARM4=1\r\nTIME4=7:15\r\nMESSAGE4=Проверка сломанных файлов\r\n";

// ---- The faults ---------------------------------------------------------------------------

// One file broken while the object lives; the destructor puts the original back.
class Breakage {
public:
    Breakage(std::string path, std::optional<std::string> original, Fault fault, unsigned seed)
        : path_(std::move(path)), original_(std::move(original)) {
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path_.c_str());
        const std::string bytes = original_.value_or("");
        switch (fault) {
            case Fault::Missing: break;
            case Fault::Empty: ok_ = WriteFileBytes(path_, ""); break;
            case Fault::Half: ok_ = WriteFileBytes(path_, bytes.substr(0, bytes.size() / 2)); break;
            case Fault::Random: {
                std::mt19937 random(seed);
                std::string noise(bytes.size() < 4096 ? 4096 : bytes.size(), '\0');
                for (char& c : noise)
                    c = static_cast<char>(random());
                ok_ = WriteFileBytes(path_, noise);
                break;
            }
            case Fault::Huge: {
                // The file's own bytes and then zeros to 100 MB, made by moving its end: the
                // disk holds it sparse, so a row takes no time to write it.
                ok_ = WriteFileBytes(path_, bytes);
                HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
                LARGE_INTEGER size;
                size.QuadPart = kHugeBytes;
                ok_ = ok_ && file != INVALID_HANDLE_VALUE &&
                      SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
                if (file != INVALID_HANDLE_VALUE)
                    CloseHandle(file);
                break;
            }
            case Fault::Folder: ok_ = CreateDirectoryA(path_.c_str(), nullptr) != FALSE; break;
            case Fault::Held:
                // Another program's handle without sharing: Wine's server checks sharing over
                // every open handle of the file, whichever process holds it, so a handle of
                // ours refuses the plugin and the host exactly as another program's would.
                ok_ = WriteFileBytes(path_, bytes);
                held_ = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                ok_ = ok_ && held_ != INVALID_HANDLE_VALUE;
                break;
            case Fault::ReadOnly:
                ok_ = WriteFileBytes(path_, bytes) &&
                      SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY);
                break;
        }
    }
    ~Breakage() {
        Release();
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveTree(path_);
        if (original_)
            WriteFileBytes(path_, *original_);
    }
    Breakage(const Breakage&) = delete;
    Breakage& operator=(const Breakage&) = delete;
    bool Made() const { return ok_; }
    void Release() {
        if (held_ != INVALID_HANDLE_VALUE)
            CloseHandle(held_);
        held_ = INVALID_HANDLE_VALUE;
    }

private:
    std::string path_;
    std::optional<std::string> original_;
    bool ok_ = true;
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

// ---- What a row waits for -----------------------------------------------------------------

// Counts the messages of one kind this thread takes from its queue.
class Taken {
public:
    explicit Taken(UINT message) : message_(message) {
        if (counting().empty())
            hook = SetWindowsHookExA(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId());
        counting().push_back(this);
    }
    ~Taken() {
        std::erase(counting(), this);
        if (counting().empty()) {
            UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
    }
    Taken(const Taken&) = delete;
    Taken& operator=(const Taken&) = delete;
    int Count() const { return count_; }

private:
    static std::vector<Taken*>& counting() {
        static std::vector<Taken*> all;
        return all;
    }
    static LRESULT CALLBACK OnMessage(int code, WPARAM removed, LPARAM message) {
        const MSG* m = reinterpret_cast<const MSG*>(message);
        if (code == HC_ACTION && removed == PM_REMOVE)
            for (Taken* t : counting())
                t->count_ += m->message == t->message_ ? 1 : 0;
        return CallNextHookEx(nullptr, code, removed, message);
    }
    static inline HHOOK hook = nullptr;
    UINT message_;
    int count_ = 0;
};

// Ends the process when a row has not finished by its deadline: a hang fails the run with the
// row's name instead of holding it until ctest's time-out.
class Deadline {
public:
    Deadline(std::string row, DWORD ms)
        : thread_([this, row = std::move(row), ms] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return over_; })) {
                  std::fprintf(stderr, "[ HANG ] %s took more than %lu ms\n", row.c_str(),
                               static_cast<unsigned long>(ms));
                  std::fflush(stderr);
                  TerminateProcess(GetCurrentProcess(), 3);
              }
          }) {}
    ~Deadline() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            over_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;
};

// ---- The configuration --------------------------------------------------------------------

// Lines of a text as the store reads them: each ends at CR LF, LF or a lone CR (the store
// writes every line end in the file's first style, a choice of its own); the last may be cut.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find_first_of("\r\n", at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string KeyOf(const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || line.empty() || line[0] == '[' || line[0] == ';')
        return {};
    size_t begin = 0, end = equals;
    while (begin < end && line[begin] == ' ')
        ++begin;
    while (end > begin && line[end - 1] == ' ')
        --end;
    return line.substr(begin, end - begin);
}

// What a row allows the plugin to write: these keys, each to one of its values ("" in the
// list: any value).
struct Allowed {
    std::vector<std::pair<std::string, std::string>> keys;
    bool Has(const std::string& key, const std::string& value) const {
        for (const auto& [k, v] : keys)
            if (k == key && (v.empty() || v == value))
                return true;
        return false;
    }
    bool HasKey(const std::string& key) const {
        for (const auto& entry : keys)
            if (entry.first == key)
                return true;
        return false;
    }
};

// The file afterwards holds every line it held before, in order, but for lines of the keys
// allowed, which may have changed to an allowed value; any new line is an allowed key's.
testing::AssertionResult KeptButFor(const std::string& before, const std::string& after,
                                    const Allowed& allowed) {
    if (before == after)
        return testing::AssertionSuccess();
    const std::vector<std::string> old = Lines(before), now = Lines(after);
    size_t j = 0;
    for (size_t i = 0; i < old.size(); ++i) {
        const std::string key = KeyOf(old[i]);
        // Skip new lines of allowed keys.
        while (j < now.size() && now[j] != old[i] && !KeyOf(now[j]).empty() &&
               allowed.Has(KeyOf(now[j]), now[j].substr(now[j].find('=') + 1)) &&
               !(allowed.HasKey(key) && KeyOf(now[j]) == key))
            ++j;
        if (j < now.size() && now[j] == old[i]) {
            ++j;
            continue;
        }
        if (!key.empty() && allowed.HasKey(key) && j < now.size() && KeyOf(now[j]) == key &&
            allowed.Has(key, now[j].substr(now[j].find('=') + 1))) {
            ++j;
            continue;
        }
        return testing::AssertionFailure()
               << "line " << i + 1 << " \"" << old[i] << "\" is "
               << (j < now.size() ? "\"" + now[j] + "\"" : std::string("gone"));
    }
    for (; j < now.size(); ++j) {
        const std::string key = KeyOf(now[j]);
        if (now[j].empty() ||
            (!key.empty() && allowed.Has(key, now[j].substr(now[j].find('=') + 1))))
            continue;
        if (now[j] == "[Tickwell]")
            continue;
        return testing::AssertionFailure() << "a new line \"" << now[j] << "\"";
    }
    return testing::AssertionSuccess();
}

// The configuration of every row: the default skin's clock, a popup with its calendar shown,
// the two sounds in the row's folder, English speech on request; as the plugin leaves it after
// a start, so that a start with every file sound changes nothing in it.
std::string BaseConfig(const TempDir& sounds, int mode) {
    return DefaultSkinConfig(
        {"Clock Z-Order=" + std::to_string(mode), "XPos=420", "YPos=80", "Calendar XPos=120",
         "Calendar YPos=330", "Tray Icon=1", "Play Chimes=2", "Say Time=0",
         "Voice Language=" + std::to_string(kEnglish), "LangCache=" + std::to_string(kEnglish),
         "Chime Wave File=" + sounds.File("chime.wav"),
         "Alarm Wave File=" + sounds.File("alarm.wav")});
}

// A run of the plugin over a folder: started, a tick, its alarm sound tested, stopped.
struct RunSeen {
    bool started = false;
    bool clock = false;
    std::vector<std::string> messages;
    std::vector<Capture> sounds; // what the alarm test played
    int mode = -1;               // where the clock stood: 0 desktop, 3 taskbar, 1 neither
};

RunSeen RunOnce(const HostFolder& folder, bool testAlarm) {
    RunSeen seen;
    DialogWatcher boxes({}, Press(IDOK));
    Taken imports(kMsgAlarmImportDone);
    {
        // A taskbar the default skin's face fits in.
        ShellSettings settings;
        settings.taskbarThickness = 80;
        PluginShell session(folder, settings);
        seen.started = session.Start();
        HWND clock = session.Clock();
        seen.clock = clock != nullptr;
        if (clock != nullptr) {
            const HWND parent = GetParent(clock);
            seen.mode = parent == shell::TaskbarWindow(session.Shell())   ? 3
                        : parent == shell::DesktopWindow(session.Shell()) ? 0
                                                                          : 1;
            // The start's import of the alarm file, seen through.
            EXPECT_TRUE(PumpUntil([&] { return imports.Count() >= 1; }, 20000))
                << "the start's alarm import did not end";
            SendMessageA(clock, WM_TIMER, kTimerTick, 0);
            if (testAlarm) {
                ClearCaptures();
                Taken tested(kMsgAlarmTestDone);
                SendMessageA(clock, WM_COMMAND, kCmdTestAlarm, 0);
                EXPECT_TRUE(PumpUntil([&] { return tested.Count() >= 1; }, 20000))
                    << "the alarm test did not end";
                seen.sounds = ListCaptures();
            }
        }
        session.Stop();
    }
    for (const DialogSeen& box : boxes.WaitFor(0, 0)) {
        EXPECT_EQ(box.caption, "Tickwell");
        for (const std::string& text : box.texts)
            seen.messages.push_back(text);
    }
    return seen;
}

// ---- The table ----------------------------------------------------------------------------

struct Row {
    BrokenFile file;
    Fault fault;
    int mode = 1; // "Clock Z-Order": a popup unless the row says
};

std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (const BrokenFile& file : AllFiles())
        for (Fault fault : kFaults)
            rows.push_back({file, fault});
    return rows;
}

// The pictures whose use differs by placement, on the desktop (a region cut from the main
// picture) and in the taskbar (docked, with its taskbar skin), beside the popup of every row.
std::vector<Row> PlacementRows() {
    std::vector<Row> rows;
    for (const BrokenFile& file : SkinPictures())
        if (file.key == "Main Skin" || file.key == "Taskbar Skin" ||
            file.key == "Calendar Background")
            for (int mode : {0, 3})
                for (Fault fault : kFaults)
                    rows.push_back({file, fault, mode});
    return rows;
}

const char* ModeName(int mode) {
    return mode == 0 ? "OnTheDesktop" : mode == 3 ? "InTheTaskbar" : "Popup";
}

std::string RowText(const Row& row) {
    return row.file.name + " " + FaultName(row.fault) + " " + ModeName(row.mode);
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << RowText(row);
}

std::string RowName(const testing::TestParamInfo<Row>& info) {
    std::string name = info.param.file.name + "_" + FaultName(info.param.fault);
    return info.param.mode == 1 ? name : name + "_" + ModeName(info.param.mode);
}

// A picture as the host loads it (the name as the skin stores it), from the file as it is now.
bool PictureLoads(const std::string& file) {
    std::string name = file;
    tw::HostPicture picture{};
    picture.fileName = name.data();
    picture.mode = tw::kLoadPicture;
    LoadImageEx(&picture);
    const bool loaded = picture.bitmap != nullptr;
    if (loaded)
        FreePicture(&picture);
    return loaded;
}

// The sounds every row names, in a folder of the process's.
const TempDir& Sounds() {
    static TempDir dir;
    static bool written = WriteFileBytes(dir.File("chime.wav"), Tone(120, 880)) &&
                          WriteFileBytes(dir.File("alarm.wav"), Tone(120, 660));
    EXPECT_TRUE(written);
    return dir;
}

// The configuration as the plugin leaves it with every file sound, made once for each mode.
const std::string& Settled(int mode) {
    static std::map<int, std::string> settled;
    if (settled.count(mode) != 0)
        return settled[mode];
    std::string& text = settled[mode];
    text = [mode] {
        HostFolder folder;
        EXPECT_TRUE(folder.WriteConfig(BaseConfig(Sounds(), mode)));
        const RunSeen settle = RunOnce(folder, false);
        EXPECT_TRUE(settle.clock);
        EXPECT_TRUE(settle.messages.empty()) << settle.messages.front();
        const RunSeen again = RunOnce(folder, false);
        EXPECT_TRUE(again.messages.empty());
        return folder.Config().value_or("");
    }();
    return text;
}

class BrokenFiles : public testing::TestWithParam<Row> {};

TEST_P(BrokenFiles, StartsTellsWhatTheRulesSayAndKeepsTheConfiguration) {
    const Row& row = GetParam();
    const std::string rowName = RowText(row);
    Deadline deadline(rowName, kRowDeadlineMs);
    const std::string import = Program("Plugins\\Alarms.plc");
    DeleteFileA(import.c_str());
    const std::string& settled = Settled(row.mode);
    ASSERT_FALSE(settled.empty());
    HostFolder folder(settled);

    std::string path;
    std::optional<std::string> original;
    switch (row.file.role) {
        case Role::Configuration:
            path = folder.configPath;
            original = settled;
            break;
        case Role::Picture:
            path = Program(row.file.file);
            original = ReadFileBytes(path);
            ASSERT_TRUE(original.has_value()) << path;
            break;
        case Role::ChimeSound:
        case Role::AlarmSound:
            path = Sounds().File(row.file.file);
            original = ReadFileBytes(path);
            break;
        case Role::VoicePack:
            path = Program(row.file.file);
            original = ReadFileBytes(path);
            ASSERT_TRUE(original.has_value()) << path;
            break;
        case Role::AlarmFile:
            path = import;
            original = std::string(kImport);
            break;
    }
    if (row.file.role == Role::VoicePack) {
        ASSERT_TRUE(folder.WriteConfig(
            WithKeys(settled, {"Voice Language=" + std::to_string(row.file.language),
                               "LangCache=" + std::to_string(row.file.language)})));
    }
    const std::string before = folder.Config().value_or("");

    std::optional<Breakage> broken;
    broken.emplace(path, original, row.fault,
                   static_cast<unsigned>(std::hash<std::string>()(rowName)));
    ASSERT_TRUE(broken->Made()) << "the fault could not be made";
    // The configuration as the fault left it, where it can be read.
    const std::string had = row.fault == Fault::Held || row.fault == Fault::Huge
                                ? before
                                : ReadFileBytes(folder.configPath).value_or("");
    // What the rules give for this file and fault.
    std::vector<std::string> expected;
    Allowed allowed;
    const bool calendarLost =
        (row.file.role == Role::Picture && row.file.key == "Calendar Background" &&
         !PictureLoads(row.file.file));
    if (row.file.role == Role::Configuration) {
        // What the loader reads: nothing when the file cannot be read; the store takes no
        // file beyond 16 MB.
        std::string readable;
        if (row.fault == Fault::Half)
            readable = before.substr(0, before.size() / 2);
        else if (row.fault == Fault::ReadOnly)
            readable = before;
        const bool hasCalendar =
            readable.find("\nCalendar Background=") != std::string::npos &&
            readable.find(".png", readable.find("\nCalendar Background=")) != std::string::npos;
        if (!hasCalendar)
            expected.push_back(kNoCalendarPicture);
        // A file that could be read and written takes the loader's writes; a new file holds
        // nothing else.
        for (int n = 0; n < 10; ++n)
            for (const std::string& key : {"Play Alarm " + std::to_string(n),
                                           "Alarm " + std::to_string(n) + " Time (24H Format)",
                                           "Message " + std::to_string(n)})
                allowed.keys.push_back({key, ""});
        for (const char* key : {"AlarmPlaying", "Talked", "PlayedChime"})
            allowed.keys.push_back({key, ""});
        allowed.keys.push_back({"Show Build-in Calendar", "0"});
        // The calendar placed beside the clock stores where it stands.
        allowed.keys.push_back({"Calendar XPos", ""});
        allowed.keys.push_back({"Calendar YPos", ""});
    }
    // A picture that is not there or holds no picture never loads, from the host's cache
    // neither.
    if (row.file.role == Role::Picture && row.fault != Fault::Half && row.fault != Fault::Huge &&
        row.fault != Fault::ReadOnly) {
        EXPECT_FALSE(PictureLoads(row.file.file)) << "the broken picture still loads";
    }
    if (calendarLost) {
        expected.push_back(kNoCalendarPicture);
        allowed.keys.push_back({"Show Build-in Calendar", "0"});
    }
    if (row.file.role == Role::Picture && row.file.key.ends_with("*"))
        allowed.keys.push_back({row.file.key, ""}); // the smart search may settle its name
    // A file that is there but is no pack is told. A folder is no file: in the chosen pack's
    // place the Russian pack stands in as for a missing one, and only the Russian pack, the
    // last resort, is opened (and refused) whatever lies there.
    if (row.file.role == Role::VoicePack &&
        (row.fault == Fault::Empty || row.fault == Fault::Half || row.fault == Fault::Random ||
         row.fault == Fault::Held || (row.fault == Fault::Folder && row.file.language == kRussian)))
        expected.push_back(kPackRefused);
    // What of the import file could be read is imported.
    const bool imported =
        row.file.role == Role::AlarmFile &&
        (row.fault == Fault::Half || row.fault == Fault::Huge || row.fault == Fault::ReadOnly);
    if (imported)
        for (const char* key : {"Play Alarm 4", "Alarm 4 Time (24H Format)", "Message 4"})
            allowed.keys.push_back({key, ""});

    const auto began = std::chrono::steady_clock::now();
    const RunSeen seen = RunOnce(folder, row.file.role == Role::AlarmSound);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    broken->Release();
    EXPECT_TRUE(seen.started);
    EXPECT_TRUE(seen.clock) << "no clock window";
    EXPECT_EQ(seen.mode, row.mode) << "the clock left its place";
    EXPECT_LT(took, 15000) << "the run took " << took << " ms";

    if (row.file.role == Role::AlarmSound) {
        // A missing sound (a folder is no file) is the embedded one; one that is there plays
        // as far as the system can play it, else nothing sounds.
        int own = 0, embedded = 0;
        for (const Capture& sound : seen.sounds)
            (sound.rate == kToneRate ? own : embedded) += sound.bytes > 0 ? 1 : 0;
        switch (row.fault) {
            case Fault::Missing:
            case Fault::Folder:
                EXPECT_GT(embedded, 0) << "the embedded alarm did not sound";
                EXPECT_EQ(own, 0);
                break;
            case Fault::Huge:
            case Fault::ReadOnly:
                EXPECT_GT(own, 0) << "the file did not sound";
                EXPECT_EQ(embedded, 0);
                break;
            case Fault::Half: EXPECT_EQ(embedded, 0); break;
            case Fault::Empty:
            case Fault::Random:
            case Fault::Held:
                EXPECT_EQ(own + embedded, 0) << "a file that cannot be played sounded";
                break;
        }
    }
    std::vector<std::string> got = seen.messages;
    for (std::string& text : got)
        if (text.rfind(kPackRefused, 0) == 0)
            text = kPackRefused;
    EXPECT_EQ(got, expected);

    // The configuration: unchanged, or changed only in the keys the plugin writes for it.
    if (row.file.role == Role::Configuration &&
        (row.fault == Fault::Folder || row.fault == Fault::Missing)) {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (row.fault == Fault::Folder) {
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                << "the folder is gone";
        } else if (attributes != INVALID_FILE_ATTRIBUTES) {
            EXPECT_TRUE(KeptButFor("", folder.Config().value_or(""), allowed));
        }
        return;
    }
    if (row.file.role == Role::AlarmFile) {
        // A file that could be opened is gone afterwards, a read-only one too (the import
        // takes the mark off to delete it); a folder and a file held by another stay.
        if (imported) {
            const Section stored = ReadSection(folder.configPath, "Tickwell").value_or(Section{});
            auto value = [&](const char* key) {
                return stored.count(key) != 0 ? stored.at(key) : std::string("(none)");
            };
            EXPECT_EQ(ReadSwitch(folder.configPath, "Play Alarm 4"), std::optional<bool>(true));
            EXPECT_EQ(value("Alarm 4 Time (24H Format)"), "07:15");
            EXPECT_EQ(value("Message 4"), row.fault == Fault::Half
                                              ? std::string()
                                              : std::string("Проверка сломанных файлов"));
        }
        const DWORD attributes = GetFileAttributesA(path.c_str());
        const bool left = row.fault == Fault::Folder || row.fault == Fault::Held;
        EXPECT_EQ(attributes != INVALID_FILE_ATTRIBUTES, left);
    }
    const std::optional<std::string> after = ReadFileBytes(folder.configPath);
    ASSERT_TRUE(after.has_value()) << "the configuration is gone";
    if (row.file.role == Role::Configuration) {
        const bool unchangeable =
            row.fault == Fault::Huge || row.fault == Fault::Held || row.fault == Fault::ReadOnly;
        if (unchangeable) {
            if (row.fault == Fault::Huge) {
                EXPECT_EQ(after->size(), size_t(kHugeBytes));
                EXPECT_EQ(after->compare(0, before.size(), before), 0) << "the text was changed";
            } else {
                EXPECT_TRUE(*after == before) << "the configuration was rewritten";
            }
        } else {
            EXPECT_TRUE(KeptButFor(had, *after, allowed));
        }
        return;
    }
    EXPECT_TRUE(KeptButFor(before, *after, allowed));
}

INSTANTIATE_TEST_SUITE_P(EveryFileEveryFault, BrokenFiles, testing::ValuesIn(AllRows()), RowName);
INSTANTIATE_TEST_SUITE_P(InThePlacementModes, BrokenFiles, testing::ValuesIn(PlacementRows()),
                         RowName);

} // namespace
} // namespace brokenfiles
