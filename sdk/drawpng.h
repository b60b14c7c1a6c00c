// The operations of the host's drawpng.dll, as the plugin calls them.
#pragma once

#include <windows.h>

#if defined(TW_BUILDING_DRAWPNG)
#define DRAWPNG_API extern "C" __declspec(dllexport)
#else
#define DRAWPNG_API extern "C" __declspec(dllimport)
#endif

// Premultiplies every pixel's colour by its alpha, in place (32-bit BGRA).
DRAWPNG_API void __stdcall PreAlpha(int width, int height, void* bits);

// Blends width x height pixels starting at column sourceX of a premultiplied
// 32-bit bottom-up source of sourceWidth x sourceHeight onto target at (x, y).
DRAWPNG_API void __stdcall AlphaBlt(HDC target, int x, int y, int width, int height, HBITMAP source,
                                    int sourceX, int sourceWidth, int sourceHeight,
                                    const void* sourceBits);
