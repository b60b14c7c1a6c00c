#include "frame/st_api.h"

ST_API BOOL __stdcall LoadImageEx(tw::HostPicture*) { return FALSE; }
ST_API void __stdcall FreePicture(tw::HostPicture*) {}
ST_API void __stdcall DrawPicture(HDC, HDC, int, int, const tw::HostPicture*) {}
ST_API BOOL __stdcall StretchSkin(tw::HostValue, tw::HostPicture*, const tw::HostPicture*, int,
                                  int) {
    return FALSE;
}
ST_API void __stdcall DrawSkin(HDC, HDC, const RECT*, const RECT*, const RECT*, tw::HostValue,
                               tw::HostValue, int) {}
ST_API HRGN __stdcall BitmapToRegion(HBITMAP, COLORREF, COLORREF, int) { return nullptr; }
extern "C" void* __stdcall HostMalloc(DWORD) { return nullptr; }
