// The chimes and the talking clock of the real plugin: what reaches the sound device at a full
// hour, on request, without a pack, with a broken pack, after another language was chosen, and
// at a stop in mid-phrase.
#include "import_ledger.h"
#include "plugin_shell.h"
#include "sound/resource_cache.h"
#include "voice_test_support.h"
#include "base/plugin_messages.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {
namespace {

using voicetest::BinFile;
using voicetest::kPackOpenFlags;

constexpr DWORD kWaitMs = 60000;
constexpr int kBulgarian = 4; // the Russian recordings, copied in by the tests that choose it
constexpr int kEnglish = 13;
constexpr int kRussian = 36; // no Russian pack lies in the test programs' Plugins folder
constexpr int kThai = 43;
constexpr int kUkrainian = 45; // a DLL with code in its entry point (code_pack.cpp)

// The samples of a WAV file as the device receives them: its "data" chunk when it is mono
// 16-bit PCM at 11025 Hz, else "".
std::string DataChunk(const std::string& wav) {
    WAVEFORMATEX format{};
    if (wav.size() < 44 || wav.compare(8, 8, "WAVEfmt ") != 0)
        return {};
    std::memcpy(&format, wav.data() + 20, 16);
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.nChannels != 1 ||
        format.nSamplesPerSec != 11025 || format.wBitsPerSample != 16)
        return {};
    for (size_t at = 12; at + 8 <= wav.size();) {
        DWORD size = 0;
        std::memcpy(&size, wav.data() + at + 4, 4);
        if (wav.compare(at, 4, "data") == 0)
            return wav.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

// The samples of a WAVE resource of a module, or of a WAV file when `name` is empty.
std::string WaveSamples(const std::string& file, const std::string& name) {
    if (name.empty()) {
        const std::optional<std::string> wav = harness::ReadFileBytes(file);
        return wav ? DataChunk(*wav) : std::string();
    }
    HMODULE module = LoadLibraryExA(file.c_str(), nullptr, kPackOpenFlags);
    if (module == nullptr)
        return {};
    std::string wav;
    if (HRSRC found = FindResourceA(module, name.c_str(), "WAVE")) {
        if (HGLOBAL loaded = LoadResource(module, found))
            wav.assign(static_cast<const char*>(LockResource(loaded)),
                       SizeofResource(module, found));
    }
    FreeLibrary(module);
    return DataChunk(wav);
}

// The recordings expected, in order: (module file, resource name), or (WAV file, "").
using Sounds = std::vector<std::pair<std::string, std::string>>;

void ExpectCapturesAre(const Sounds& expected) {
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    ASSERT_EQ(captures.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string samples = WaveSamples(expected[i].first, expected[i].second);
        ASSERT_FALSE(samples.empty()) << expected[i].second;
        EXPECT_TRUE(harness::CaptureHolds(captures[i], samples))
            << "sound " << i << ": " << expected[i].second;
    }
}

std::vector<std::string> SoundLines(int voiceLanguage, std::vector<std::string> more = {}) {
    // Stored off the screen, shown in the corner of the work area: its lane keeps the tests
    // that click on a display away meanwhile.
    std::vector<std::string> lines = {
        harness::kNoCalendar, "Voice Language=" + std::to_string(voiceLanguage),
        "Talked=0",           "PlayedChime=0",
        "XPos=-3000",         "YPos=-3000"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

class Sound : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(harness::SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
        ASSERT_EQ(waveOutGetNumDevs(), 1u);
        harness::ClearCaptures();
    }
};

// ---- The full hour --------------------------------------------------------------------------
// Local time is fixed per process: these tests run through at_full_hour.sh, which starts the
// program with a POSIX TZ that puts its clock fifteen seconds before 04:00.

constexpr char kAtFullHour[] = "TW_SOUND_AT_FULL_HOUR";

// The clock is started at 03:59:45; the start's guards hand over before 04:00. "Play Chimes"
// and "Chime Wave File" as given; `strikes` of `chime` are expected, (file, name) as in
// Sounds, then the time.
void RunFullHour(int playChimes, const std::string& chimeFile, int strikes,
                 const std::pair<std::string, std::string>& chime) {
    if (std::getenv(kAtFullHour) == nullptr)
        GTEST_SKIP() << "runs through at_full_hour.sh";
    harness::PluginRun run(harness::TickwellSection(
        SoundLines(kEnglish, {"Play Chimes=" + std::to_string(playChimes), "Say Time=1", "Say24H=0",
                              "Chime Wave File=" + chimeFile})));
    SYSTEMTIME local;
    GetLocalTime(&local);
    ASSERT_EQ(local.wHour * 100 + local.wMinute, 359) << "the zone did not take";
    ASSERT_TRUE(run.Start());
    // Figure: from the full hour as this thread sees it to the first capture's first bytes
    // (the scheduler's one-second tick has its own phase).
    using Clock = std::chrono::steady_clock;
    ASSERT_TRUE(harness::PumpUntil(
        [] {
            SYSTEMTIME now;
            GetLocalTime(&now);
            return now.wHour == 4;
        },
        kWaitMs));
    const auto hour = Clock::now();
    ASSERT_TRUE(harness::PumpUntil(
        [] {
            const std::vector<harness::Capture> captures = harness::ListCaptures();
            return !captures.empty() && captures[0].bytes > 0;
        },
        kWaitMs));
    std::printf(
        "[ figure ] full hour to the first sample: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - hour).count()));
    // The strikes, then the three phrases of 04:00 in 12-hour speech from the English pack.
    const size_t count = size_t(strikes) + 3;
    ASSERT_TRUE(harness::WaitCapturesSettled(count, 40000, 2000))
        << harness::ListCaptures().size() << " sounds";
    const std::string english = BinFile("Plugins\\ENGLISH.Talk");
    Sounds expected(size_t(strikes), chime);
    for (const char* word : {"TI", "4C", "AM"})
        expected.emplace_back(english, word);
    ExpectCapturesAre(expected);
    run.Stop();
}

TEST_F(Sound, AtTheFullHourTheChimeStrikesAndTheTimeIsSaid) {
    // "Play Chimes" 2 strikes the hour's count; no "Chime Wave File": the embedded strike.
    RunFullHour(2, "", 4, {harness::TickwellPath(), "CHIMES"});
}

TEST_F(Sound, OneStrikeFromTheEmbeddedSoundWhenTheChimeFileIsMissing) {
    // "Play Chimes" 1 strikes once whatever the hour.
    RunFullHour(1, "missing.wav", 1, {harness::TickwellPath(), "CHIMES"});
}

TEST_F(Sound, AChimeFileNamedRelativeToTheShellsFolderIsStruck) {
    // at_full_hour.sh runs the program outside its folder: the name is found beside the
    // program, as the host finds it, not in the current folder.
    RunFullHour(1, "voicepacks\\TI.wav", 1, {BinFile("voicepacks\\TI.wav"), ""});
}

// Local time as seconds of the day.
int LocalSecond() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
}

constexpr int kFourOClock = 4 * 3600;

// Pumps until the local time is `second` of the day or later.
bool PumpUntilSecond(int second) {
    return harness::PumpUntil([&] { return LocalSecond() >= second; }, kWaitMs);
}

// "Play Chimes" 1 and "Say Time" 1, started by at_full_hour.sh at the time it was given, with
// the guards saved as given. The sounds heard up to 04:00:25 are a strike and the three
// phrases of 04:00, or nothing. The start must come in [startFrom, startBefore).
void RunAroundTheHour(bool savedTalked, bool savedPlayedChime, bool heard, int startFrom,
                      int startBefore) {
    if (std::getenv(kAtFullHour) == nullptr)
        GTEST_SKIP() << "runs through at_full_hour.sh";
    harness::PluginRun run(harness::TickwellSection(
        SoundLines(kEnglish, {"Play Chimes=1", "Say Time=1", "Say24H=0",
                              std::string("Talked=") + (savedTalked ? "1" : "0"),
                              std::string("PlayedChime=") + (savedPlayedChime ? "1" : "0")})));
    const int started = LocalSecond();
    ASSERT_GE(started, startFrom) << "the zone did not take";
    ASSERT_LT(started, startBefore) << "started too late for what the test looks at";
    ASSERT_TRUE(run.Start());
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (heard) {
        ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
        const long long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        std::printf("[ figure ] start to the first sound: %lld ms\n", ms);
        // Before the hour the first tick of 04:00 strikes; within it, the hand-over.
        if (started >= kFourOClock) {
            EXPECT_GE(ms, 8000) << "struck before the start's guards handed over";
        }
    }
    ASSERT_TRUE(PumpUntilSecond(kFourOClock + 25));
    if (heard) {
        ASSERT_TRUE(harness::WaitCapturesSettled(4, kWaitMs, 1000));
        const std::string english = BinFile("Plugins\\ENGLISH.Talk");
        ExpectCapturesAre({{harness::TickwellPath(), "CHIMES"},
                           {english, "TI"},
                           {english, "4C"},
                           {english, "AM"}});
    } else {
        EXPECT_TRUE(harness::ListCaptures().empty()) << harness::ListCaptures().size() << " sounds";
    }
    run.Stop();
}

TEST_F(Sound, StartedJustBeforeTheHourItStrikesAndSpeaksOnce) {
    // The first ticks, in minute 59, clear both guards: the hour is struck and said at 04:00,
    // and the saved guards, older than that, do not bring it back at the hand-over.
    RunAroundTheHour(false, false, true, kFourOClock - 12, kFourOClock - 3);
}

TEST_F(Sound, StartedInTheHourWithTheChimeDueItStrikesAtTheHandOver) {
    RunAroundTheHour(false, false, true, kFourOClock, kFourOClock + 8);
}

TEST_F(Sound, StartedInTheHourWithTheChimeStruckItStaysSilent) {
    RunAroundTheHour(true, true, false, kFourOClock, kFourOClock + 8);
}

// ---- Without a full hour --------------------------------------------------------------------

// Asks the running clock to say the time, as it does after a voice pack was loaded (the
// window then says the time).
void AskForTheTime(harness::PluginRun& run) {
    PostMessageA(run.Clock(), tw::MSG_VOICE_LOAD_DONE, 0, 0);
}

TEST_F(Sound, APressOnTheTrayIconSpeaksAndASecondWhileSpeakingStopsIt) {
    harness::PluginRun run(harness::TickwellSection(SoundLines(kEnglish)));
    ASSERT_TRUE(run.Start());
    harness::PumpFor(1500); // the first tick ends the start's quiet
    auto press = [&] { PostMessageA(run.Clock(), tw::MSG_TRAY_ICON, 1, WM_LBUTTONDOWN); };
    press();
    ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
    press();
    ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs, 1000));
    // Every time takes at least three words: the one sounding, perhaps the next begun.
    EXPECT_LE(harness::ListCaptures().size(), 2u);

    // Once that task has ended, a press says the whole time again.
    harness::ClearCaptures();
    press();
    ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000));
    EXPECT_GE(harness::ListCaptures().size(), 3u);
    run.Stop();
}

