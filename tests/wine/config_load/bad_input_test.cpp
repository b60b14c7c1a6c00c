// Hostile configurations in the real plugin: every key of the settings pages and of the run
// state at its worst, and a file that is not text. The plugin starts, draws, stops, keeps every
// text within its buffers, and the user sees the replacement values and the loader's messages.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "plugin_shell.h"
#include "TorvaneSDK.h"
#include "harness.h"

namespace cfgload {
namespace {

using namespace harness;

const char kTooTall[] =
    "Текущая тема слишком большая для Панели задач.\r\nTickwell будет на Рабочем столе.\r\n"
    "Извините!";
const char kNoCalendarPicture[] =
    "Картинка Фона Календаря не найдена.\r\nКалендарь будет отключён.\r\nИзвините!";

enum class Kind { Switch, Number, Colour, Text, Font, Rect, Point };

struct Key {
    std::string name;
    Kind kind;
};

// Every key of the plugin's settings pages, from the table the plugin hands the host.
std::vector<Key> SettingsPageKeys() {
    std::vector<Key> keys;
    HMODULE module = LoadLibraryA(TickwellPath().c_str());
    if (module == nullptr)
        return keys;
    using InfoFunction = tw::PluginInfo*(__stdcall*)();
    auto info = reinterpret_cast<InfoFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetPluginInfo")));
    const tw::PluginInfo* table = info != nullptr ? info() : nullptr;
    for (std::uint32_t i = 0; table != nullptr && i < table->rowCount; ++i) {
        const tw::SettingRow& row = table->rows[i];
        if (row.key == nullptr)
            continue;
        switch (row.type & 0xFF) {
            case 1: keys.push_back({row.key, Kind::Switch}); break;
            case 2:
            case 11:
            case 16:
            case 25: keys.push_back({row.key, Kind::Number}); break;
            case 6: keys.push_back({row.key, Kind::Colour}); break;
            case 7:
            case 14:
            case 27: keys.push_back({row.key, Kind::Text}); break;
            case 12: keys.push_back({row.key, Kind::Font}); break;
            case 22: keys.push_back({row.key, Kind::Rect}); break;
            case 29: keys.push_back({row.key, Kind::Point}); break;
        }
    }
    FreeLibrary(module);
    return keys;
}

// The keys the plugin keeps outside its pages.
std::vector<Key> RunStateKeys() {
    std::vector<Key> keys;
    for (int n = 0; n < 10; ++n) {
        const std::string d = std::to_string(n);
        keys.push_back({"Play Alarm " + d, Kind::Switch});
        keys.push_back({"Alarm " + d + " Time (24H Format)", Kind::Text});
        keys.push_back({"Message " + d, Kind::Text});
    }
    for (const char* name : {"Stay Visible", "Say24H", "Talked", "PlayedChime", "AlarmPlaying"})
        keys.push_back({name, Kind::Switch});
    keys.push_back({"LangCache", Kind::Number});
    return keys;
}

// The host's taskbar clock, whose calendar look and skin the plugin borrows.
std::vector<Key> LenderKeys() {
    std::vector<Key> keys = {{"Skin", Kind::Text},           {"@CalendarSkin", Kind::Text},
                             {"@CalendarGlass", Kind::Text}, {"@TodaySkin1", Kind::Text},
                             {"@TodaySkin2", Kind::Text},    {"@DateRect", Kind::Rect},
                             {"@WeekRect", Kind::Rect},      {"@MonthRect", Kind::Rect},
                             {"@YearRect", Kind::Rect},      {"@ShowGrayedDateFont", Kind::Switch},
                             {"@ShowWeek", Kind::Switch},    {"@ShowMonth", Kind::Switch},
                             {"@ShowYear", Kind::Switch}};
    for (const char* name : {"@CalendarDateFont", "@CaledarGrayedDateFont", "@CalendarTodayFont",
                             "@CalendarDayOffFont", "@CalendarDayOfTheWeekFont",
                             "@CalendarMonthFont", "@CalendarYearFont"})
        keys.push_back({name, Kind::Font});
    return keys;
}

struct Hostile {
    const char* name;
    std::int32_t number; // every number, switch and word of an area or point
    char textFill;       // 300 of these in every text
    const char* fontSize;
    bool lender;     // the host's taskbar clock holds the same values
    bool dockedFace; // docked, with a real main picture too tall for the taskbar
    const char* calendar;
    std::vector<const char*> messages;
};

std::string Value(const Hostile& h, Kind kind, bool withColours) {
    const std::string n = std::to_string(h.number);
    switch (kind) {
        case Kind::Switch:
        case Kind::Number: return n;
        case Kind::Colour: return "FFFFFFFF";
        case Kind::Text: return std::string(300, h.textFill);
        case Kind::Font:
            return std::string("Arial,") + h.fontSize + ",400,0,204,0" +
                   (withColours ? ",FFFFFFFF," + n + ",FFFFFFFF" : "");
        case Kind::Rect:
            return std::to_string(INT_MIN) + "," + std::to_string(INT_MIN) + "," +
                   std::to_string(INT_MAX) + "," + std::to_string(INT_MAX);
        case Kind::Point: return n + "," + n;
    }
    return {};
}

std::string HostileFile(const Hostile& h, const std::vector<Key>& ownKeys,
                        const std::string& face) {
    std::string text = "[Tickwell]\n";
    for (const Key& key : ownKeys) {
        std::string value = Value(h, key.kind, false);
        if (key.name == "Show Build-in Calendar" && h.calendar != nullptr)
            value = h.calendar;
        if (h.dockedFace && key.name == "Clock Z-Order")
            value = "3";
        if (h.dockedFace && key.name == "Main Skin")
            value = face;
        text += key.name + "=" + value + "\n";
    }
    if (h.lender) {
        text += "[TaskbarClockEx]\n@BackgroundType=1\n";
        for (const Key& key : LenderKeys())
            text += key.name + "=" + Value(h, key.kind, true) + "\n";
    }
    return text;
}

std::vector<std::string> Texts(const std::vector<harness::DialogSeen>& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Tickwell");
        EXPECT_EQ(box.answer, IDOK);
        for (const std::string& text : box.texts)
            texts.push_back(text);
    }
    return texts;
}

// What the host was asked for: no name and no written text beyond the 261 characters of a
// buffer of the plugin's.
void ExpectNothingBeyondTheBuffers(const HostFolder& folder) {
    for (const std::string& name : LoggedPictureLoads(folder.logPath))
        EXPECT_LE(name.size(), 261u);
    int writes = 0;
    for (const auto& [key, value] : LoggedWrites(folder.logPath, "Tickwell")) {
        EXPECT_LE(value.size(), 261u) << key;
        ++writes;
    }
    EXPECT_GE(writes, 33); // the alarms at the start, the run state at the stop
}

TEST(BadInput, EveryKeyAtItsWorst) {
    std::vector<Key> ownKeys = SettingsPageKeys();
    ASSERT_GT(ownKeys.size(), 100u); // the table was read
    for (const Key& key : RunStateKeys())
        ownKeys.push_back(key);

    const Hostile cases[] = {
        {"largest numbers, fonts of size 0",
         INT_MAX,
         'x',
         "0",
         false,
         false,
         "1",
         {kNoCalendarPicture}},
        {"smallest numbers, fonts of size 100000",
         INT_MIN,
         '0',
         "100000",
         false,
         false,
         nullptr,
         {}},
        {"largest numbers, borrowing, docked",
         INT_MAX,
         '0',
         "100000",
         true,
         true,
         "3",
         {kNoCalendarPicture, kTooTall}},
        {"smallest numbers, borrowing", INT_MIN, 'x', "0", true, false, "2", {kNoCalendarPicture}},
    };
    for (const Hostile& h : cases) {
        SCOPED_TRACE(h.name);
        HostFolder folder;
        const std::string face = folder.dir.File("face.bmp");
        ASSERT_TRUE(WritePicture(face, 60, 37));
        ASSERT_TRUE(harness::WriteTextFile(folder.configPath, HostileFile(h, ownKeys, face)));

        harness::DialogWatcher boxes({}, harness::Press(IDOK));
        PluginShell session(folder);
        ASSERT_TRUE(session.Start());
        // Every alarm is on with a time of one repeated character, no colon: each is
        // reported before the loader's own messages.
        std::vector<std::string> loaderTexts;
        int alarmTexts = 0;
        for (const std::string& text : Texts(boxes.WaitFor(h.messages.size() + 10, 5000))) {
            if (text.starts_with("Неверное время Будильника "))
                ++alarmTexts;
            else
                loaderTexts.push_back(text);
        }
        EXPECT_EQ(alarmTexts, 10);
        EXPECT_EQ(loaderTexts, std::vector<std::string>(h.messages.begin(), h.messages.end()));
        HWND clock = session.Clock();
        ASSERT_NE(clock, nullptr);
        // Every placement, lock and tray value out of range took its replacement: on the
        // desktop, or out of the taskbar as a plain window, and no tray icon.
        if (h.dockedFace)
            EXPECT_EQ(GetParent(clock), nullptr);
        else
            EXPECT_EQ(GetParent(clock), shell::DesktopWindow(session.Shell()));
        EXPECT_EQ(GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        const shell::ShellCounters& counters = shell::GetCounters(session.Shell());
        EXPECT_EQ(counters.trayIcons, 0);
        EXPECT_EQ(counters.dockRequests, 0);
        // A few ticks draw the face with these values.
        EXPECT_TRUE(harness::PumpTicks(clock, 1, 2, 10000)) << "the clock does not tick";
        EXPECT_TRUE(IsWindow(clock));
        session.Stop();
        EXPECT_EQ(session.Clock(), nullptr);
        EXPECT_EQ(boxes.Seen().size(), h.messages.size() + 10);
        ExpectNothingBeyondTheBuffers(folder);
    }
}

// Bytes of every value, line breaks and brackets among them: no section, no key.
std::string Garbage(size_t size) {
    std::mt19937 random(20260518);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(BadInput, AConfigurationThatIsNotTextReadsAsAFreshOne) {
    HostFolder folder;
    const std::string garbage = Garbage(8192);
    ASSERT_EQ(garbage.find("[Tickwell]"), std::string::npos);
    ASSERT_TRUE(harness::WriteFileBytes(folder.configPath, garbage));

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "second start");
        harness::DialogWatcher boxes({}, harness::Press(IDOK));
        PluginShell session(folder);
        ASSERT_TRUE(session.Start());
        // The defaults: the calendar is on without a picture, so it goes, once.
        const auto seen = boxes.WaitFor(start == 0 ? 1 : 0, 5000);
        EXPECT_EQ(Texts(seen), start == 0 ? std::vector<std::string>{kNoCalendarPicture}
                                          : std::vector<std::string>{});
        HWND clock = session.Clock();
        ASSERT_NE(clock, nullptr);
        // The text look of a configuration without pictures: above all windows.
        EXPECT_NE(GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        EXPECT_EQ(shell::GetCounters(session.Shell()).trayIcons, 1);
        EXPECT_TRUE(harness::PumpTicks(clock, 1, 1, 10000)) << "the clock does not tick";
        session.Stop();
        EXPECT_EQ(session.Clock(), nullptr);
        ExpectNothingBeyondTheBuffers(folder);
    }
    const Section stored = ReadSection(folder.configPath, "Tickwell").value_or(Section{});
    EXPECT_EQ(stored.count("Show Build-in Calendar"), 1u);
    EXPECT_EQ(stored.count("Clock Z-Order"), 0u);
}

} // namespace
} // namespace cfgload
