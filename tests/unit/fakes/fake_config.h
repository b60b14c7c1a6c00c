// An in-memory host configuration for the core's tests: sections of keys
// with their values kept as text, and a journal of every transaction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/config_port.h"

namespace tw::fakes {

class FakeConfig : public ConfigPort {
public:
    // Test set-up and inspection (no transaction needed).
    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    bool Has(const std::string& section, const std::string& key) const;

    struct Write {
        std::string section, key, value;
    };
    const std::vector<Write>& Writes() const { return writes_; }
    int ReadBatches() const { return readBatches_; }
    int WriteTransactions() const { return writeTransactions_; }
    bool InTransaction() const { return reading_ || writing_; }
    // Makes BeginRead/BeginWrite fail, as a store that can't be opened.
    void SetUnavailable(bool unavailable) { unavailable_ = unavailable; }

    bool BeginRead(const char* section) override;
    void EndRead() override;
    bool BeginWrite(const char* section) override;
    bool EndWrite() override;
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
    // The host's rule, counted.
    void CheckRange(std::int32_t& value, std::int32_t min, std::int32_t max,
                    std::int32_t replacement) override;
    int RangeChecks() const { return rangeChecks_; }

    // Selects another section inside the open batch (FindSection).
    void SelectSection(const char* section) { section_ = section; }

private:
    std::optional<std::string> Current(const char* key) const;
    void Store(const char* key, const std::string& value);

    std::map<std::string, std::map<std::string, std::string>> sections_;
    std::vector<Write> writes_;
    std::string section_;
    bool reading_ = false;
    bool writing_ = false;
    bool unavailable_ = false;
    int readBatches_ = 0;
    int writeTransactions_ = 0;
    int rangeChecks_ = 0;
};

} // namespace tw::fakes
