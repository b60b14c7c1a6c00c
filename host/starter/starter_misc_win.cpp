#include "frame/st_api.h"

ST_API HFONT __stdcall GetFontHandle(tw::HostFont*, HFONT f) { return f; }
ST_API void __stdcall FreeFont(tw::HostFont*) {}
ST_API void __stdcall FreeFontEx(tw::HostFontEx*) {}
ST_API LRESULT __stdcall NotifyTip(HWND, HWND, UINT, WPARAM, LPARAM) { return 0; }
ST_API void __stdcall SetForeWndFix(HWND, const tw::HostOsVersion*) {}
ST_API DWORD __stdcall LayeredStyle(HDC, BYTE) { return 0; }
ST_API BOOL __stdcall SetLayered(HWND, COLORREF, BYTE, DWORD) { return FALSE; }
ST_API BOOL __stdcall FileExists(const char*) { return FALSE; }
ST_API BOOL __stdcall IsPSTREmpty(const char*) { return TRUE; }
