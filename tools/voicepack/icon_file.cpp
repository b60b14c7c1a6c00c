#include "icon_file.h"

namespace voicepack {

namespace {

uint32_t U16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}
void Put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8 & 0xFF));
}

} // namespace

bool ReadIconFile(std::string_view file, std::vector<IconPicture>& pictures, std::string& error) {
    if (file.size() < 6 || U16(file, 0) != 0 || U16(file, 2) != 1) {
        error = "it is not an icon file";
        return false;
    }
    const size_t count = U16(file, 4);
    if (count == 0) {
        error = "it holds no picture";
        return false;
    }
    if (file.size() < 6 + 16 * count) {
        error = "its picture list is cut short";
        return false;
    }
    pictures.clear();
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        const size_t size = U32(file, entry + 8);
        const size_t offset = U32(file, entry + 12);
        if (size == 0 || offset > file.size() || size > file.size() - offset) {
            error = "picture " + std::to_string(i + 1) + " lies outside the file";
            return false;
        }
        pictures.push_back(
            {std::string(file.substr(entry, 8)), std::string(file.substr(offset, size))});
    }
    return true;
}

std::string IconGroup(const std::vector<IconPicture>& pictures, uint16_t firstId) {
    std::string group;
    Put16(group, 0);
    Put16(group, 1); // icons
    Put16(group, uint32_t(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const uint32_t size = uint32_t(pictures[i].bytes.size());
        group += pictures[i].head;
        Put16(group, size & 0xFFFF);
        Put16(group, size >> 16);
        Put16(group, uint32_t(firstId + i));
    }
    return group;
}

} // namespace voicepack
