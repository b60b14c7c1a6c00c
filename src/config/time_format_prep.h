// Preparing the format of the text time from the settings.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

struct ClockConfig;

// kKeyUserTimeFormat without its outer blanks; when that is empty, the
// format built from the (already corrected) clock switches.
std::string EffectiveTimeFormat(const ClockConfig& config);

// Built from kKeyBlinking, kKeySuppresZeros, kKeyShowSeconds and kKeyAMPMPosition:
// with every default "hh*nn:ss am/pm".
std::string DefaultTimeFormat(bool blinking, bool suppressZeros, bool showSeconds,
                              std::int32_t amPmPosition);

// For drawing: a "*" between double quotes becomes code 1, so that only the
// stars outside quotes blink; a backslash and "r" outside quotes become CR LF.
void PrepareTextTimeFormat(std::string& format);

} // namespace tw
