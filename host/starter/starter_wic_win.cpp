// Picture files through the Windows Imaging Component: BMP, PNG and JPEG
// (and whatever else the system's WIC decodes), converted to premultiplied
// 32-bit BGRA by WIC's own converter, which rounds exactly as PreAlpha does.
//
// The imaging factory is made once for the process, not per picture: making
// one looks the class up in the registry and costs more than decoding a
// small picture; so are the class factories of the usual decoders. Its module is pinned, so no
// thread's last CoUninitialize can unload the code under the factory we keep.
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstring>
#include <string>

#include "starter_pictures_win.h"

namespace {

using Microsoft::WRL::ComPtr;

// The caller's thread may already have COM, in either model; a thread in
// the multithreaded model answers RPC_E_CHANGED_MODE and WIC works there too.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

std::wstring Widen(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

bool IsIndexed(const WICPixelFormatGUID& format) {
    return IsEqualGUID(format, GUID_WICPixelFormat1bppIndexed) ||
           IsEqualGUID(format, GUID_WICPixelFormat2bppIndexed) ||
           IsEqualGUID(format, GUID_WICPixelFormat4bppIndexed) ||
           IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed);
}

// A palette picture has alpha when its palette does; any other when its
// pixel format has an alpha channel.
bool HasAlphaChannel(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame,
                     const WICPixelFormatGUID& format) {
    if (IsIndexed(format)) {
        ComPtr<IWICPalette> palette;
        BOOL alpha = FALSE;
        return SUCCEEDED(factory->CreatePalette(&palette)) &&
               SUCCEEDED(frame->CopyPalette(palette.Get())) &&
               SUCCEEDED(palette->HasAlpha(&alpha)) && alpha;
    }
    ComPtr<IWICComponentInfo> info;
    if (FAILED(factory->CreateComponentInfo(format, &info))) {
        return false;
    }
    ComPtr<IWICPixelFormatInfo2> formatInfo;
    BOOL transparent = FALSE;
    return SUCCEEDED(info.As(&formatInfo)) &&
           SUCCEEDED(formatInfo->SupportsTransparency(&transparent)) && transparent;
}

// The decoders of the formats a skin uses, by their first bytes. Making a
// decoder from its class directly spares the factory's search through
// every registered decoder and its patterns, about a millisecond a file
// under Wine.
struct KnownFormat {
    const char* magic;
    std::size_t length;
    const CLSID* decoder;
};
const KnownFormat kKnownFormats[] = {
    {"\x89PNG\r\n\x1a\n", 8, &CLSID_WICPngDecoder},
    {"BM", 2, &CLSID_WICBmpDecoder},
    {"\xff\xd8\xff", 3, &CLSID_WICJpegDecoder},
    {"GIF8", 4, &CLSID_WICGifDecoder},
};
constexpr std::size_t kFormatCount = sizeof kKnownFormats / sizeof kKnownFormats[0];

struct SharedFactory {
    SRWLOCK lock = SRWLOCK_INIT;
    IWICImagingFactory* factory = nullptr; // kept for the life of the process
    IClassFactory* decoders[kFormatCount] = {};
    bool triedDecoder[kFormatCount] = {};
};

SharedFactory g_factory;

// The process's factory, made on first use (COM is already initialised on
// the calling thread); null when the system has none.
IWICImagingFactory* Factory() {
    AcquireSRWLockExclusive(&g_factory.lock);
    if (g_factory.factory == nullptr) {
        IWICImagingFactory* made = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IWICImagingFactory, reinterpret_cast<void**>(&made)))) {
            HMODULE module = nullptr;
            GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "windowscodecs.dll", &module);
            g_factory.factory = made;
        }
    }
    IWICImagingFactory* factory = g_factory.factory;
    ReleaseSRWLockExclusive(&g_factory.lock);
    return factory;
}

// The class factory of a known format's decoder, made once; null when the
// system has none (the file then goes through the factory's search).
IClassFactory* DecoderClass(std::size_t format) {
    AcquireSRWLockExclusive(&g_factory.lock);
    if (!g_factory.triedDecoder[format]) {
        g_factory.triedDecoder[format] = true;
        IClassFactory* made = nullptr;
        if (SUCCEEDED(CoGetClassObject(*kKnownFormats[format].decoder, CLSCTX_INPROC_SERVER,
                                       nullptr, IID_IClassFactory,
                                       reinterpret_cast<void**>(&made)))) {
            g_factory.decoders[format] = made;
        }
    }
    IClassFactory* made = g_factory.decoders[format];
    ReleaseSRWLockExclusive(&g_factory.lock);
    return made;
}

// A decoder on the file: the known format's own when the first bytes name
// one, else whichever the factory finds.
bool OpenDecoder(IWICImagingFactory* factory, const std::wstring& path,
                 ComPtr<IWICBitmapDecoder>& decoder) {
    ComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_READ))) {
        return false;
    }
    char head[8] = {};
    ULONG got = 0;
    stream->Read(head, sizeof head, &got);
    const LARGE_INTEGER start = {};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        return false;
    }
    for (std::size_t i = 0; i < kFormatCount; ++i) {
        const KnownFormat& known = kKnownFormats[i];
        if (got < known.length || std::memcmp(head, known.magic, known.length) != 0) {
            continue;
        }
        IClassFactory* made = DecoderClass(i);
        if (made != nullptr && SUCCEEDED(made->CreateInstance(nullptr, IID_PPV_ARGS(&decoder))) &&
            SUCCEEDED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
            return true;
        }
        decoder.Reset();
        if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
            return false;
        }
        break;
    }
    return SUCCEEDED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                      WICDecodeMetadataCacheOnDemand, &decoder));
}

} // namespace

namespace starter {

bool DecodePictureFile(const std::string& path, Pixels& pixels, bool& hasAlpha) {
    pixels = {};
    hasAlpha = false;
    const std::wstring widePath = Widen(path);
    if (widePath.empty()) {
        return false;
    }
    ComScope com;
    if (!com.Usable()) {
        return false;
    }
    IWICImagingFactory* factory = Factory();
    if (factory == nullptr) {
        return false;
    }
    ComPtr<IWICBitmapDecoder> decoder;
    if (!OpenDecoder(factory, widePath, decoder)) {
        return false;
    }
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) {
        return false;
    }
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format = {};
    if (FAILED(frame->GetSize(&width, &height)) || FAILED(frame->GetPixelFormat(&format)) ||
        width > UINT(kMaxPictureSide) || height > UINT(kMaxPictureSide) ||
        !SizeAllowed(int(width), int(height))) {
        return false;
    }
    const bool alpha = HasAlphaChannel(factory, frame.Get(), format);
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return false;
    }
    Pixels decoded;
    decoded.width = int(width);
    decoded.height = int(height);
    decoded.data.resize(size_t(width) * size_t(height));
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height,
                                     reinterpret_cast<BYTE*>(decoded.data.data())))) {
        return false;
    }
    pixels = std::move(decoded);
    hasAlpha = alpha;
    return true;
}

} // namespace starter
