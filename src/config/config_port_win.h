// The host configuration port over starter.dll: one CfgHandle per batch or
// transaction. Cheap to make; each thread that writes makes its own.
#pragma once

#include "config/config_port.h"
#include "TorvaneSDK.h"

namespace tw {

// Owns the handle of one open batch and no settings of its own. Since context_ is a plain member
// without a lock, an instance belongs to one thread and one batch at a time. Nothing closes the
// handle on destruction, so every successful begin needs its matching end.
class HostConfigPort final : public ConfigPort {
public:
    explicit HostConfigPort(HostValue configSource) : source_(configSource) {}

    bool BeginRead(const char* section) override;
    void EndRead() override;
    bool BeginWrite(const char* section) override;
    // True only when the host reports that closing the store succeeded; the single writes report
    // nothing, so this is the only result to check.
    bool EndWrite() override;
    void SelectSection(const char* section) override;

    std::int32_t ReadInt(const char* key, std::int32_t defaultValue) override;
    bool ReadBool(const char* key, bool defaultValue) override;
    std::uint32_t ReadHex(const char* key, std::uint32_t defaultValue) override;
    void ReadString(const char* key, char* buffer, int size) override;
    void ReadFont(const char* key, HostFont& font) override;
    void ReadFontEx(const char* key, HostFontEx& font) override;
    void ReadRect(const char* key, HostRect& rect) override;
    void ReadPoint(const char* key, HostPoint& point) override;

    void WriteInt(const char* key, std::int32_t value) override;
    void WriteHex(const char* key, std::uint32_t value) override;
    void WriteString(const char* key, const char* value) override;

    void CheckRange(std::int32_t& value, std::int32_t min, std::int32_t max,
                    std::int32_t replacement) override;

private:
    // Passed to the host at each open and again by EndWrite.
    HostValue source_;
    CfgHandle context_{};
};

} // namespace tw
