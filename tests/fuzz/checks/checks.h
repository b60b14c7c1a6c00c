// Properties the fuzzers assert on every input. Each takes a case's bytes
// and returns "" when every property holds, else what broke. The fuzz
// targets abort on a failure; the native short forms run the same functions
// over a fixed corpus and seeded random inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzcheck {

// A user time format at a moment, in either table locale: the text is the
// same twice, bounded by the format's length, and the tick's blinking
// leaves no code 1 behind.
std::string CheckTimeFormat(const std::uint8_t* data, std::size_t size);

// The authors' tools' readers: a WAV file, an icon file, a strings.txt.
// Each is read or refused with a message; what is read is within bounds.
std::string CheckSoundReaders(const std::uint8_t* data, std::size_t size);

// A module's resource directory as the phrases tool reads it, any bytes;
// and modules the voice-pack builder writes from a case's names read back
// with exactly those names.
std::string CheckPeResources(const std::uint8_t* data, std::size_t size);

// The talking clock over a random set of phrase names at a random time:
// every name played is in the pack, the words are few, and it ends.
std::string CheckPhrases(const std::uint8_t* data, std::size_t size);

// The settings window's model over random stored values of the clock's
// own table: each value is shown or replaced by the row's default, each
// refusal names the setting, and an Apply writes exactly the changed keys.
std::string CheckSettingsModel(const std::uint8_t* data, std::size_t size);

} // namespace fuzzcheck
