// Packs made by the voicepack tool, opened as the clock opens them: as a data file and image
// resource, so none of their code could run. Their words play to the captured sound device.
#include "harness.h"
#include "phrase_names.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr DWORD kWaitMs = 10000;
constexpr DWORD kOpenFlags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

std::string BinFile(const std::string& name) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n);
    return dir.substr(0, dir.find_last_of('\\') + 1) + name;
}

// A pack opened for its resources, released at the end of the scope.
struct OpenPack {
    explicit OpenPack(const std::string& path)
        : module(LoadLibraryExA(path.c_str(), nullptr, kOpenFlags)) {}
    ~OpenPack() {
        if (module)
            FreeLibrary(module);
    }
    HMODULE module;
};

std::string Resource(HMODULE module, const char* name, const char* type) {
    HRSRC found = FindResourceA(module, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::string(static_cast<const char*>(bytes), SizeofResource(module, found))
                 : std::string();
}

// The samples of a PCM WAV file (its "data" chunk), or "" when it is not 11025 Hz mono 16-bit.
std::string StoredSamples(const std::string& wav) {
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 8, "WAVEfmt ") != 0)
        return {};
    WAVEFORMATEX format{};
    std::memcpy(&format, wav.data() + 20, 16);
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.nChannels != 1 ||
        format.nSamplesPerSec != 11025 || format.wBitsPerSample != 16)
        return {};
    size_t at = 12;
    while (at + 8 <= wav.size()) {
        DWORD size;
        std::memcpy(&size, wav.data() + at + 4, 4);
        if (wav.compare(at, 4, "data") == 0)
            return wav.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

std::string String(HMODULE module, UINT id) {
    char text[262] = {};
    const int n = LoadStringA(module, id, text, sizeof text);
    return std::string(text, n > 0 ? size_t(n) : 0);
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
    if (!IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<std::string>*>(names)->push_back(name);
    return TRUE;
}

// The icon "FLAG" as the information dialog loads it, and its size.
SIZE FlagSize(HMODULE module) {
    HICON icon = static_cast<HICON>(LoadImageA(module, "FLAG", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    SIZE size{};
    ICONINFO info{};
    if (icon && GetIconInfo(icon, &info)) {
        BITMAP bitmap{};
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        size = {bitmap.bmWidth, bitmap.bmHeight};
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    if (icon)
        DestroyIcon(icon);
    return size;
}

class VoicePacks : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(harness::SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
        harness::ClearCaptures();
    }
    // Plays one word of the pack as the clock does and returns what reached the device.
    std::vector<harness::Capture> Play(HMODULE module, const char* name) {
        harness::ClearCaptures();
        EXPECT_TRUE(PlaySoundA(name, module, SND_RESOURCE | SND_SYNC)) << name;
        EXPECT_TRUE(harness::WaitCapturesSettled(1, kWaitMs)) << name;
        return harness::ListCaptures();
    }
};

TEST_F(VoicePacks, BundledOnesHoldTheirWordsIconAndTexts) {
    const struct {
        const char* file;
        size_t words;
        const char* language;
    } packs[] = {{"ENGLISH.Talk", 94, "English"}, {"RUSSIAN.Talk", 38, "Русский"}};
    for (const auto& p : packs) {
        OpenPack pack(BinFile(p.file));
        ASSERT_NE(pack.module, nullptr) << p.file << ": error " << GetLastError();
        std::vector<std::string> names;
        EnumResourceNamesA(pack.module, "WAVE", CollectName, LONG_PTR(&names));
        EXPECT_EQ(names.size(), p.words) << p.file;
        for (const std::string& name : names) {
            EXPECT_TRUE(voicepack::IsPhraseName(name)) << p.file << ": " << name;
            EXPECT_FALSE(StoredSamples(Resource(pack.module, name.c_str(), "WAVE")).empty())
                << p.file << ": " << name;
        }
        EXPECT_EQ(String(pack.module, 1), p.language);
        EXPECT_NE(String(pack.module, 2).find("espeak-ng"), std::string::npos) << p.file;
        EXPECT_FALSE(String(pack.module, 3).empty()) << p.file;
        EXPECT_EQ(String(pack.module, 4), "");
        const SIZE flag = FlagSize(pack.module);
        EXPECT_EQ(flag.cx, 32) << p.file;
        EXPECT_EQ(flag.cy, 32) << p.file;

        // One word through the sound device: exactly the samples the pack holds.
        const std::vector<harness::Capture> captures = Play(pack.module, "TI");
        ASSERT_EQ(captures.size(), 1u) << p.file;
        EXPECT_TRUE(
            harness::CaptureHolds(captures[0], StoredSamples(Resource(pack.module, "TI", "WAVE"))))
            << p.file;
    }
}

TEST_F(VoicePacks, AWordPlaysExactlyTheSamplesRecorded) {
    OpenPack pack(BinFile("voicepacks\\FIXTURE.Talk"));
    ASSERT_NE(pack.module, nullptr) << GetLastError();
    const std::optional<std::string> recorded =
        harness::ReadFileBytes(BinFile("voicepacks\\TI.wav"));
    ASSERT_TRUE(recorded);
    const std::string samples = StoredSamples(*recorded);
    ASSERT_EQ(samples.size(), 2u * 2756); // 0.25 s at 11025 Hz

    ASSERT_NE(FindResourceA(pack.module, "TI", "WAVE"), nullptr);
    std::vector<harness::Capture> captures = Play(pack.module, "TI");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].rate, 11025);
    EXPECT_EQ(captures[0].channels, 1);
    EXPECT_EQ(captures[0].bits, 16);
    EXPECT_TRUE(harness::CaptureHolds(captures[0], samples));

    // 1h.wav was 0.5 s of 22050 Hz 8-bit stereo: stored, and played, as 11025 Hz mono 16-bit.
    captures = Play(pack.module, "1H");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].rate, 11025);
    EXPECT_EQ(captures[0].channels, 1);
    const std::string converted = StoredSamples(Resource(pack.module, "1H", "WAVE"));
    EXPECT_EQ(converted.size(), 2u * 5513);
    EXPECT_TRUE(harness::CaptureHolds(captures[0], converted));
}

TEST_F(VoicePacks, TextsAndFlagAreWhatTheAuthorGave) {
    OpenPack pack(BinFile("voicepacks\\FIXTURE.Talk"));
    ASSERT_NE(pack.module, nullptr) << GetLastError();
    EXPECT_EQ(String(pack.module, 1), "Русский");
    EXPECT_EQ(String(pack.module, 2), "Автор Тест");
    EXPECT_EQ(String(pack.module, 3), "Описание\r\nвторая строка");
    const SIZE flag = FlagSize(pack.module);
    EXPECT_EQ(flag.cx, 32);
    EXPECT_EQ(flag.cy, 32);
    EXPECT_EQ(FindResourceA(pack.module, "TX", "WAVE"), nullptr);
    EXPECT_FALSE(PlaySoundA("TX", pack.module, SND_RESOURCE | SND_SYNC | SND_NODEFAULT));
}

TEST_F(VoicePacks, AreWellFormedModulesEvenToAFullLoad) {
    // Loaded as a module proper, a pack has no entry point to call and nothing to import.
    HMODULE module = LoadLibraryExA(BinFile("voicepacks\\FIXTURE.Talk").c_str(), nullptr, 0);
    ASSERT_NE(module, nullptr) << GetLastError();
    EXPECT_NE(FindResourceA(module, "TI", "WAVE"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
