/*
 * Uses the same bytes twice: first as a module of unknown shape, then as choices for a list of
 * resources that the builder writes and the readers take back. The names put in under WAVE are
 * kept aside and compared with those read. Last the written image is damaged and goes through the
 * same test as the raw bytes. The first broken rule ends the check with its text.
 */
#include <set>
#include <string>
#include <vector>

#include "checks.h"
#include "fuzz_input.h"
#include "phrases/phrase_listing.h"
#include "resource_module.h"
#include "support/pe_resources.h"

namespace fuzzcheck {

namespace {

constexpr std::size_t kMaxListed = 1u << 16;

// What the phrases tool reads of any bytes: a list, or a refusal with a
// message and nothing listed.
std::string CheckAnyModule(const std::vector<std::uint8_t>& bytes) {
    const tools::PeResourceList list = tools::ReadPeResources(bytes);
    if (!list.error.empty() && !list.resources.empty())
        return "a refused module listed resources: " + list.error;
    if (list.resources.size() > kMaxListed)
        return "a module listed " + std::to_string(list.resources.size()) + " resources";
    const tools::PackNames pack = tools::ReadPackNames(bytes);
    // The size is tested first, so both bytes exist when they are compared. Names beside an error
    // count as a failure only when the bytes open with MZ.
    if (!pack.error.empty() && bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z' &&
        !pack.names.empty())
        return "a refused pack listed names: " + pack.error;
    // Since pack.error is empty here, the two differ only when the module reader refused what the
    // pack reader took.
    if (pack.error.empty() && bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z' &&
        pack.error != list.error)
        return "the pack reader and the module reader disagree";
    return {};
}

// The remainder stays within 0..35 and so never picks the array's closing NUL: 37 gives 1, a B.
char NameCharacter(std::uint8_t byte) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    return kAlphabet[byte % 36];
}

} // namespace

std::string CheckPeResources(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (auto why = CheckAnyModule(bytes); !why.empty())
        return why;

    // A pack the builder writes from the case's names reads back with them.
    FuzzInput in(data, size);
    std::vector<voicepack::Resource> resources;
    std::set<std::string> waves;
    const int count = in.Between(0, 40);
    // Bytes may run out inside a resource; it is then finished with zeros, and the loop stops at
    // the next turn.
    for (int i = 0; i < count && !in.Empty(); ++i) {
        std::string name;
        const int length = in.Between(1, 12);
        for (int c = 0; c < length; ++c)
            name.push_back(NameCharacter(in.Byte()));
        voicepack::Resource r;
        r.type = in.Bit() ? voicepack::ResourceId::Name("WAVE")
                          : voicepack::ResourceId::Number(std::uint16_t(in.Between(1, 24)));
        r.name = voicepack::ResourceId::Name(name);
        r.data = in.Text(64);
        // Only WAVE names enter the set. A repeat is dropped here, so that a refusal by the
        // builder can come only from the numbered types.
        if (r.type.name == "WAVE" && !waves.insert(name).second)
            continue;
        resources.push_back(std::move(r));
    }
    std::string module, error;
    if (!voicepack::WriteResourceModule(resources, module, error))
        return {}; // a repeated name among the numbered types: refused, as it should be
    const std::vector<std::uint8_t> image(module.begin(), module.end());
    const tools::PackNames pack = tools::ReadPackNames(image);
    if (!pack.error.empty())
        return "a module the builder wrote is refused: " + pack.error;
    const std::set<std::string> read(pack.names.begin(), pack.names.end());
    // The set hides repeats, so the sizes are compared too: A, A, B read back makes a set of two
    // from three names.
    if (read != waves || read.size() != pack.names.size())
        return "a module the builder wrote reads back other names";

    // The same module damaged where the case says: read or refused.
    std::vector<std::uint8_t> damaged = image;
    const int damages = in.Between(1, 8);
    // The lowest bit of the mask is always set, so each hit changes its byte, though a second hit
    // on the same place may undo it.
    for (int i = 0; i < damages && !damaged.empty(); ++i)
        damaged[in.Word() % damaged.size()] ^= std::uint8_t(in.Byte() | 1);
    // Cuts at most a quarter from the end: of 1000 bytes, 0 to 250 go. The added 1 keeps the
    // divisor from being zero.
    damaged.resize(damaged.size() - in.Word() % (damaged.size() / 4 + 1));
    return CheckAnyModule(damaged);
}

} // namespace fuzzcheck