TEST_F(Sound, WithoutAVoicePackNothingSounds) {
    harness::PluginRun run(harness::TickwellSection(SoundLines(kRussian)));
    ASSERT_TRUE(run.Start());
    AskForTheTime(run);
    harness::PumpFor(1500);
    run.Stop();
    harness::PumpFor(300);
    EXPECT_TRUE(harness::ListCaptures().empty());
    EXPECT_TRUE(run.boxes.Seen().empty());
}

TEST_F(Sound, ABrokenPackIsToldAndTheClockStaysSilent) {
    const std::string broken = BinFile("Plugins\\thai.Talk");
    ASSERT_TRUE(harness::WriteFileBytes(broken, std::string(4096, 'x')));
    {
        harness::PluginRun run(harness::TickwellSection(SoundLines(kThai)));
        ASSERT_TRUE(run.Start());
        const std::vector<harness::DialogSeen> seen = run.boxes.WaitFor(1, kWaitMs);
        ASSERT_EQ(seen.size(), 1u);
        ASSERT_FALSE(seen[0].texts.empty());
        EXPECT_NE(seen[0].texts.back().find("Ошибка при загрузке файла thai.talk ."),
                  std::string::npos)
            << seen[0].texts.back();
        AskForTheTime(run);
        harness::PumpFor(1500);
        run.Stop();
    }
    DeleteFileA(broken.c_str());
    harness::PumpFor(300);
    EXPECT_TRUE(harness::ListCaptures().empty());
}

