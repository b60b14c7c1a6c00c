// Making test pictures and reading pixels back.
#include "picture_files.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstdio>
#include <cstring>

#include "common/dib_info.h"

#include "st_api.h"
#include "support/png_file_win.h"

namespace pictest {

namespace {

// Appends the value's bytes just as they lie in memory, which on Windows is the little-endian
// order BMP fields need. Callers name T because its size is the field's width:
// Put<std::uint16_t>(out, 0x4D42) adds the bytes 42 4D, while a plain int would add four.
template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

using Microsoft::WRL::ComPtr;

// The length -1 makes the call convert the terminator too, so n counts it and the buffer needs one
// place more than the text. "a.png" gives n = 6 and is cut to 5 characters; a failed conversion
// gives an empty string.
std::wstring Wide(const std::string& text) {
    std::wstring out(text.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), int(out.size()));
    out.resize(n > 0 ? size_t(n - 1) : 0);
    return out;
}

// One frame into a file; the frame's pixels come from `fill`.
template <class Fill>
bool Encode(const std::string& path, const GUID& container, int width, int height,
            WICPixelFormatGUID format, Fill fill) {
    // Balanced here, so tests still see the thread's own COM state.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Declared before the ComPtrs so that it is destroyed after them: each COM object must be
    // released before CoUninitialize. S_FALSE (already initialised) also counts as success and
    // needs its balancing call, while a failed initialisation must not be balanced.
    struct Uninit {
        HRESULT hr;
        ~Uninit() {
            if (SUCCEEDED(hr))
                CoUninitialize();
        }
    } uninit{com};
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))))
        return false;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    // SetPixelFormat overwrites its argument with the format the encoder settled on. The copy lets
    // the chain below refuse a substitute, whose byte layout would not fit what `fill` writes.
    const WICPixelFormatGUID wanted = format;
    // The order is the one WIC demands: stream, encoder, frame, then size and format before the
    // pixels, and the frame's Commit before the encoder's. The first failing step stops the chain,
    // so `fill` runs only on a frame with the wanted format.
    bool ok = SUCCEEDED(factory->CreateStream(&stream)) &&
              SUCCEEDED(stream->InitializeFromFilename(Wide(path).c_str(), GENERIC_WRITE)) &&
              SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)) &&
              SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) &&
              SUCCEEDED(frame->Initialize(options.Get())) &&
              SUCCEEDED(frame->SetSize(UINT(width), UINT(height))) &&
              SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, wanted) &&
              fill(factory.Get(), frame.Get()) && SUCCEEDED(frame->Commit()) &&
              SUCCEEDED(encoder->Commit());
    return ok;
}

} // namespace

// Writes a 14-byte file header and a 40-byte info header, then the rows from last to first. A 9 x
// 2 image has 28-byte rows, so 56 bytes of pixels and a file of 54 + 56 = 110 bytes.
std::string Bmp24Bytes(const Image& image) {
    // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and become 12, 4
    // pixels take 12 and stay 12.
    const int stride = (image.width * 3 + 3) & ~3;
    const std::uint32_t imageSize = std::uint32_t(stride * image.height);
    std::string out;
    Put<std::uint16_t>(out, 0x4D42); // "BM"
    Put<std::uint32_t>(out, 54 + imageSize);
    Put<std::uint32_t>(out, 0);
    Put<std::uint32_t>(out, 54);
    Put<std::uint32_t>(out, 40);
    Put<std::int32_t>(out, image.width);
    // A positive height declares the rows bottom-up, so the loop below has to start with the last
    // one.
    Put<std::int32_t>(out, image.height);
    Put<std::uint16_t>(out, 1);
    Put<std::uint16_t>(out, 24);
    Put<std::uint32_t>(out, 0); // BI_RGB
    Put<std::uint32_t>(out, imageSize);
    Put<std::int32_t>(out, 2835);
    Put<std::int32_t>(out, 2835);
    Put<std::uint32_t>(out, 0);
    Put<std::uint32_t>(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.At(x, y);
            // The file wants blue, green, red, which is the pixel value from its low byte up; the
            // top byte, alpha, is left out.
            out += char(p & 0xFF);
            out += char((p >> 8) & 0xFF);
            out += char((p >> 16) & 0xFF);
        }
        out.append(size_t(stride - image.width * 3), '\0');
    }
    return out;
}

bool WritePicture(const std::string& path, const Image& image, Container container,
                  bool withAlpha) {
    const bool alpha = container == Container::Png && withAlpha;
    const int size = alpha ? 4 : 3;
    // With alpha a row is a multiple of four already; without it 3 pixels give 9 bytes, padded to
    // 12. The vector starts zeroed, so the padding is zero.
    const int stride = (image.width * size + 3) & ~3;
    std::vector<BYTE> bytes(size_t(stride) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t p = image.At(x, y);
            // Copies the low three or four bytes of 0xAARRGGBB, which in memory are B, G, R and
            // then A. Taking three simply drops alpha.
            std::memcpy(&bytes[size_t(y) * size_t(stride) + size_t(x * size)], &p, size_t(size));
        }
    }
    if (container == Container::Png) {
        const tools::PngImage png = {image.width, image.height, stride,
                                     alpha ? tools::PngPixels::Bgra32 : tools::PngPixels::Bgr24,
                                     bytes.data()};
        // The writer's message goes no further; the caller learns only true or false.
        std::string error;
        return tools::WritePng(path, png, error);
    }
    return Encode(path, GUID_ContainerFormatJpeg, image.width, image.height,
                  GUID_WICPixelFormat24bppBGR,
                  [&](IWICImagingFactory*, IWICBitmapFrameEncode* frame) {
                      return SUCCEEDED(frame->WritePixels(UINT(image.height), UINT(stride),
                                                          UINT(bytes.size()), bytes.data()));
                  });
}

