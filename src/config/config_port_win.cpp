/*
 * Implements the configuration port by forwarding each call to the host's C functions. A begin
 * call clears the shared context_, opens the store and selects a section; the typed calls then
 * work on that section until the matching end call closes the handle. Reads and writes share that
 * one handle, so a batch must be closed before the next begins.
 */
#include "config/config_port_win.h"

#include "st_api.h"

namespace tw {

bool HostConfigPort::BeginRead(const char* section) {
    context_ = {};
    if (!OpenCFGr(source_, &context_))
        return false;
    // FALSE looks the section up without creating it; BeginWrite passes TRUE so that a first write
    // has a section to go to.
    FindSection(section, FALSE, &context_);
    return true;
}

void HostConfigPort::EndRead() {
    CloseCFGr(&context_);
}

bool HostConfigPort::BeginWrite(const char* section) {
    context_ = {};
    if (!OpenCFGw(source_, &context_))
        return false;
    FindSection(section, TRUE, &context_);
    return true;
}

bool HostConfigPort::EndWrite() {
    return CloseCFGw(source_, 0, &context_) != FALSE;
}

void HostConfigPort::SelectSection(const char* section) {
    // Moves the open handle to another section, avoiding the close and reopen of the base version.
    FindSection(section, FALSE, &context_);
}

std::int32_t HostConfigPort::ReadInt(const char* key, std::int32_t defaultValue) {
    return GetCFGInt(key, defaultValue, &context_);
}

bool HostConfigPort::ReadBool(const char* key, bool defaultValue) {
    // The host's bool reader takes -1 or 0; any non-zero answer is true.
    return GetCFGBool(key, defaultValue ? -1 : 0, &context_) != 0;
}

std::uint32_t HostConfigPort::ReadHex(const char* key, std::uint32_t defaultValue) {
    return GetCFGHex(key, defaultValue, &context_);
}

void HostConfigPort::ReadString(const char* key, char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return;
    // Terminated before the call, so the buffer is a valid string even if nothing is written; the
    // last byte is then forced to zero, leaving room for size - 1 characters.
    buffer[0] = '\0';
    GetCFGString(key, "", buffer, size, &context_);
    buffer[size - 1] = '\0';
}

void HostConfigPort::ReadFont(const char* key, HostFont& font) {
    GetCFGFont(key, &font, &context_);
}

void HostConfigPort::ReadFontEx(const char* key, HostFontEx& font) {
    GetCFGFontEx(key, &font, &context_);
}

void HostConfigPort::ReadRect(const char* key, HostRect& rect) {
    // Seeded with the caller's values, so a key that yields nothing hands the same rectangle back.
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    GetCFGRect(key, &r, &context_);
    rect = {r.left, r.top, r.right, r.bottom};
}

void HostConfigPort::ReadPoint(const char* key, HostPoint& point) {
    POINT p{point.x, point.y};
    GetCFGPoint(key, &p, &context_);
    point = {p.x, p.y};
}

void HostConfigPort::WriteInt(const char* key, std::int32_t value) {
    SetCFGInt(key, value, &context_);
}

void HostConfigPort::WriteHex(const char* key, std::uint32_t value) {
    SetCFGHex(key, value, &context_);
}

void HostConfigPort::WriteString(const char* key, const char* value) {
    SetCFGString(key, value, &context_);
}

void HostConfigPort::CheckRange(std::int32_t& value, std::int32_t min, std::int32_t max,
                                std::int32_t replacement) {
    ::CheckInt(&value, min, max, replacement);
}

} // namespace tw