TEST_F(Sound, APackWithCodeIsUsedForItsSoundsAndItsCodeNeverRuns) {
    const std::string pack = BinFile("Plugins\\ukrainian.Talk");
    const std::string ran = pack + ".ran";
    DeleteFileA(ran.c_str());
    harness::PluginRun run(harness::TickwellSection(SoundLines(kUkrainian)));
    ASSERT_TRUE(run.Start());
    AskForTheTime(run);
    // Its one word is the whole phrase.
    ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs, 1000));
    ExpectCapturesAre({{pack, "TI"}});
    run.Stop();
    EXPECT_EQ(GetFileAttributesA(ran.c_str()), INVALID_FILE_ATTRIBUTES) << "its entry point ran";
    EXPECT_TRUE(run.boxes.Seen().empty());
    // An ordinary load runs the entry point, which refuses and leaves its mark.
    EXPECT_EQ(LoadLibraryA(pack.c_str()), nullptr);
    EXPECT_NE(GetFileAttributesA(ran.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(ran.c_str());
}

TEST_F(Sound, AStopInMidPhraseEndsAfterTheWordSoundingAndLeavesNoThread) {
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        harness::PluginRun run(harness::TickwellSection(SoundLines(kEnglish)));
        ASSERT_TRUE(run.Start());
        AskForTheTime(run);
        ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
        const auto before = std::chrono::steady_clock::now();
        run.Stop();
        const auto stopMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - before)
                                .count();
        std::printf("[ figure ] stop with a phrase playing: %lld ms\n",
                    static_cast<long long>(stopMs));
        ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs, 1000));
        // Every time of day takes at least three words ("TI", the hour, the marker): at most
        // the one sounding and the one it may have begun while the stop came are heard.
        EXPECT_LE(harness::ListCaptures().size(), 2u);
        EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
        for (const std::string& live : ledger.Live())
            EXPECT_EQ(live.rfind("thread", 0), std::string::npos) << live;
    }
    FreeLibrary(module);
}

