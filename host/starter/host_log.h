// The host log: one line per event, for plugin and skin authors (docs/host.md).
// Its state lives in starter.dll, so the shell and starter write one file.
// Every line gets the local time and the writing thread's id in front:
//     12:00:01.250 #002c config write [Tickwell] "XPos" = "100"
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "st_api.h"

// Creates (or empties) the log file; until then lines go nowhere. FALSE when
// the file cannot be created. A log already open is closed first.
ST_API BOOL __stdcall HostLogOpen(const char* path);
ST_API void __stdcall HostLogClose();
// Appends one line; safe from any thread. Does nothing while no log is open.
ST_API void __stdcall HostLogWrite(const char* line);

namespace hostlog {

// A text as the log shows it: in double quotes, with \" \\ \r \n \t and
// other control bytes as \xNN, so that every event stays on one line.
inline std::string Quote(const char* text, size_t limit = 1024) {
    if (text == nullptr) {
        return "(null)";
    }
    std::string out = "\"";
    for (size_t i = 0; text[i] != '\0' && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// printf-style: formats at most 4095 characters and writes them as one line.
inline void Line(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 1, 2)));
inline void Line(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    HostLogWrite(buffer);
}

// The two lines starter.dll writes, so that their form is the same everywhere.

// Every configuration write: SetCFGInt, SetCFGHex and SetCFGString, with the
// value as the file will hold it.
inline void ConfigWrite(const char* section, const char* key, const char* value) {
    Line("config write [%s] %s = %s", section != nullptr ? section : "", Quote(key).c_str(),
         Quote(value).c_str());
}

// Every picture load (LoadImageEx): what was asked and what came of it.
inline void PictureLoaded(const char* name, int mode, int kind, int width, int height) {
    Line("picture load %s mode=%d -> kind=%d size=%dx%d", Quote(name).c_str(), mode, kind, width,
         height);
}
inline void PictureFailed(const char* name, int mode, const char* reason) {
    Line("picture load %s mode=%d -> failed: %s", Quote(name).c_str(), mode,
         reason != nullptr ? reason : "");
}

} // namespace hostlog
