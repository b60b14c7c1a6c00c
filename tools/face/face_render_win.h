// One frame of a clock configuration, without a running shell: the plugin's
// own loader on the host's starter.dll, the moment's glyph string and text
// time, and the face composed the way the clock's output path composes it.
#pragma once

#include <string>
#include <vector>

#include "face/face_pixels.h"
#include "base/local_time.h"

namespace tools {

struct FaceRequest {
    std::string configPath;    // the shell's configuration file
    std::string pictureFolder; // relative picture names are taken here; ends with a backslash
    tw::LocalTime moment;
    bool colonShown = true;  // the blinking separator in its lit phase
    int decorativeFrame = 0; // the animation's frame
};

struct FaceResult {
    FaceImage image;
    std::string outputPath; // how the clock's window shows the face, in words
    std::string glyphs;     // the glyph string of the moment
    std::string textTime;   // empty unless the text line is shown
    // What the author should know (CP1251): the clock's own messages and the
    // pictures that could not be loaded.
    std::vector<std::string> notes;
    std::string error; // non-empty: nothing was rendered
};

FaceResult RenderFace(const FaceRequest& request);

} // namespace tools
