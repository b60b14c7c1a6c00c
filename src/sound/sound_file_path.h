// Where a sound file named in the settings lies: a relative name is taken in
// the shell program's folder, as the host's FileExists takes it, so the file
// tested is the file played.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// `programFileName` is the shell program's full file name. An absolute name
// ("C:\x", the drive-relative "C:x", "\x" or "/x") stays as it is; an empty
// name, or a result of kMaxPluginPath characters or more, gives "".
std::string SoundFilePath(std::string_view programFileName, std::string_view name);

} // namespace tw
