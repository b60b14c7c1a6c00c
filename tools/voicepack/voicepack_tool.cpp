// scripts/tool voicepack DIR OUT.Talk: builds a voice pack from a folder of recordings.
#include "pack_file.h"
#include "pack_folder.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: voicepack DIR OUT.Talk\n"
    "Builds a voice pack from DIR: one NAME.wav per phrase name (any PCM WAV), and if wanted\n"
    "FLAG.ico and strings.txt (language, author, description; UTF-8). See docs/voice-packs.md.\n";

} // namespace

int main(int argc, char** argv) {
    // Help counts only as the sole argument; with a second one, "--help" is taken as the folder
    // name.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Status 2 marks a wrong call; a failed build or write ends with 1.
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1], target = argv[2];
    std::string pack;
    voicepack::PackSummary summary;
    std::vector<std::string> problems;
    // The build returns a list of problems, so one run can show the author several.
    if (!voicepack::BuildPack(folder, pack, summary, problems)) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "voicepack: %s\n", p.c_str());
        std::fprintf(stderr, "voicepack: no pack written\n");
        return 1;
    }
    std::string error;
    // Reached only with a complete pack, so a failed build never gets as far as replacing an
    // earlier file at the target.
    if (!voicepack::WriteFileAtomically(target, pack, error)) {
        std::fprintf(stderr, "voicepack: %s: cannot be written (%s)\n", target.c_str(),
                     error.c_str());
        return 1;
    }
    // The summary goes to stdout and errors to stderr, so a script can keep them apart.
    std::printf("%s: %zu recordings, %.1f s of sound, %s, %zu of 3 texts, %zu bytes\n",
                target.c_str(), summary.recordings, summary.seconds,
                summary.iconPictures ? "an icon" : "no icon", summary.texts, summary.bytes);
    return 0;
}
