// make-flag PICTURE.txt OUT.ico: the icon of a bundled pack, drawn from a text picture so the
// repository holds no binary pictures. PICTURE.txt: lines "C RRGGBB" name a colour letter,
// every other non-comment line is a row of letters ('.' is clear). The rows are scaled to
// fill 32 pixels across and centred in a 32 x 32 icon.
#include "little_endian.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "make-flag: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return Fail("usage: make-flag PICTURE.txt OUT.ico");
    std::ifstream in(argv[1]);
    if (!in)
        return Fail(std::string(argv[1]) + ": cannot be read");
    std::map<char, uint32_t> colours{{'.', 0}};
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.size() == 8 && line[1] == ' ') {
            char* end = nullptr;
            const unsigned long rgb = std::strtoul(line.c_str() + 2, &end, 16);
            if (end != line.c_str() + 8)
                return Fail("not a colour: " + line);
            colours[line[0]] = 0xFF000000u | uint32_t(rgb);
            continue;
        }
        if (!rows.empty() && line.size() != rows[0].size())
            return Fail("the rows differ in length");
        rows.push_back(line);
    }
    constexpr int kSize = 32;
    if (rows.empty() || rows[0].size() > kSize || rows.size() > kSize)
        return Fail("the picture needs 1 to 32 rows of 1 to 32 letters");
    const int across = int(rows[0].size()), down = int(rows.size());
    const int scale = kSize / across;
    const int height = down * scale;
    const int top = (kSize - height) / 2;

    std::vector<uint32_t> pixels(kSize * kSize, 0); // top row first, 0xAARRGGBB
    for (int y = 0; y < height && top + y < kSize; ++y)
        for (int x = 0; x < across * scale; ++x) {
            const char c = rows[size_t(y / scale)][size_t(x / scale)];
            if (!colours.count(c))
                return Fail(std::string("the letter ") + c + " has no colour");
            pixels[size_t((top + y) * kSize + (kSize - across * scale) / 2 + x)] = colours[c];
        }

    std::string image; // BITMAPINFOHEADER, colour rows bottom up, then the AND mask
    voicepack::Append32(image, 40);
    voicepack::Append32(image, kSize);
    voicepack::Append32(image, kSize * 2);
    voicepack::Append16(image, 1);
    voicepack::Append16(image, 32);
    for (int i = 0; i < 6; ++i)
        voicepack::Append32(image, 0);
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; ++x)
            voicepack::Append32(image, pixels[size_t(y * kSize + x)]);
    for (int y = kSize - 1; y >= 0; --y) {
        uint32_t bits = 0;
        for (int x = 0; x < kSize; ++x)
            if ((pixels[size_t(y * kSize + x)] >> 24) == 0)
                bits |= 0x80000000u >> x;
        for (int b = 3; b >= 0; --b)
            image.push_back(char(bits >> (8 * b) & 0xFF));
    }

    std::string file;
    voicepack::Append16(file, 0);
    voicepack::Append16(file, 1);
    voicepack::Append16(file, 1);
    file.push_back(char(kSize));
    file.push_back(char(kSize));
    file.push_back(0);
    file.push_back(0);
    voicepack::Append16(file, 1);
    voicepack::Append16(file, 32);
    voicepack::Append32(file, uint32_t(image.size()));
    voicepack::Append32(file, 22);
    file += image;
    std::ofstream out(argv[2], std::ios::binary);
    out.write(file.data(), std::streamsize(file.size()));
    return out ? 0 : Fail(std::string(argv[2]) + ": cannot be written");
}
