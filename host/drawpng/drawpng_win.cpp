#include "frame/drawpng.h"

DRAWPNG_API void __stdcall PreAlpha(int, int, void*) {}

DRAWPNG_API void __stdcall AlphaBlt(HDC, int, int, int, int, HBITMAP, int, int, int, const void*) {}
