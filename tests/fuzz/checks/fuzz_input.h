// Reading a fuzzer's bytes as the fields of one case: numbers from the front,
// the rest as a text. Every read is defined on every input, so a case is a
// function of its bytes alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzcheck {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = w << 8 | Byte();
        return w;
    }
    // lo..hi, both included.
    int Between(int lo, int hi) {
        const auto span = static_cast<std::uint32_t>(hi - lo) + 1;
        return lo + static_cast<int>(Word() % span);
    }
    bool Bit() { return (Byte() & 1) != 0; }
    // Up to `most` bytes, the length taken from one byte.
    std::string Text(std::size_t most) {
        std::size_t n = Byte();
        n = n < most ? n : most;
        std::string text;
        while (n-- > 0 && at_ < size_)
            text.push_back(static_cast<char>(data_[at_++]));
        return text;
    }
    std::string_view Rest() {
        const std::size_t from = at_ < size_ ? at_ : size_;
        at_ = size_;
        return {reinterpret_cast<const char*>(data_) + from, size_ - from};
    }
    bool Empty() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace fuzzcheck
