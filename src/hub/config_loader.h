// LoadClockConfig: reads every setting once per start, loads the skin set,
// normalises and saves the alarms, sizes the face and applies the loader's
// corrections, before any window exists.
#pragma once

#include <functional>

#include "alarms/alarm.h"
#include "config/clock_config.h"
#include "config/config_port.h"
#include "config/file_port.h"
#include "config/font_port.h"
#include "base/message_port.h"
#include "config/picture_port.h"
#include "config/skin_set.h"
#include "TorvaneSDK.h"
#include "render/face_geometry.h"

namespace tw {

// What the loader reaches outside the core.
struct LoadServices {
    ConfigPort& config;
    MessagePort& messages;
    const HostSettingsRecord* hostSettings; // may be null natively
    FilePort& files;
    PicturePort& pictures;
    FontPort& fonts;
    FaceTextSample* faceText = nullptr; // measures the text line; none: it takes no room
    // Loads the voice pack of kKeyVoiceLanguage at its step; none: no pack.
    std::function<void(ClockConfig&)> loadVoicePack;
};

// Fills the three records afresh. Every correction stays in memory except
// those stored on purpose: the alarms, the names the smart skin search
// settles on, a calendar without picture and a face too tall for the taskbar.
void LoadClockConfig(ClockConfig& config, SkinSet& skins, AlarmList& alarms,
                     LoadServices& services);

} // namespace tw
