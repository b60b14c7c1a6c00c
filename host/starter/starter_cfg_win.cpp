#include "frame/st_api.h"

ST_API BOOL __stdcall OpenCFGr(tw::HostValue, tw::CfgHandle*) { return FALSE; }
ST_API void __stdcall CloseCFGr(tw::CfgHandle*) {}
ST_API BOOL __stdcall OpenCFGw(tw::HostValue, tw::CfgHandle*) { return FALSE; }
ST_API BOOL __stdcall CloseCFGw(tw::HostValue, int, tw::CfgHandle*) { return FALSE; }
ST_API BOOL __stdcall FindSection(const char*, BOOL, tw::CfgHandle*) { return FALSE; }
ST_API int __stdcall GetCFGInt(const char*, int d, tw::CfgHandle*) { return d; }
ST_API int __stdcall GetCFGBool(const char*, int d, tw::CfgHandle*) { return d; }
ST_API DWORD __stdcall GetCFGHex(const char*, DWORD d, tw::CfgHandle*) { return d; }
ST_API void __stdcall GetCFGString(const char*, const char*, char*, int, tw::CfgHandle*) {}
ST_API void __stdcall GetCFGFont(const char*, tw::HostFont*, tw::CfgHandle*) {}
ST_API void __stdcall GetCFGFontEx(const char*, tw::HostFontEx*, tw::CfgHandle*) {}
ST_API void __stdcall GetCFGRect(const char*, RECT*, tw::CfgHandle*) {}
ST_API void __stdcall GetCFGPoint(const char*, POINT*, tw::CfgHandle*) {}
ST_API void __stdcall SetCFGInt(const char*, int, tw::CfgHandle*) {}
ST_API void __stdcall SetCFGHex(const char*, DWORD, tw::CfgHandle*) {}
ST_API void __stdcall SetCFGString(const char*, const char*, tw::CfgHandle*) {}
ST_API void __stdcall CheckInt(int*, int, int, int) {}
