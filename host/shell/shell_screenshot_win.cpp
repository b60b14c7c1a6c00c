// The whole screen to a file: BMP written directly, PNG through the tools' PNG writer.
#include "shell_internal.h"

#include <cstring>

#include "support/png_file_win.h"

namespace shell {

namespace {

// The stride is the length of a row in bytes including its padding, so row y starts at y * stride.
struct ScreenImage {
    int width = 0, height = 0, stride = 0;
    std::vector<BYTE> rows; // 24-bit BGR, top row first
};

// Copies the primary screen into a bitmap whose memory can be read directly, then into image.rows.
// A false result means the contents must not be used.
bool ReadScreenImage(ScreenImage& image) {
    image.width = GetSystemMetrics(SM_CXSCREEN);
    image.height = GetSystemMetrics(SM_CYSCREEN);
    // Bitmap rows are padded to a multiple of four bytes: 1366 pixels take 4098 bytes and get a
    // stride of 4100. The DIB section pads the same way, which is why a single memcpy can take all
    // rows.
    image.stride = (image.width * 3 + 3) & ~3;
    image.rows.assign(static_cast<size_t>(image.stride) * static_cast<size_t>(image.height), 0);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    // A negative height asks for the top row first, the order ScreenImage promises.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT brings layered windows into the picture as well.
        ok = BitBlt(memory, 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY | CAPTUREBLT) !=
             0;
        // GDI may hold drawing calls back in a batch, so it must be flushed before the bitmap's
        // memory is read.
        GdiFlush();
        std::memcpy(image.rows.data(), bits, image.rows.size());
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

// Writes both headers and then the pixels, replacing an existing file.
bool WriteBmp(const ScreenImage& image, const std::string& path, std::string& error) {
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = image.width;
    header.biHeight = image.height; // bottom-up, as every reader expects
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(image.rows.size());
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow straight after the headers, at 14 + 40 = 54. A 1366 by 768 screen has 4100
    // * 768 = 3,148,800 bytes of them, so bfSize is 3,148,854.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        error = "cannot create the file (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
              WriteFile(out, &header, sizeof header, &written, nullptr);
    // The header's positive height declares the bottom row first while the image holds the top row
    // first, so the rows are written from last to first. The first failed write ends the loop.
    for (int y = image.height - 1; ok && y >= 0; --y) {
        ok = WriteFile(out, image.rows.data() + static_cast<size_t>(y) * image.stride,
                       static_cast<DWORD>(image.stride), &written, nullptr) != 0;
    }
    CloseHandle(out);
    if (!ok) {
        error = "write failed (error " + std::to_string(GetLastError()) + ")";
    }
    return ok;
}

// The pixels need no conversion, since their layout and stride are passed along with them.
bool WritePng(const ScreenImage& image, const std::string& path, std::string& error) {
    const tools::PngImage png = {image.width, image.height, image.stride, tools::PngPixels::Bgr24,
                                 image.rows.data()};
    return tools::WritePng(path, png, error);
}

} // namespace

// The extension picks the format, regardless of case. The error text is set only on failure and
// may be null if the caller does not want it.
bool SaveScreenshot(const std::string& path, std::string* error) {
    std::string problem;
    ScreenImage image;
    bool ok = false;
    const size_t dot = path.find_last_of('.');
    // The last dot of the whole path counts, so "C:\a.b\shot" yields ".b\shot" and is refused as
    // an unknown format.
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    if (!ReadScreenImage(image)) {
        problem = "the screen could not be read";
    } else if (lstrcmpiA(extension.c_str(), ".png") == 0) {
        ok = WritePng(image, path, problem);
    } else if (lstrcmpiA(extension.c_str(), ".bmp") == 0) {
        ok = WriteBmp(image, path, problem);
    } else {
        problem = "only .png and .bmp files are written";
    }
    if (!ok && error != nullptr) {
        *error = problem;
    }
    return ok;
}

} // namespace shell
