/*
 * Reads a folder and turns its recordings, icon and texts into the resources of one module.
 * BuildPack first sorts the files by name into recordings, icon and texts, then decodes each kind
 * and adds its resources to a shared list. Problems are gathered along the way instead of ending
 * the work, so one run shows the author as many as possible. The module is written only if none
 * was found.
 */
#include "pack_folder.h"

#include "icon_file.h"
#include "pack_texts.h"
#include "phrase_names.h"
#include "resource_module.h"
#include "stored_sound.h"
#include "wav_decode.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace voicepack {

namespace fs = std::filesystem;

namespace {

// Far more than any word needs; keeps the decoded samples within a few hundred megabytes.
constexpr uintmax_t kMaxInputFile = 64u << 20;

// Changes ASCII letters only and does not depend on the locale.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

bool ReadWhole(const fs::path& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "it cannot be read";
        return false;
    }
    // Checked before reading, so an oversized file never gets into memory.
    if (size > kMaxInputFile) {
        error = "it is larger than 64 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened also ends up here, since its stream has failed without
    // reaching the end.
    if (!in && !in.eof()) {
        error = "it cannot be read";
        return false;
    }
    bytes = text.str();
    return true;
}

} // namespace

bool BuildPack(const fs::path& folder, std::string& pack, PackSummary& summary,
               std::vector<std::string>& problems) {
    problems.clear();
    summary = {};
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        problems.push_back(folder.string() + ": not a folder");
        return false;
    }
    // Sorted, so the same folder always gives the same pack and the same messages.
    std::vector<fs::path> files;
    // The error code form reports a failure without throwing. It ends the loop, and the check
    // below then refuses the folder rather than build a pack from half a listing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    if (ec) {
        problems.push_back(folder.string() + ": cannot be listed");
        return false;
    }
    std::sort(files.begin(), files.end());

    std::vector<Resource> resources;
    std::map<std::string, fs::path> wavesByName;
    fs::path iconPath, textsPath;
    for (const fs::path& file : files) {
        const std::string upper = Upper(file.filename().string());
        if (upper == "FLAG.ICO") {
            iconPath = file;
        } else if (upper == "STRINGS.TXT") {
            textsPath = file;
        } else if (upper.size() > 4 && upper.ends_with(".WAV")) {
            const std::string name = upper.substr(0, upper.size() - 4);
            if (!IsPhraseName(name)) {
                problems.push_back(file.string() + ": " + name +
                                   " is not a phrase name; the clock never asks for it");
                continue;
            }
            // The key is the upper-case name, so one.wav and ONE.WAV collide. The first in sorted
            // order keeps the place and the later one is reported, with the first named in the
            // message.
            auto [at, fresh] = wavesByName.emplace(name, file);
            if (!fresh)
                problems.push_back(file.string() + ": " + name + " is also recorded in " +
                                   at->second.filename().string());
        }
    }
    // Said only when nothing else was found: a folder whose recordings all have wrong names
    // already has a message for each.
    if (wavesByName.empty() && problems.empty())
        problems.push_back(folder.string() + ": holds no NAME.wav recordings");

    // The map runs in order of phrase name, so the resources do too, whatever the case of the file
    // names.
    for (const auto& [name, file] : wavesByName) {
        std::string bytes, error;
        DecodedSound sound;
        // The second step runs only if the first succeeded, so error holds the text of the one
        // that failed.
        if (!ReadWhole(file, bytes, error) || !DecodeWav(bytes, sound, error)) {
            problems.push_back(file.string() + ": " + error);
            continue;
        }
        const std::vector<int16_t> samples = ToStoredSamples(sound);
        summary.seconds += double(samples.size()) / kStoredRate;
        ++summary.recordings;
        resources.push_back(
            {ResourceId::Name("WAVE"), ResourceId::Name(name), StoredWavFile(samples)});
    }

    if (!iconPath.empty()) {
        std::string bytes, error;
        std::vector<IconPicture> pictures;
        if (!ReadWhole(iconPath, bytes, error) || !ReadIconFile(bytes, pictures, error)) {
            problems.push_back(iconPath.string() + ": " + error);
        } else {
            // Numbers run from 1 and must match the first number given to IconGroup below, or the
            // directory would point at the wrong pictures. The file's count is a 16-bit field, so
            // i + 1 fits in uint16_t.
            for (size_t i = 0; i < pictures.size(); ++i)
                resources.push_back({ResourceId::Number(kTypeIcon),
                                     ResourceId::Number(uint16_t(i + 1)), pictures[i].bytes});
            resources.push_back({ResourceId::Number(kTypeGroupIcon), ResourceId::Name("FLAG"),
                                 IconGroup(pictures, 1)});
            summary.iconPictures = pictures.size();
        }
    }

    if (!textsPath.empty()) {
        std::string bytes, error;
        std::array<std::u16string, 3> texts;
        if (!ReadWhole(textsPath, bytes, error) || !ReadPackTexts(bytes, texts, error)) {
            problems.push_back(textsPath.string() + ": " + error);
        } else {
            summary.texts = size_t(std::count_if(texts.begin(), texts.end(),
                                                 [](const auto& t) { return !t.empty(); }));
            // A file with no text in it is no problem; the pack then simply has no string
            // resource. Block number 1 is the one that holds strings 0 to 15, which is how
            // StringBlock lays them out.
            if (summary.texts > 0)
                resources.push_back(
                    {ResourceId::Number(kTypeString), ResourceId::Number(1), StringBlock(texts)});
        }
    }

    // Up to here pack has not been touched, though summary may already count the parts that were
    // read.
    if (!problems.empty())
        return false;
    std::string error;
    if (!WriteResourceModule(resources, pack, error)) {
        problems.push_back(folder.string() + ": " + error);
        return false;
    }
    summary.bytes = pack.size();
    return true;
}

} // namespace voicepack
