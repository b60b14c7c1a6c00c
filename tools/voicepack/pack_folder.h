// A pack author's folder turned into a voice pack: NAME.wav for each phrase name, FLAG.ico
// and strings.txt if wanted. File names are matched without regard to case; other files are
// left alone.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace voicepack {

struct PackSummary {
    size_t recordings = 0;
    double seconds = 0;      // of sound, all recordings together
    size_t iconPictures = 0; // 0 without FLAG.ico
    size_t texts = 0;        // non-empty texts of strings.txt
    size_t bytes = 0;        // of the pack file
};

// Builds the pack's bytes from the folder. On failure `problems` lists every one found (a
// name the clock never asks for, an unreadable recording...), each naming its file.
bool BuildPack(const std::filesystem::path& folder, std::string& pack, PackSummary& summary,
               std::vector<std::string>& problems);

} // namespace voicepack
