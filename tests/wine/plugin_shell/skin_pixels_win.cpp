// What the default skin's pictures should show on screen.
#include "plugin_shell.h"

#include <algorithm>

#include "st_api.h"

namespace harness {

SkinPicture::SkinPicture(const std::string& file) : name("Skins\\Default\\" + file) {
    picture.fileName = name.data();
    picture.mode = tw::kLoadPicture;
    LoadImageEx(&picture);
}

SkinPicture::~SkinPicture() {
    if (picture.bitmap != nullptr)
        FreePicture(&picture);
}

std::uint32_t SkinPicture::At(int x, int y) const {
    if (!Loaded() || x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return 0;
    const auto* bits = static_cast<const std::uint32_t*>(picture.bits);
    return bits[static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x];
}

std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    const std::uint32_t keep = 255 - (top >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
        out |= std::min<std::uint32_t>(255, t + (b * keep + 127) / 255) << shift;
    }
    return out;
}

COLORREF OnBackground(std::uint32_t pixel, COLORREF background, int constantAlpha) {
    const int alpha = static_cast<int>(pixel >> 24) * constantAlpha / 255;
    auto channel = [&](int shift, int back) {
        int value = static_cast<int>((pixel >> shift) & 0xFF) * constantAlpha / 255;
        return std::min(255, value + back * (255 - alpha) / 255);
    };
    return RGB(channel(16, GetRValue(background)), channel(8, GetGValue(background)),
               channel(0, GetBValue(background)));
}

COLORREF SettledPixel(HWND window, int x, int y) {
    RECT r = {};
    GetWindowRect(window, &r);
    COLORREF last = CLR_INVALID;
    for (int i = 0; i < 40; ++i) {
        PumpFor(50);
        COLORREF now = ScreenPixel(r.left + x, r.top + y);
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

} // namespace harness
