// The operations of the host's starter.dll, as the plugin calls them.
// Win32 only; the portable core reaches them through its ports.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"

#if defined(TW_BUILDING_STARTER)
#define ST_API extern "C" __declspec(dllexport)
#else
#define ST_API extern "C" __declspec(dllimport)
#endif

// Configuration. `source` is HostInfo::configSource.
ST_API BOOL __stdcall OpenCFGr(tw::HostValue source, tw::CfgHandle* ctx);
ST_API void __stdcall CloseCFGr(tw::CfgHandle* ctx);
ST_API BOOL __stdcall OpenCFGw(tw::HostValue source, tw::CfgHandle* ctx);
ST_API BOOL __stdcall CloseCFGw(tw::HostValue source, int reserved, tw::CfgHandle* ctx);
ST_API BOOL __stdcall FindSection(const char* name, BOOL create, tw::CfgHandle* ctx);
ST_API int __stdcall GetCFGInt(const char* key, int defaultValue, tw::CfgHandle* ctx);
ST_API int __stdcall GetCFGBool(const char* key, int defaultValue, tw::CfgHandle* ctx);
ST_API DWORD __stdcall GetCFGHex(const char* key, DWORD defaultValue, tw::CfgHandle* ctx);
ST_API void __stdcall GetCFGString(const char* key, const char* defaultValue, char* buffer,
                                   int bufferSize, tw::CfgHandle* ctx);
ST_API void __stdcall GetCFGFont(const char* key, tw::HostFont* font, tw::CfgHandle* ctx);
ST_API void __stdcall GetCFGFontEx(const char* key, tw::HostFontEx* font, tw::CfgHandle* ctx);
ST_API void __stdcall GetCFGRect(const char* key, RECT* rect, tw::CfgHandle* ctx);
ST_API void __stdcall GetCFGPoint(const char* key, POINT* point, tw::CfgHandle* ctx);
ST_API void __stdcall SetCFGInt(const char* key, int value, tw::CfgHandle* ctx);
ST_API void __stdcall SetCFGHex(const char* key, DWORD value, tw::CfgHandle* ctx);
ST_API void __stdcall SetCFGString(const char* key, const char* value, tw::CfgHandle* ctx);
ST_API void __stdcall CheckInt(int* value, int minValue, int maxValue, int replacement);

// Fonts.
ST_API HFONT __stdcall GetFontHandle(tw::HostFont* font, HFONT fallback);
ST_API void __stdcall FreeFont(tw::HostFont* font);
ST_API void __stdcall FreeFontEx(tw::HostFontEx* font);

// Pictures.
ST_API BOOL __stdcall LoadImageEx(tw::HostPicture* picture);
ST_API void __stdcall FreePicture(tw::HostPicture* picture);
ST_API void __stdcall DrawPicture(HDC target, HDC scratch, int x, int y,
                                  const tw::HostPicture* picture);
ST_API BOOL __stdcall StretchSkin(tw::HostValue context, tw::HostPicture* target,
                                  const tw::HostPicture* skin, int width, int height);
// part: 0 before the face, 1 after it. mode: 1 tile, 2 copy, 4 backdrop
// (+1, +2 from the backdrop flags), 8 stretched copy; see docs/host.md.
ST_API void __stdcall DrawSkin(HDC target, HDC source, const RECT* client, const RECT* window,
                               const RECT* screen, tw::HostValue picture, tw::HostValue part,
                               int mode);
ST_API HRGN __stdcall BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance,
                                     int reserved);

// Windows.
ST_API LRESULT __stdcall NotifyTip(HWND tip, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam);
ST_API void __stdcall SetForeWndFix(HWND taskbar, const tw::HostOsVersion* osVersion);
ST_API DWORD __stdcall LayeredStyle(HDC screen, BYTE value);
ST_API BOOL __stdcall SetLayered(HWND window, COLORREF key, BYTE alpha, DWORD flags);

// Utilities.
ST_API BOOL __stdcall FileExists(const char* path);
ST_API BOOL __stdcall IsPSTREmpty(const char* text);

// The export named "malloc": blocks the host later frees with the picture.
// Looked up by name at run time, never imported.
using HostAllocFunction = void*(__stdcall*)(DWORD size);
