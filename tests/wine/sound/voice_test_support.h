#pragma once
// What the voice tests share: files beside the program, a pack copied in for one test, the
// voice commands as the menu sends them, and the words the clock says at a time of day from a
// pack, as its own phrase builder picks them.
#include <windows.h>

#include <string>
#include <vector>

namespace voicetest {

constexpr DWORD kPackOpenFlags = LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

// The menu's command ids for the voice.
constexpr WPARAM kVoiceInfoCommand = 0x042D;
constexpr WPARAM kVoiceLanguageCommand = 0x0464; // + the language's index

// A file beside the test program.
std::string BinFile(const std::string& name);

// A copy of a file for the life of the object, e.g. a pack under another language's name in
// the plugins folder, which the other tests of the folder do not expect.
class FileCopy {
public:
    FileCopy(const std::string& from, const std::string& to);
    ~FileCopy();
    FileCopy(const FileCopy&) = delete;
    FileCopy& operator=(const FileCopy&) = delete;
    bool Made() const { return made_; }

private:
    std::string to_;
    bool made_ = false;
};

// The names the clock plays at hour:minute from the pack, in 12-hour speech, as its phrase
// builder chooses them over the list it builds from the module.
std::vector<std::string> WordsAt(const std::string& packFile, int hour, int minute);

} // namespace voicetest
