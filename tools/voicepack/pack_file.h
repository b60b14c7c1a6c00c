// Writing the finished pack.
#pragma once

#include <filesystem>
#include <string>

namespace voicepack {

// Writes the bytes to a scratch file beside the target and renames it over the target, so a
// failed write never leaves half a pack behind and never spoils the pack that was there.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                         std::string& error);

} // namespace voicepack
