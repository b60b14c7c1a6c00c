/*
 * Takes an .ico file apart into its pictures and builds the group directory that lists them as
 * module resources.
 */
#include "icon_file.h"

#include "little_endian.h"

namespace voicepack {

bool ReadIconFile(std::string_view file, std::vector<IconPicture>& pictures, std::string& error) {
    if (file.size() < 6 || Read16(file, 0) != 0 || Read16(file, 2) != 1) {
        error = "it is not an icon file";
        return false;
    }
    const size_t count = Read16(file, 4);
    if (count == 0) {
        error = "it holds no picture";
        return false;
    }
    // The list starts after the 6-byte header with 16 bytes a picture, so two pictures need at
    // least 38 bytes.
    if (file.size() < 6 + 16 * count) {
        error = "its picture list is cut short";
        return false;
    }
    pictures.clear();
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        const size_t size = Read32(file, entry + 8);
        const size_t offset = Read32(file, entry + 12);
        // Subtracting after the offset check avoids a sum that could wrap. In a 100-byte file,
        // offset 22 allows a size of 78 but not 79.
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
    Append16(group, 0);
    Append16(group, 1); // icons
    Append16(group, uint32_t(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const uint32_t size = uint32_t(pictures[i].bytes.size());
        group += pictures[i].head;
        // The size goes in low half first; the resource number then replaces the file's 4-byte
        // offset, making entries of 14 bytes.
        Append16(group, size & 0xFFFF);
        Append16(group, size >> 16);
        Append16(group, uint32_t(firstId + i));
    }
    return group;
}

} // namespace voicepack