// ---- Another language ----------------------------------------------------------------------

// The captures are exactly these recordings of the pack, in order.
bool CapturesAre(const std::string& pack, const std::vector<std::string>& words) {
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    if (captures.size() != words.size())
        return false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string samples = WaveSamples(pack, words[i]);
        if (samples.empty() || !harness::CaptureHolds(captures[i], samples))
            return false;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += " " + word;
    return text;
}

void ChooseLanguage(harness::PluginRun& run, int language) {
    PostMessageA(run.Clock(), WM_COMMAND, voicetest::kVoiceLanguageCommand + language, 0);
}

void OpenVoiceInfo(harness::PluginRun& run) {
    PostMessageA(run.Clock(), WM_COMMAND, voicetest::kVoiceInfoCommand, 0);
}

std::string StoredKey(const harness::PluginRun& run, const std::string& key) {
    std::optional<harness::Section> section = harness::ReadSection(run.configPath, "Tickwell");
    return section && section->count(key) ? section->at(key) : "(none)";
}

TEST_F(Sound, ChoosingAnotherLanguageLoadsItAndTheNewVoiceSaysTheTime) {
    const std::string bulgarian = BinFile("Plugins\\BULGARIAN.Talk");
    voicetest::FileCopy copy(BinFile("RUSSIAN.Talk"), bulgarian);
    ASSERT_TRUE(copy.Made());
    harness::PluginRun run(harness::TickwellSection(
        SoundLines(kEnglish, {"Say Time=0", "Play Chimes=0", "Say24H=0"})));
    ASSERT_TRUE(run.Start());
    harness::PumpFor(1500); // the first tick gives the hour a task says
    SYSTEMTIME before;
    GetLocalTime(&before);
    using Clock = std::chrono::steady_clock;
    const auto chosen = Clock::now();
    ChooseLanguage(run, kBulgarian);
    ASSERT_TRUE(harness::PumpUntil(
        [] {
            const std::vector<harness::Capture> captures = harness::ListCaptures();
            return !captures.empty() && captures[0].bytes > 0;
        },
        kWaitMs));
    std::printf(
        "[ figure ] another language chosen to its first sample: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - chosen).count()));
    ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000));
    SYSTEMTIME after;
    GetLocalTime(&after);
    // The minute may have turned while the pack was loaded.
    const std::vector<std::string> early =
        voicetest::WordsAt(bulgarian, before.wHour, before.wMinute);
    const std::vector<std::string> late = voicetest::WordsAt(bulgarian, after.wHour, after.wMinute);
    ASSERT_GE(early.size(), 3u);
    EXPECT_TRUE(CapturesAre(bulgarian, early) || CapturesAre(bulgarian, late))
        << harness::ListCaptures().size() << " sounds, expected" << Joined(early) << " or"
        << Joined(late);
    EXPECT_EQ(StoredKey(run, "Voice Language"), "4"); // written at once
    run.Stop();
    EXPECT_TRUE(run.boxes.Seen().empty());
}