// The indexes must hold at least width * height entries, since they are read without a check.
// Palette colours have the same 0xAARRGGBB layout as WICColor and are passed on unchanged, alpha
// included.
bool WritePalettePng(const std::string& path, int width, int height,
                     const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint8_t>& indexes) {
    return Encode(path, GUID_ContainerFormatPng, width, height, GUID_WICPixelFormat8bppIndexed,
                  [&](IWICImagingFactory* factory, IWICBitmapFrameEncode* frame) {
                      ComPtr<IWICPalette> colours;
                      std::vector<WICColor> entries(palette.begin(), palette.end());
                      // An indexed frame needs its palette before the first WritePixels.
                      if (FAILED(factory->CreatePalette(&colours)) ||
                          FAILED(colours->InitializeCustom(entries.data(), UINT(entries.size()))) ||
                          FAILED(frame->SetPalette(colours.Get())))
                          return false;
                      // Here a pixel is one byte, so a width of 5 gives rows of 8 with three zero
                      // bytes at the end.
                      const UINT stride = UINT((width + 3) & ~3);
                      std::vector<BYTE> bytes(size_t(stride) * size_t(height), 0);
                      for (int y = 0; y < height; ++y)
                          for (int x = 0; x < width; ++x)
                              bytes[size_t(y) * stride + size_t(x)] =
                                  indexes[size_t(y) * size_t(width) + size_t(x)];
                      return SUCCEEDED(frame->WritePixels(UINT(height), stride, UINT(bytes.size()),
                                                          bytes.data()));
                  });
}

Image ReadBitmap(HBITMAP bitmap) {
    DIBSECTION section = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for another bitmap it returns the
    // smaller size of a BITMAP. Sections of other depths also take the path below, because the row
    // copy assumes four bytes a pixel.
    if (GetObjectA(bitmap, sizeof section, &section) == sizeof section &&
        section.dsBm.bmBitsPixel == 32) {
        // GDI batches its drawing, so pending calls must be finished before the memory is read
        // directly.
        GdiFlush();
        Image image(section.dsBm.bmWidth, section.dsBm.bmHeight);
        const bool bottomUp = section.dsBmih.biHeight > 0;
        const auto* base = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        for (int y = 0; y < image.height; ++y) {
            // A bottom-up section stores its last row first: at height 3, row 0 of the image is
            // stored row 2.
            const int row = bottomUp ? image.height - 1 - y : y;
            std::memcpy(&image.At(0, y), base + size_t(row) * size_t(section.dsBm.bmWidthBytes),
                        size_t(image.width) * 4);
        }
        return image;
    }
    BITMAP plain = {};
    // A handle that is no bitmap gives an empty 0 x 0 image.
    if (GetObjectA(bitmap, sizeof plain, &plain) != sizeof plain)
        return {};
    Image image(plain.bmWidth, plain.bmHeight);
    BITMAPINFO info = host::DibInfo32(plain.bmWidth, plain.bmHeight, host::DibRows::TopDown);
    HDC screen = GetDC(nullptr);
    // GDI converts whatever depth the bitmap has to 32 bits here. The bitmap must not be selected
    // into a device context during this call.
    GetDIBits(screen, bitmap, 0, UINT(plain.bmHeight), image.pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return image;
}

Canvas::Canvas(int width, int height, std::uint32_t fill) : width_(width), height_(height) {
    void* bits = nullptr;
    bitmap_ = host::CreateDib32(width, height, &bits);
    bits_ = static_cast<std::uint32_t*>(bits);
    // All pixels get one value, so the bottom-up row order does not matter here. Without a bitmap
    // the loop does nothing.
    for (int i = 0; bits_ != nullptr && i < width * height; ++i)
        bits_[i] = fill;
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
}

Canvas::~Canvas() {
    // A bitmap cannot be deleted while it is selected, so the DC gets its first object back before
    // both are destroyed.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

// Flushes before each read, so a test sees all drawing done so far. Rows are turned over: on a 6 x
// 3 canvas (1, 1) is element (3 - 1 - 1) * 6 + 1 = 7. The point must lie on the canvas.
std::uint32_t Canvas::At(int x, int y) const {
    GdiFlush();
    return bits_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
}

Image Canvas::Read() const {
    Image image(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            image.At(x, y) = At(x, y);
    return image;
}

// The result of LoadImageEx is not passed on, so callers judge success by the returned record, for
// example by its kind. The picture is theirs to hand to Release.
tw::HostPicture Load(const std::string& path, int mode) {
    tw::HostPicture picture = {};
    picture.fileName = const_cast<char*>(path.c_str());
    picture.mode = mode;
    LoadImageEx(&picture);
    picture.fileName = nullptr; // the name was the caller's, needed only during the call
    return picture;
}

void Release(tw::HostPicture& picture) {
    if (picture.stretchCopy == 0 && picture.bitmap != nullptr)
        DeleteObject(static_cast<HBITMAP>(picture.bitmap));
    FreePicture(&picture);
    // Puts kind back to its value in a zeroed record, as Load starts with.
    picture.kind = 0;
}

// GetObjectType returns 0 for a handle that names no GDI object. Windows may reuse handle values,
// so ask before new objects are made.
bool IsLiveObject(HANDLE handle) {
    return handle != nullptr && GetObjectType(handle) != 0;
}

// Eight digits with leading zeros, so each channel keeps its place in a failure message: Argb(255,
// 0, 200, 0) reads FF00C800.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", unsigned(value));
    return text;
}

} // namespace pictest
