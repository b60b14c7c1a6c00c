// A configuration file in a scratch folder and the batches the plugin opens on it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "st_api.h"
#include "harness.h"
#include "host_types.h"

class ConfigFile : public ::testing::Test {
protected:
    ConfigFile() {
        path_ = dir_.File("Torvane.cfg");
        std::strncpy(source_.path, path_.c_str(), sizeof source_.path - 1);
    }

    tw::HostValue Source() const { return reinterpret_cast<tw::HostValue>(&source_); }
    const std::string& Path() const { return path_; }
    const harness::TempDir& Dir() const { return dir_; }

    void Write(const std::string& text) { ASSERT_TRUE(harness::WriteFileBytes(path_, text)); }
    std::string Text() const { return harness::ReadFileBytes(path_).value_or("<no file>"); }

    // One transaction as the plugin's writers make it; false when the close failed.
    template <typename Set>
    bool Transaction(const char* section, Set set) {
        tw::CfgHandle ctx{};
        if (!OpenCFGw(Source(), &ctx))
            return false;
        FindSection(section, TRUE, &ctx);
        set(&ctx);
        return CloseCFGw(Source(), 0, &ctx) != FALSE;
    }

private:
    harness::TempDir dir_;
    std::string path_;
    host::ConfigSource source_{};
};

// A read batch on one section, closed when it goes.
class ReadBatch {
public:
    ReadBatch(tw::HostValue source, const char* section) {
        opened_ = OpenCFGr(source, &ctx_) != FALSE;
        found_ = FindSection(section, FALSE, &ctx_) != FALSE;
    }
    ~ReadBatch() { CloseCFGr(&ctx_); }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

    tw::CfgHandle* Ctx() { return &ctx_; }
    bool Opened() const { return opened_; }
    bool Found() const { return found_; }

    std::string String(const char* key, const char* defaultValue = "") {
        char buffer[262];
        GetCFGString(key, defaultValue, buffer, sizeof buffer, &ctx_);
        return buffer;
    }

private:
    tw::CfgHandle ctx_{};
    bool opened_ = false;
    bool found_ = false;
};