// The three waits of the stop at once: the phrase under way is cut short, the load that waits
// for it runs to its end, and the information dialog is closed as WM_CLOSE closes it.
TEST_F(Sound, AStopWithAPhraseALoadWaitingAndTheDialogOpenIsPromptAndLeavesNoThread) {
    voicetest::FileCopy copy(BinFile("RUSSIAN.Talk"), BinFile("Plugins\\BULGARIAN.Talk"));
    ASSERT_TRUE(copy.Made());
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        harness::PluginRun run(harness::TickwellSection(SoundLines(
                                   kEnglish, {"Say Time=0", "Play Chimes=0", "LangCache=0"})),
                               {}, {harness::LeaveOpen()});
        ASSERT_TRUE(run.Start());
        OpenVoiceInfo(run);
        const std::vector<harness::DialogSeen> seen = run.boxes.WaitFor(1, kWaitMs);
        ASSERT_EQ(seen.size(), 1u);
        const HWND dialog = seen[0].hwnd;
        AskForTheTime(run);
        ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
        const int started = ledger.ThreadsStarted();
        ChooseLanguage(run, kBulgarian);
        ASSERT_TRUE(harness::PumpUntil([&] { return ledger.ThreadsStarted() > started; }, kWaitMs));
        ASSERT_TRUE(IsWindow(dialog));

        const auto before = std::chrono::steady_clock::now();
        run.Stop();
        std::printf("[ figure ] stop with a phrase playing, a load waiting and the dialog open: "
                    "%lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - before)
                                               .count()));
        EXPECT_FALSE(IsWindow(dialog));
        ASSERT_TRUE(harness::WaitCapturesSettled(1, kWaitMs, 1000));
        // The phrase was cut short: the one word sounding, perhaps the next begun.
        EXPECT_LE(harness::ListCaptures().size(), 2u);
        EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
        EXPECT_EQ(ledger.Live(), std::vector<std::string>{});
        // The dialog closed by the stop remembers the language it showed.
        EXPECT_EQ(StoredKey(run, "LangCache"), "13");
    }
    FreeLibrary(module);
}

// ---- The pack's module ----------------------------------------------------------------------

std::string Upper(std::string text) {
    CharUpperBuffA(text.data(), DWORD(text.size()));
    return text;
}

// The voice packs the ledger holds open, their names in capitals (the plugin names a file as
// the language list's entry reads).
std::vector<std::string> OpenPacks(const frametest::ImportLedger& ledger) {
    std::vector<std::string> packs;
    for (const std::string& live : ledger.Live())
        if (live.rfind("module ", 0) == 0)
            packs.push_back(Upper(live.substr(live.find('('))));
    return packs;
}

std::vector<std::string> PacksOpened(const frametest::ImportLedger& ledger) {
    std::vector<std::string> packs = ledger.ModulesOpened();
    for (std::string& pack : packs)
        pack = Upper(pack);
    return packs;
}

