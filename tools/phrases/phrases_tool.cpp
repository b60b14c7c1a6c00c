// scripts/tool phrases PACK [--24h]
// Prints, for every minute of the day, the recordings the clock would play
// from a voice pack, in order.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "phrases/phrase_listing.h"

namespace {

// The limit is 256 * 2^20 = 268435456 bytes. The read loop tests it after each chunk, so memory
// use passes it by at most one chunk.
constexpr std::size_t kMaxPackSize = 256u << 20;

// Returns 2 so that main can end with "return Usage()" on wrong arguments; the help option drops
// that value and exits with 0. The text goes to stderr, which keeps stdout for the listing alone.
int Usage() {
    std::fprintf(stderr,
                 "usage: scripts/tool phrases PACK [--24h]\n"
                 "  For every minute from 00:00 to 23:59 prints the time and the names of the\n"
                 "  recordings the clock plays from PACK (a .Talk file, or a text file of names).\n"
                 "  --24h  24-hour speech (\"Say24H\" on); 12-hour speech with AM/PM otherwise\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string path;
    bool say24H = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--24h") {
            say24H = true;
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (path.empty() && !arg.empty() && arg[0] != '-') {
            path = arg;
        } else {
            // Reached by an unknown option, an empty argument and a second path.
            return Usage();
        }
    }
    if (path.empty())
        return Usage();

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "phrases: cannot open %s\n", path.c_str());
        return 1;
    }
    std::vector<std::uint8_t> file;
    char chunk[65536];
    // The last read usually comes up short and fails, yet gcount still tells how many bytes it
    // delivered. A file of 70000 bytes gives 65536, then a failed read with 4464, then a failed
    // read with 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        file.insert(file.end(), chunk, chunk + in.gcount());
        if (file.size() > kMaxPackSize) {
            std::fprintf(stderr, "phrases: %s is too large for a voice pack\n", path.c_str());
            return 1;
        }
    }
    tools::PackNames pack = tools::ReadPackNames(file);
    if (!pack.error.empty()) {
        std::fprintf(stderr, "phrases: %s: %s\n", path.c_str(), pack.error.c_str());
        return 1;
    }
    // Unknown names are only a warning: the listing is still printed and the exit code does not
    // change.
    std::vector<std::string> never = tools::NamesNeverPlayed(pack.names);
    if (!never.empty()) {
        std::string list;
        for (const std::string& name : never)
            list.append(" ").append(name);
        std::fprintf(stderr, "phrases: the clock never looks for these names:%s\n", list.c_str());
    }
    std::string listing = tools::PhraseListing(pack.names, say24H);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
