/*
 * Turns drawing calls into text lines and supplies a text rasterizer whose pixels can be worked
 * out by hand. Each canvas operation appends one line in call order and names pictures by their
 * fileName, which TestPicture points at its own string. DrawAlphaPixels also keeps a copy of its
 * pixels. Measure and Render step through text by the same rules, so a buffer of the measured size
 * holds the whole text.
 */
#include "recording_canvas.h"

#include <cstdarg>
#include <cstdio>

namespace tw::fakes {

namespace {

std::string NameOf(const HostPicture& p) {
    return p.fileName != nullptr ? p.fileName : "?";
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer line to 255 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

} // namespace

TestPicture::TestPicture(std::string n, int width, int height, int kind) : name(std::move(n)) {
    picture.kind = kind;
    picture.bitmap = this; // any non-zero handle: loaded
    picture.width = width;
    picture.height = height;
    picture.fileName = name.data();
}

TestPicture::TestPicture(const TestPicture& other) : name(other.name), picture(other.picture) {
    // The copied record still points into the other object's string, so the pointer is set again
    // to this object's own buffer.
    picture.fileName = name.data();
}

TestPicture& TestPicture::operator=(const TestPicture& other) {
    name = other.name;
    picture = other.picture;
    // Taken after the name is assigned, because the assignment may move the string's buffer.
    picture.fileName = name.data();
    return *this;
}

void RecordingCanvas::DrawPicture(const HostPicture& picture, int x, int y) {
    lines.push_back(Format("picture %s at %d,%d", NameOf(picture).c_str(), x, y));
}

void RecordingCanvas::DrawPictureCell(const HostPicture& picture, int x, int y, int cell,
                                      int cellWidth) {
    lines.push_back(
        Format("cell %d/%d of %s at %d,%d", cell, cellWidth, NameOf(picture).c_str(), x, y));
}

void RecordingCanvas::DrawStretched(const HostPicture& picture, int x, int y, int width,
                                    int height) {
    lines.push_back(
        Format("stretched %s %dx%d at %d,%d", NameOf(picture).c_str(), width, height, x, y));
}

void RecordingCanvas::Rectangle(const HostRect& r, std::uint32_t fill, std::uint32_t outline) {
    lines.push_back(Format("rectangle %d,%d,%d,%d fill %06X outline %06X", r.left, r.top, r.right,
                           r.bottom, fill, outline));
}

void RecordingCanvas::FillRect(const HostRect& r, std::uint32_t colour) {
    lines.push_back(Format("fill %d,%d,%d,%d with %06X", r.left, r.top, r.right, r.bottom, colour));
}

void RecordingCanvas::DrawAlphaPixels(const Pixel* pixels, int width, int height, int x, int y) {
    lines.push_back(Format("alpha %dx%d at %d,%d", width, height, x, y));
    // Replaces the previous call's pixels with a copy that outlives the caller's buffer.
    lastPixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
}

TextSize BlockTextRasterizer::Measure(const std::string& text, const HostFont&, unsigned) {
    measured.push_back(text);
    int lines = 0, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (c != '\r') {
            ++current;
            longest = current > longest ? current : longest;
        }
    }
    // The loop counts line breaks, so the last line is added here; empty text has no line at all.
    // With cells of 8 by 16, "ab\nabc" measures 3 * 8 = 24 wide and 2 * 16 = 32 high.
    if (!text.empty())
        ++lines;
    return {longest * charWidth_, lines * lineHeight_};
}

void BlockTextRasterizer::Render(const std::string& text, const HostFont&, unsigned, Pixel* pixels,
                                 int width, int height) {
    // Top-down line and column of each character; the buffer is bottom-up.
    int line = 0, column = 0;
    for (char c : text) {
        if (c == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (c == '\r')
            continue;
        // A space advances the column but writes nothing, so the background is whatever the caller
        // put in the buffer.
        if (c != ' ') {
            // Blocks are clipped at the right and bottom edges. Row y from the top is stored at
            // height - 1 - y: in a buffer 32 rows high, the top row goes to row 31.
            for (int y = line * lineHeight_; y < (line + 1) * lineHeight_ && y < height; ++y) {
                for (int x = column * charWidth_; x < (column + 1) * charWidth_ && x < width; ++x)
                    pixels[static_cast<std::size_t>(height - 1 - y) * width + x] = 0xFFFFFFFF;
            }
        }
        ++column;
    }
}

} // namespace tw::fakes
