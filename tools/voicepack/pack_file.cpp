/*
 * Saves bytes under a scratch name beside the target, where a rename stays within one file system
 * and replaces the target in one step.
 */
#include "pack_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace voicepack {

bool WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                         std::string& error) {
    std::string scratch = target.string() + ".XXXXXX";
    const int fd = mkstemp(scratch.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // One write may take only part of the bytes, and a signal may interrupt it; both cases go
    // round again.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    // mkstemp makes the file private; a pack is an ordinary file.
    bool ok = done == bytes.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    int saved = errno;
    // A close error counts only if nothing failed earlier, so the first cause is the one reported.
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && std::rename(scratch.c_str(), target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        error = std::strerror(saved ? saved : EIO);
        unlink(scratch.c_str());
    }
    return ok;
}

} // namespace voicepack
