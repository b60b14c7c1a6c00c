// A picture with alpha written as a PNG file through WIC.
#pragma once

#include <string>

#include "face/face_pixels.h"

namespace tools {

// Writes the image to `path` (ANSI code page) through a file beside it that
// replaces the old one at the end, so a failed write leaves nothing half
// done. On failure `error` says why in plain words.
bool WritePng(const std::string& path, const FaceImage& image, std::string& error);

} // namespace tools
