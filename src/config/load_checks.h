// The loader's plausibility checks: features that can't work are switched
// off, the user is told, and the correction is stored so the next start is
// silent. The ghost lock in the taskbar is corrected in memory only.
#pragma once

#include <cstdint>

#include "config/clock_config.h"
#include "config/config_port.h"
#include "base/message_port.h"
#include "config/skin_set.h"

namespace tw {

extern const char kNoCalendarPictureMessage[];
extern const char kThemeTooLargeMessage[];

// A calendar without its background picture is switched off.
void CheckCalendarPicture(ClockConfig& config, const SkinSet& skins, ConfigPort& cfg,
                          MessagePort& messages);

// A face docks in the taskbar up to 1.2 times the taskbar's thickness.
bool FaceFitsTaskbar(std::int32_t faceHeight, std::int32_t taskbarThickness);
// The tallest face that still docks in a taskbar of that thickness.
std::int32_t TallestDockedFace(std::int32_t taskbarThickness);

// A face more than 1.2 times as tall as the taskbar leaves the taskbar.
void CheckTaskbarFit(ClockConfig& config, ConfigPort& cfg, MessagePort& messages);

// A click-through clock in the taskbar could never be reached again.
void CorrectGhostInTaskbar(ClockConfig& config);

} // namespace tw
