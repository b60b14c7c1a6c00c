// The pictures of an .ico file, as a module's icon resources hold them: each picture is an
// RT_ICON resource, and the RT_GROUP_ICON directory lists them by resource number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voicepack {

struct IconPicture {
    // The 8 bytes of the file's directory entry before its size and offset:
    // width, height, colours, reserved, planes (2 bytes), bits per pixel (2 bytes).
    std::string head;
    std::string bytes; // the picture itself (a DIB without file header, or a PNG)
};

bool ReadIconFile(std::string_view file, std::vector<IconPicture>& pictures, std::string& error);

// The RT_GROUP_ICON resource for the pictures stored as RT_ICON firstId, firstId + 1, ...
std::string IconGroup(const std::vector<IconPicture>& pictures, uint16_t firstId);

} // namespace voicepack
