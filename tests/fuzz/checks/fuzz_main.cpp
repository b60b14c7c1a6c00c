// The libFuzzer entry of one check, chosen at build time (TW_FUZZ_CHECK):
// a broken property prints what broke and aborts, so the fuzzer keeps the
// input that broke it.
#include <cstdio>
#include <cstdlib>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string why = fuzzcheck::TW_FUZZ_CHECK(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "property broken: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
