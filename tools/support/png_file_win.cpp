/*
 * Turns an image into PNG bytes through WIC and puts them on disk by way of a scratch file.
 * WritePng refuses a folder as target, has EncodePng compress the rows into a byte vector, then
 * writes those bytes to a .part file and moves it over the target. The old picture therefore stays
 * in place until the new one is complete. Win32 errors get their wording from WhyNot, while
 * encoder failures are reported by their HRESULT.
 */
#include "support/png_file_win.h"

#include <windows.h>
#include <objidl.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdio>
#include <vector>

namespace tools {

namespace {

using Microsoft::WRL::ComPtr;

// The PNG in memory, so that writing the file is one plain Win32 write.
HRESULT EncodePng(const PngImage& image, std::vector<unsigned char>& bytes) {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_PPV_ARGS(&factory));
    // TRUE makes the stream own its memory block and free it with the last release, so nothing
    // here calls GlobalFree.
    if (SUCCEEDED(hr))
        hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (SUCCEEDED(hr))
        hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(hr))
        hr = frame->Initialize(nullptr);
    if (SUCCEEDED(hr))
        hr = frame->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height));
    const WICPixelFormatGUID wanted = image.pixels == PngPixels::Bgr24
                                          ? GUID_WICPixelFormat24bppBGR
                                          : GUID_WICPixelFormat32bppBGRA;
    // SetPixelFormat takes the wish and hands back the format the encoder will really use, so a
    // copy goes in and is compared afterwards. If the two differed, WritePixels would read the
    // caller's rows with the wrong layout.
    WICPixelFormatGUID format = wanted;
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    if (SUCCEEDED(hr) && !IsEqualGUID(format, wanted))
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (SUCCEEDED(hr)) {
        const UINT stride = static_cast<UINT>(image.stride);
        hr = frame->WritePixels(static_cast<UINT>(image.height), stride,
                                stride * static_cast<UINT>(image.height),
                                static_cast<BYTE*>(const_cast<void*>(image.rows)));
    }
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    // The frame has to be committed before the encoder; the PNG in the stream is complete only
    // after both.
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    HGLOBAL memory = nullptr;
    if (SUCCEEDED(hr))
        hr = GetHGlobalFromStream(stream.Get(), &memory);
    STATSTG stat = {};
    // The memory block can be larger than what was written to it, so the length comes from the
    // stream and not from GlobalSize.
    if (SUCCEEDED(hr))
        hr = stream->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr)) {
        const void* data = GlobalLock(memory);
        if (data == nullptr)
            return E_OUTOFMEMORY;
        const auto* first = static_cast<const unsigned char*>(data);
        // Copied out because the block goes away with the stream when this function returns.
        bytes.assign(first, first + stat.cbSize.QuadPart);
        GlobalUnlock(memory);
    }
    return hr;
}

std::string WhyNot(DWORD code) {
    switch (code) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_INVALID_DRIVE: return "its folder does not exist";
        case ERROR_ACCESS_DENIED: return "access is denied (a read-only file or folder?)";
        case ERROR_SHARING_VIOLATION: return "another program holds the file open";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return "the disk is full";
        case ERROR_WRITE_PROTECT: return "the disk is write-protected";
        case ERROR_INVALID_NAME: return "the name is not a valid file name";
        default: {
            char text[48];
            std::snprintf(text, sizeof text, "Windows error %lu", static_cast<unsigned long>(code));
            return text;
        }
    }
}

} // namespace

bool WritePng(const std::string& path, const PngImage& image, std::string& error) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = "it is a folder";
        return false;
    }
    std::vector<unsigned char> bytes;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HRESULT encoded = EncodePng(image, bytes);
    // S_FALSE, given when the thread already had COM, counts as success and needs its
    // CoUninitialize too. A failure such as RPC_E_CHANGED_MODE must not be balanced. EncodePng has
    // released its interfaces by now, as they must not outlive COM.
    if (SUCCEEDED(com))
        CoUninitialize();
    if (FAILED(encoded)) {
        char text[64];
        std::snprintf(text, sizeof text, "the PNG encoder failed (0x%08lx)",
                      static_cast<unsigned long>(encoded));
        error = text;
        return false;
    }

    const std::string part = path + ".part";
    // CREATE_ALWAYS empties a .part file left by an earlier run.
    HANDLE file = CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = WhyNot(GetLastError());
        return false;
    }
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Read before CloseHandle, which may overwrite it; it means something only if WriteFile
    // failed.
    const DWORD writeError = GetLastError();
    const BOOL closed = CloseHandle(file);
    if (!wrote || written != bytes.size() || !closed) {
        DeleteFileA(part.c_str());
        error = WhyNot(wrote ? ERROR_DISK_FULL : writeError);
        return false;
    }
    if (!MoveFileExA(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        // Saved first, because DeleteFileA can change the last error.
        const DWORD moveError = GetLastError();
        DeleteFileA(part.c_str());
        error = WhyNot(moveError);
        return false;
    }
    return true;
}

} // namespace tools
