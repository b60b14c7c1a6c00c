// scripts/tool face [--folder DIR] [--blink on|off] [--frame N] CONFIG "YYYY-MM-DD HH:MM:SS"
// OUT.png Renders the clock face of a shell configuration file at that moment to a PNG with alpha,
// exactly as the clock would show it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "face/face_render_win.h"
#include "face/tool_clock_load_win.h"
#include "support/moment.h"
#include "support/png_file_win.h"

namespace {

using tools::FolderPath;
using tools::Utf8Of;

// Returns the exit code for wrong usage, so main can end with "return Usage()"; the help option
// prints the same text but drops the code and returns 0.
int Usage() {
    std::fprintf(
        stderr,
        "usage: scripts/tool face [--folder DIR] [--blink on|off] [--frame N] CONFIG "
        "\"YYYY-MM-DD HH:MM:SS\" OUT.png\n"
        "  Renders the clock face of the shell configuration file CONFIG (its section\n"
        "  [Tickwell]) at that moment to OUT.png, with alpha: what the clock would show,\n"
        "  clear where the desktop would show through. The system clock is never read.\n"
        "  Relative picture names are taken in CONFIG's folder, as if the shell program\n"
        "  stood there. CONFIG itself is never changed.\n"
        "  --folder  take relative picture names in DIR instead\n"
        "  --blink   on: the blinking separator and colon lit; off: their dark phase (default on)\n"
        "  --frame   the frame of the decorative animation, 0-9 (default 0)\n"
        "  Exit code 0: written; 1: the face could not be rendered or written; 2: wrong usage.\n");
    return 2;
}

// Line breaks of a message as blanks, of the text time as the format writes them.
std::string OneLine(const std::string& text, const char* lineBreak) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The first half of a CR LF pair is dropped and its LF writes the break, so a pair gives
        // one break and not two. With a blank as the break, "a\r\nb" becomes "a b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\r' || text[i] == '\n')
            out += lineBreak;
        else
            out += text[i];
    }
    return out;
}

// Returns exit code 1, so a caller can report and leave in one statement.
int Fail(const std::string& text) {
    std::fprintf(stderr, "face: %s\n", Utf8Of(text).c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    tools::FaceRequest request;
    std::string folder, moment, out;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, with no value after it, fails this test and ends in the usage text
        // through the branch for unknown options.
        if ((arg == "--folder" || arg == "--blink" || arg == "--frame") && i + 1 < argc) {
            // The next argument is taken as the value whatever it looks like, even if it begins
            // with dashes. A repeated option overwrites the earlier value.
            const std::string value = argv[++i];
            if (arg == "--folder") {
                folder = value;
            } else if (arg == "--blink" && (value == "on" || value == "off")) {
                request.colonShown = value == "on";
            } else if (arg == "--frame" && value.size() == 1 && value[0] >= '0' &&
                       value[0] <= '9') {
                // Just one digit is let through, so the frame is 0 to 9; "10" and "07" both end in
                // the usage text.
                request.decorativeFrame = value[0] - '0';
            } else {
                return Usage();
            }
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            // Only two dashes mark an unknown option; an argument with a single one, other than
            // -h, counts as positional.
            return Usage();
        } else if (positional == 0) {
            request.configPath = arg;
            ++positional;
        } else if (positional == 1) {
            moment = arg;
            ++positional;
        } else if (positional == 2) {
            out = arg;
            ++positional;
        } else {
            return Usage();
        }
    }
    if (positional != 3)
        return Usage();
    // A moment that cannot be parsed counts as wrong usage, hence exit code 2 and not Fail's 1.
    auto time = tools::ParseMoment(moment);
    if (!time) {
        std::fprintf(stderr, "face: \"%s\" is not a moment of the form YYYY-MM-DD HH:MM:SS\n",
                     Utf8Of(moment).c_str());
        return 2;
    }
    request.moment = *time;
    // The flag tells the two cases apart: a file whose folder is wanted, or a path that is the
    // folder itself.
    request.pictureFolder =
        folder.empty() ? FolderPath(request.configPath, true) : FolderPath(folder, false);
    if (request.pictureFolder.empty())
        return Fail("the folder of the pictures has too long a name");
    if (!folder.empty()) {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        // The invalid value has all its bits set and would pass the directory test, so it must be
        // ruled out on its own.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return Fail("there is no folder " + folder);
    }

    tools::FaceResult face = tools::RenderFace(request);
    // Notes are printed before the error is looked at, because a face that failed may carry notes
    // that help to explain it.
    for (const std::string& note : face.notes)
        std::fprintf(stderr, "face: %s\n", Utf8Of(OneLine(note, " ")).c_str());
    if (!face.error.empty())
        return Fail(face.error);
    std::string why;
    // Four bytes a pixel with no padding: a face 200 wide has rows of 800 bytes. The struct is
    // given only a pointer to the pixels, so face must live until WritePng returns.
    const tools::PngImage png = {face.image.width, face.image.height, face.image.width * 4,
                                 tools::PngPixels::Bgra32, face.image.pixels.data()};
    if (!tools::WritePng(out, png, why))
        return Fail("cannot write " + out + ": " + why);

    // The summary goes to standard output, notes and errors to standard error, so a script can
    // read the one without the others.
    std::printf("face %dx%d, %s; glyphs \"%s\"", face.image.width, face.image.height,
                face.outputPath.c_str(), face.glyphs.c_str());
    // Breaks in the text time are printed as a visible backslash and r, which keeps the summary on
    // one line.
    if (!face.textTime.empty())
        std::printf(", text time \"%s\"", Utf8Of(OneLine(face.textTime, "\\r")).c_str());
    std::printf("\n");
    return 0;
}