// The system's answers the plugin is given instead, for one start that fails on its way.
HWND(WINAPI* realCreateWindowExA)
(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID);
HWND WINAPI NoClockWindow(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                          int w, int h, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (HIWORD(className) != 0 && std::strcmp(className, "Tickwell") == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return realCreateWindowExA(exStyle, className, title, style, x, y, w, h, parent, menu, instance,
                               param);
}
ATOM(WINAPI* realRegisterClassA)(const WNDCLASSA*);
ATOM WINAPI NoCalendarClass(const WNDCLASSA* windowClass) {
    if (HIWORD(windowClass->lpszClassName) != 0 &&
        std::strcmp(windowClass->lpszClassName, "TickwellCal") == 0)
        return 0;
    return realRegisterClassA(windowClass);
}

// Every way a start can end with the pack loaded, and a language change: after the stop no
// pack is open, and after the change only the new one is.
TEST_F(Sound, ThePackIsFreedOnEveryStopPathAndTheOldOneAfterALanguageChange) {
    enum class Path { Running, NoClockWindow, NoCalendarClass, LanguageChanged };
    const struct {
        const char* what;
        Path path;
    } kPaths[] = {
        {"running", Path::Running},
        {"no clock window", Path::NoClockWindow},
        {"no calendar class", Path::NoCalendarClass},
        {"another language chosen", Path::LanguageChanged},
    };
    voicetest::FileCopy copy(BinFile("RUSSIAN.Talk"), BinFile("Plugins\\BULGARIAN.Talk"));
    ASSERT_TRUE(copy.Made());
    for (const auto& c : kPaths) {
        SCOPED_TRACE(c.what);
        harness::ClearCaptures();
        HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
        ASSERT_NE(module, nullptr);
        {
            frametest::ImportLedger ledger(module);
            harness::ImportPatch failing(module);
            if (c.path == Path::NoClockWindow) {
                ASSERT_GT(failing.Hook("user32.dll", "CreateWindowExA", &NoClockWindow,
                                       realCreateWindowExA),
                          0);
            }
            if (c.path == Path::NoCalendarClass) {
                ASSERT_GT(failing.Hook("user32.dll", "RegisterClassA", &NoCalendarClass,
                                       realRegisterClassA),
                          0);
            }
            // The calendar is wanted, so a calendar class that cannot be had ends the start.
            harness::PluginRun run(harness::TickwellSection(
                SoundLines(kEnglish, {"Say Time=0", "Play Chimes=0",
                                      "Calendar Background=Skins\\Default\\calendar.png",
                                      "Show Build-in Calendar=3"})));
            ASSERT_TRUE(run.Start());
            EXPECT_EQ(run.Clock() != nullptr, c.path != Path::NoClockWindow);
            EXPECT_EQ(OpenPacks(ledger), std::vector<std::string>{"(ENGLISH.TALK)"});
            if (c.path == Path::LanguageChanged) {
                ChooseLanguage(run, kBulgarian);
                ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000));
                EXPECT_EQ(OpenPacks(ledger), std::vector<std::string>{"(BULGARIAN.TALK)"});
                EXPECT_EQ(PacksOpened(ledger),
                          (std::vector<std::string>{"ENGLISH.TALK", "BULGARIAN.TALK"}));
            }
            run.Stop();
            EXPECT_EQ(OpenPacks(ledger), std::vector<std::string>{});
            EXPECT_EQ(ledger.ModulesFreed(), int(ledger.ModulesOpened().size()));
            EXPECT_TRUE(run.boxes.Seen().empty());
        }
        FreeLibrary(module);
    }
}

// ---- The talking debugger -------------------------------------------------------------------

// The keys as the plugin reads them: Ctrl held throughout, Shift once the test presses it.
std::atomic<bool> shiftHeld{false};
SHORT WINAPI HeldKeys(int key) {
    if (key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL)
        return SHORT(0x8000);
    if (key == VK_SHIFT || key == VK_LSHIFT || key == VK_RSHIFT)
        return shiftHeld.load() ? SHORT(0x8000) : SHORT(0);
    return 0;
}

// Asked for with Ctrl held, the phrase ends with Ctrl and Shift held: the debugger's box opens
// on the talk thread. A stop then closes it instead of waiting for someone to, and the slot
// just said is saved as said.
TEST_F(Sound, AStopClosesTheTalkingDebuggersBoxAndSavesTheSlot) {
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        harness::ImportPatch keys(module);
        SHORT(WINAPI * realKeys)(int) = nullptr;
        ASSERT_GT(keys.Hook("user32.dll", "GetAsyncKeyState", &HeldKeys, realKeys), 0);
        shiftHeld = false;
        harness::PluginRun run(
            harness::TickwellSection(SoundLines(kEnglish, {"Say Time=0", "Play Chimes=0"})), {},
            {harness::LeaveOpen()});
        ASSERT_TRUE(run.Start());
        // After the hand-over, so the saved "Talked" 0 no longer decides.
        ASSERT_TRUE(harness::PumpUntil(
            [&] {
                for (const std::string& live : ledger.Live())
                    if (live.rfind("timer ", 0) == 0 && live.ends_with(":4"))
                        return false;
                return true;
            },
            kWaitMs));
        AskForTheTime(run);
        ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
        shiftHeld = true;
        const std::vector<harness::DialogSeen> seen = run.boxes.WaitFor(1, kWaitMs);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Talking Debuger");
        const HWND box = seen[0].hwnd;

        // Should the stop wait for the box, this closes it after a while, and the test fails.
        std::atomic<bool> stopped{false};
        std::atomic<bool> rescued{false};
        std::thread watchdog([&] {
            for (int i = 0; i < 200 && !stopped.load(); ++i)
                Sleep(100);
            if (!stopped.load() && IsWindow(box)) {
                rescued = true;
                PostMessageA(box, WM_CLOSE, 0, 0);
            }
        });
        const auto before = std::chrono::steady_clock::now();
        run.Stop();
        stopped = true;
        watchdog.join();
        std::printf("[ figure ] stop with the debugger's box open: %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - before)
                                               .count()));
        EXPECT_FALSE(rescued) << "the stop waited for the box";
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(harness::ReadSwitch(run.configPath, "Talked"), true);
        EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
        EXPECT_EQ(ledger.Live(), std::vector<std::string>{});
    }
    shiftHeld = false;
    FreeLibrary(module);
}

