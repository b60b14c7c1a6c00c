// The short forms of the fuzz targets (scripts/fuzz runs the long ones):
// each property over its seed inputs, then over seeded random inputs of
// random lengths. A failure prints the input's bytes, to keep as a seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "checks.h"

namespace fuzzcheck {
namespace {

using Check = std::string (*)(const std::uint8_t*, std::size_t);

struct Target {
    const char* name; // the fuzz target, and its seed folder under tests/fuzz/corpus
    Check check;
    int randomInputs;
    std::size_t longest;
};

const Target kTargets[] = {
    {"time_format_fuzz", CheckTimeFormat, 3000, 300},
    {"sound_readers_fuzz", CheckSoundReaders, 3000, 600},
    {"pe_resources_fuzz", CheckPeResources, 2000, 1200},
    {"phrases_fuzz", CheckPhrases, 1000, 500},
    {"settings_model_fuzz", CheckSettingsModel, 300, 1500},
};

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        text += two;
    }
    return text;
}

std::vector<std::vector<std::uint8_t>> Seeds(const char* target) {
    std::vector<std::vector<std::uint8_t>> seeds;
    const std::filesystem::path folder = std::filesystem::path(TW_FUZZ_SEEDS) / target;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

class CheckedProperties : public ::testing::TestWithParam<Target> {};

TEST_P(CheckedProperties, HoldOnTheSeedsAndOnRandomInputs) {
    const Target& t = GetParam();
    std::vector<std::vector<std::uint8_t>> inputs = Seeds(t.name);
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << t.name;
    std::mt19937 random(20261219);
    for (int i = 0; i < t.randomInputs; ++i) {
        std::vector<std::uint8_t> bytes(random() % (t.longest + 1));
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(random());
        // Half of them a seed with a few bytes changed: past the first checks.
        if (i % 2 == 1) {
            bytes = inputs[random() % inputs.size()];
            for (int n = 0; n < 4 && !bytes.empty(); ++n)
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
        }
        inputs.push_back(std::move(bytes));
    }
    for (const auto& input : inputs) {
        const std::string why = t.check(input.data(), input.size());
        ASSERT_EQ(why, "") << t.name << " input " << Hex(input);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFuzzTarget, CheckedProperties, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace fuzzcheck
