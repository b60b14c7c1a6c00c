// The raw files ALSA's file sink writes for every opening of the sound device.
#include "harness.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace harness {
namespace {

// Finds the sound captures, reads their format from their names and compares their contents with
// what was played. SoundDir turns the Unix path in TW_SOUND_DIR into a Wine path, and ListCaptures
// scans it anew on every call, so there is no cached state. WaitCapturesSettled compares
// successive scans until names and sizes stop changing; call it before CaptureHolds, which reads
// the file as it stands at that moment.
const char kPrefix[] = "capture_";

// "capture_11025_1_16_S16_LE.raw.0001" -> rate 11025, 1 channel, 16 bits, "S16_LE".
void ParseName(Capture& c) {
    std::string_view rest = c.name;
    // A name that doesn't fit leaves the remaining fields as they were; the capture is still
    // listed.
    if (!rest.starts_with(kPrefix))
        return;
    rest.remove_prefix(sizeof kPrefix - 1);
    int* fields[] = {&c.rate, &c.channels, &c.bits};
    for (int* field : fields) {
        const size_t end = rest.find('_');
        if (end == std::string_view::npos)
            return;
        std::from_chars(rest.data(), rest.data() + end, *field);
        rest.remove_prefix(end + 1);
    }
    // What is left is "S16_LE.raw.0001", cut at ".raw". Without ".raw" the whole rest is taken.
    c.format = std::string(rest.substr(0, rest.find(".raw")));
}

ULONGLONG Ticks(const FILETIME& t) {
    return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

using Snapshot = std::map<std::string, uint64_t>;

Snapshot Sizes() {
    Snapshot out;
    for (const Capture& c : ListCaptures())
        out[c.name] = c.bytes;
    return out;
}

} // namespace

double Capture::Seconds() const {
    // Bytes for one sample on every channel: 1 * 16 / 8 = 2, so 22050 bytes at 11025 Hz last 1.0
    // second. An unparsed name gives zero here and must not reach the division.
    const int frameBytes = channels * bits / 8;
    if (rate <= 0 || frameBytes <= 0)
        return 0;
    return double(bytes) / (double(rate) * frameBytes);
}

std::string SoundDir() {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("TW_SOUND_DIR", value, sizeof value);
    // Zero means unset or empty. When the buffer is too small the call returns the size needed, so
    // a path that doesn't fit also counts as no directory.
    if (length == 0 || length >= sizeof value)
        return {};
    // Wine maps the Unix root to drive Z:.
    std::string path = std::string("Z:") + value;
    std::replace(path.begin(), path.end(), '/', '\\');
    // Strips trailing separators but keeps the three characters of "Z:\", since "Z:" alone would
    // mean the current directory on that drive.
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

std::vector<Capture> ListCaptures() {
    const std::string dir = SoundDir();
    if (dir.empty())
        return {};
    struct Found {
        ULONGLONG created;
        Capture capture;
    };
    std::vector<Found> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((dir + "\\" + kPrefix + "*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    do {
        // In a do-while, continue jumps to the condition, so the search still moves on to the next
        // file.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        Capture c;
        c.name = data.cFileName;
        c.path = dir + "\\" + c.name;
        c.bytes = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        ParseName(c);
        found.push_back({Ticks(data.ftCreationTime), std::move(c)});
    } while (FindNextFileA(search, &data));
    FindClose(search);
    // Within one format the numbered suffix gives the order; the name breaks ties of time.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.created != b.created)
            return a.created < b.created;
        return a.capture.name < b.capture.name;
    });
    std::vector<Capture> out;
    for (Found& f : found)
        out.push_back(std::move(f.capture));
    return out;
}

void ClearCaptures() {
    // The listing is complete and its search closed before the first file is deleted.
    for (const Capture& c : ListCaptures())
        DeleteFileA(c.path.c_str());
}

std::vector<int16_t> SoundingSamples(const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    std::vector<int16_t> samples;
    // Joins little-endian pairs, so E8 03 becomes 1000. An odd last byte, as in a half-written
    // sample, is ignored.
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto s = static_cast<int16_t>(p[i] | p[i + 1] << 8);
        if (s != 0)
            samples.push_back(s);
    }
    return samples;
}

testing::AssertionResult CaptureHolds(const Capture& capture, const std::string& samples) {
    const std::vector<uint8_t> played = ReadCapture(capture);
    if (samples.empty())
        return testing::AssertionFailure() << "nothing to compare with";
    // Zero samples are dropped from both sides, so silence before, between or after the sounds
    // doesn't matter, but the others must agree in value, number and order. The length check also
    // requires the capture to be at least as long as the original.
    if (played.size() < samples.size() || SoundingSamples(played.data(), played.size()) !=
                                              SoundingSamples(samples.data(), samples.size()))
        return testing::AssertionFailure() << capture.name << ": " << played.size()
                                           << " bytes played, " << samples.size() << " expected";
    return testing::AssertionSuccess();
}

std::vector<uint8_t> ReadCapture(const Capture& capture) {
    const std::optional<std::string> bytes = ReadFileBytes(capture.path);
    if (!bytes)
        return {};
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

bool WaitCapturesSettled(size_t count, DWORD timeoutMs, DWORD quietMs) {
    Snapshot last = Sizes();
    // The quiet period counts from here even if nothing changes, so success takes at least
    // quietMs.
    ULONGLONG changed = GetTickCount64();
    return PumpUntil(
        [&] {
            Snapshot now = Sizes();
            const ULONGLONG tick = GetTickCount64();
            // A new file, a removed one or a changed size restarts the quiet period.
            if (now != last) {
                last = std::move(now);
                changed = tick;
            }
            return last.size() >= count && tick - changed >= quietMs;
        },
        timeoutMs);
}

} // namespace harness