// ---- The stop's time ------------------------------------------------------------------------

// Figures, no limits: the stop with the calendar shown, an alarm ringing, the pack's dialog
// open and the time being said.
TEST_F(Sound, StopWithEverythingRunningFigure) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond > 45) {
        ASSERT_TRUE(PumpUntilSecond(LocalSecond() + 61 - now.wSecond));
    }
    GetLocalTime(&now);
    char minute[8];
    std::snprintf(minute, sizeof minute, "%02d:%02d", now.wHour, now.wMinute);
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        harness::PluginRun run(
            harness::TickwellSection(SoundLines(
                kEnglish, {"Say Time=0", "Play Chimes=0", "LangCache=0",
                           "Calendar Background=Skins\\Default\\calendar.png",
                           "Show Build-in Calendar=3", "AlarmPlaying=1",
                           std::string("Alarm 4 Time (24H Format)=") + minute, "Message 4="})),
            {}, {harness::LeaveOpen(), harness::LeaveOpen()});
        ASSERT_TRUE(run.Start());
        // The ring's loop sounds.
        ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, kWaitMs));
        OpenVoiceInfo(run);
        ASSERT_EQ(run.boxes.WaitFor(1, kWaitMs).size(), 1u);
        const size_t ring = harness::ListCaptures().size();
        AskForTheTime(run);
        ASSERT_TRUE(
            harness::PumpUntil([&] { return harness::ListCaptures().size() > ring; }, kWaitMs));
        EXPECT_FALSE(run.Windows("TickwellCal").empty());
        const auto before = std::chrono::steady_clock::now();
        run.Stop();
        std::printf("[ figure ] stop with the calendar shown, a ring, the pack's dialog and a "
                    "phrase: %lld ms\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - before)
                                               .count()));
        EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
    }
    FreeLibrary(module);
}

// Figures, no limits: opening each bundled pack as the clock opens it, and listing its names
// with the clock's own BuildResourceCache over FindResourceA and LoadResource.
TEST(SoundFigures, PackOpeningAndListing) {
    using Clock = std::chrono::steady_clock;
    for (const char* name : {"Plugins\\ENGLISH.Talk", "RUSSIAN.Talk"}) {
        const std::string pack = BinFile(name);
        constexpr int kRounds = 20;
        double openMs = 0, listMs = 0;
        size_t listed = 0;
        for (int i = 0; i < kRounds; ++i) {
            const auto start = Clock::now();
            HMODULE module = LoadLibraryExA(pack.c_str(), nullptr, kPackOpenFlags);
            const auto opened = Clock::now();
            ASSERT_NE(module, nullptr) << pack;
            const std::string cache = tw::BuildResourceCache([&](std::string_view word) {
                const std::string text(word);
                HRSRC found = FindResourceA(module, text.c_str(), "WAVE");
                return found != nullptr && LoadResource(module, found) != nullptr;
            });
            const auto done = Clock::now();
            FreeLibrary(module);
            listed = cache.size();
            openMs += std::chrono::duration<double, std::milli>(opened - start).count();
            listMs += std::chrono::duration<double, std::milli>(done - opened).count();
        }
        EXPECT_GT(listed, 100u) << pack;
        std::printf("[ figure ] %s: open %.3f ms, BuildResourceCache %.3f ms (mean of %d)\n", name,
                    openMs / kRounds, listMs / kRounds, kRounds);
    }
}

} // namespace
} // namespace soundtest
