// One start of the loader against fakes of every port it uses.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/config_fonts.h"
#include "hub/config_loader.h"
#include "fakes/fake_config.h"
#include "fakes/fake_files.h"
#include "fakes/fake_fonts.h"
#include "fakes/fake_messages.h"
#include "fakes/fake_pictures.h"
#include "fakes/recording_canvas.h"
#include "render/locale_tables.h"

namespace tw::testing {

struct LoaderRig {
    fakes::FakeConfig cfg;
    fakes::FakeMessages messages;
    fakes::FakeFiles files;
    fakes::FakePictures pictures;
    fakes::FakeFonts fonts;
    HostSettingsRecord hostSettings{};
    // The text line is measured at 7 x 13 pixels a character, at 10:08:09.
    fakes::BlockTextRasterizer text{7, 13};
    TableLocale locale{LocaleLanguage::English};
    FaceTextSample faceText{text, locale, LocalTime{2026, 12, 18, 5, 10, 8, 9}};
    // Large records live on the heap, so a test may hold several rigs.
    std::unique_ptr<ClockConfig> config = std::make_unique<ClockConfig>();
    std::unique_ptr<SkinSet> skins = std::make_unique<SkinSet>();
    std::unique_ptr<AlarmList> alarms = std::make_unique<AlarmList>();

    LoaderRig() {
        HostFont font{};
        std::strcpy(font.face, "Tahoma");
        font.size = 8;
        font.weight = 400;
        hostSettings.defaultFont = font;
        SetTaskbarThickness(30);
    }

    void SetTaskbarThickness(std::int32_t thickness) {
        hostSettings.taskbarThicknessA = thickness;
        hostSettings.taskbarThicknessB = 1;
    }

    void Set(const std::string& key, const std::string& value) { cfg.Set(kPluginName, key, value); }
    void SetHost(const std::string& key, const std::string& value) {
        cfg.Set(kTaskbarClockSection, key, value);
    }
    std::optional<std::string> Stored(const std::string& key) const {
        return cfg.Get(kPluginName, key);
    }

    // A picture file that exists and loads at the given size.
    void AddPicture(const std::string& name, std::int32_t width, std::int32_t height) {
        files.Add(name);
        pictures.Add(name, width, height);
    }

    // A face with a main picture: no fallback look.
    void UseMainSkin(std::int32_t width = 100, std::int32_t height = 30) {
        AddPicture("main.png", width, height);
        Set("Main Skin", "main.png");
    }

    // A calendar background, so the calendar stays on silently.
    void UseCalendarPicture() {
        AddPicture("cal.png", 150, 120);
        Set("Calendar Background", "cal.png");
    }

    void Load() {
        LoadServices services{cfg, messages, &hostSettings, files, pictures, fonts, &faceText};
        LoadClockConfig(*config, *skins, *alarms, services);
    }

    // The writes that are not the thirty alarm keys of every start.
    std::vector<fakes::FakeConfig::Write> OtherWrites() const {
        std::vector<fakes::FakeConfig::Write> other;
        for (const auto& w : cfg.Writes()) {
            bool alarmKey = w.key.rfind("Play Alarm ", 0) == 0 || w.key.rfind("Alarm ", 0) == 0 ||
                            w.key.rfind("Message ", 0) == 0;
            if (!alarmKey)
                other.push_back(w);
        }
        return other;
    }
};

} // namespace tw::testing
