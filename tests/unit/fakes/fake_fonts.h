// Font handles as counters: every handle made and freed is recorded, so a
// test can see which fonts were made at which size and that none leaks.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "config/font_port.h"

namespace tw::fakes {

class FakeFonts : public FontPort {
public:
    void MakeHandle(HostFont& font) override;
    void FreeFont(HostFont& font) override;
    void FreeFontEx(HostFontEx& font) override;

    struct Made {
        std::string face;
        std::int32_t size;
    };
    const std::vector<Made>& MadeFonts() const { return made_; }
    std::size_t LiveHandles() const { return live_.size(); }
    int FreedEx() const { return freedEx_; }

private:
    std::vector<Made> made_;
    std::set<HostHandle> live_;
    std::uintptr_t next_ = 0x5000;
    int freedEx_ = 0;
};

} // namespace tw::fakes
