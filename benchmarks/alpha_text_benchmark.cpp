// The 3 x 3 text filter against a plain copy of the same rendering, in
// pixels per second: the filter reads nine pixels for every one it writes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "render/alpha_text.h"

namespace {

// A white-on-black rendering with a pattern of strokes, as text gives.
std::vector<tw::Pixel> Rendering(int width, int height) {
    std::vector<tw::Pixel> big(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool stroke = (x / 4 + y / 6) % 3 == 0;
            big[static_cast<std::size_t>(y) * width + x] = stroke ? 0xFFFFFFFF : 0;
        }
    }
    return big;
}

// Sizes of a text line at three times its size: the face's, and a large one.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({185, 50})->Args({605, 95})->Args({1805, 305});
}

void TextFilter(benchmark::State& state, bool halo) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    std::vector<tw::Pixel> big = Rendering(w, h);
    std::size_t outputPixels = 0;
    for (auto _ : state) {
        tw::AlphaBitmap small = tw::ReduceTextBitmap(big.data(), w, h, 0x00FFEEDD, 0, halo);
        outputPixels = small.pixels.size();
        benchmark::DoNotOptimize(small.pixels.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * outputPixels));
    state.counters["out_px"] = static_cast<double>(outputPixels);
}

void BM_TextFilter(benchmark::State& state) {
    TextFilter(state, false);
}

void BM_TextFilterWithHalo(benchmark::State& state) {
    TextFilter(state, true);
}

// The same output size copied from a buffer of that size.
void BM_PlainCopyOfOutput(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)) / 3 + 6;
    const int h = static_cast<int>(state.range(1)) / 3 + 6;
    std::vector<tw::Pixel> from = Rendering(w, h);
    std::vector<tw::Pixel> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(tw::Pixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * from.size()));
}

// The whole rendering copied: the bytes the filter reads.
void BM_PlainCopyOfRendering(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    std::vector<tw::Pixel> from = Rendering(w, h);
    std::vector<tw::Pixel> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(tw::Pixel));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * from.size()));
}

BENCHMARK(BM_TextFilter)->Apply(Sizes);
BENCHMARK(BM_TextFilterWithHalo)->Apply(Sizes);
BENCHMARK(BM_PlainCopyOfOutput)->Apply(Sizes);
BENCHMARK(BM_PlainCopyOfRendering)->Apply(Sizes);

} // namespace
