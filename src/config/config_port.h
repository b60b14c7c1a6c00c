// The host configuration as the portable core sees it: one read batch or one
// write transaction at a time on one section, typed reads with defaults and
// single-key writes. On Windows it is starter.dll; natively an in-memory fake.
#pragma once

#include <cstdint>

#include "TorvaneSDK.h"

namespace tw {

class ConfigPort {
public:
    virtual ~ConfigPort() = default;

    // OpenCFGr + FindSection(section, 0); false when the store can't be read.
    virtual bool BeginRead(const char* section) = 0;
    virtual void EndRead() = 0;
    // OpenCFGw + FindSection(section, 1); EndWrite makes the writes durable.
    virtual bool BeginWrite(const char* section) = 0;
    virtual bool EndWrite() = 0;
    // FindSection(section, 0) inside an open read batch: later reads go
    // there. A port without it reopens the batch on the other section.
    virtual void SelectSection(const char* section) {
        EndRead();
        BeginRead(section);
    }

    // A missing or malformed value yields the default, or leaves the record.
    virtual std::int32_t ReadInt(const char* key, std::int32_t defaultValue) = 0;
    virtual bool ReadBool(const char* key, bool defaultValue) = 0;
    virtual std::uint32_t ReadHex(const char* key, std::uint32_t defaultValue) = 0;
    // Into a buffer of `size` bytes, always terminated; the default is "".
    virtual void ReadString(const char* key, char* buffer, int size) = 0;
    virtual void ReadFont(const char* key, HostFont& font) = 0;
    virtual void ReadFontEx(const char* key, HostFontEx& font) = 0;
    virtual void ReadRect(const char* key, HostRect& rect) = 0;
    virtual void ReadPoint(const char* key, HostPoint& point) = 0;

    virtual void WriteInt(const char* key, std::int32_t value) = 0;
    virtual void WriteHex(const char* key, std::uint32_t value) = 0;
    virtual void WriteString(const char* key, const char* value) = 0;

    // The host's range check of a value read: one below min or above max
    // becomes the replacement. Needs no open batch, so the checks that wait
    // for the close go through here too.
    virtual void CheckRange(std::int32_t& value, std::int32_t min, std::int32_t max,
                            std::int32_t replacement) = 0;
};

} // namespace tw
