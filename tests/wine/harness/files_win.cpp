// Scratch folders and whole-file reads and writes.
#include "harness.h"

#include <atomic>
#include <string>

namespace harness {

TempDir::TempDir() {
    // The serial separates folders of one process, the process id those of processes running
    // together, and the tick count helps to avoid leftovers of an earlier process with the same
    // id.
    static std::atomic<unsigned> serial{0};
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof temp, temp);
    // When the buffer is too small, GetTempPathA returns the size it needs, so a length of sizeof
    // temp or more means failure. The current folder is used then.
    std::string base = length > 0 && length < sizeof temp ? std::string(temp, length) : ".\\";
    if (base.back() != '\\')
        base += '\\';
    for (;;) {
        const std::string path = base + "tw-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(++serial) + "-" + std::to_string(GetTickCount());
        if (CreateDirectoryA(path.c_str(), nullptr)) {
            path_ = path;
            return;
        }
        // Only a name already taken is worth another try, with the next serial; any other error
        // would repeat forever.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return; // Path() stays empty: the test's first file operation fails and says so
    }
}

TempDir::~TempDir() {
    if (!path_.empty())
        RemoveTree(path_);
}

std::string TempDir::File(std::string_view name) const {
    return path_ + "\\" + std::string(name);
}

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    // CloseHandle comes first so that the file is closed even when the write failed.
    return CloseHandle(file) && ok;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // Looks back in the input, not in the output: "\r\n" stays as it is, while "\n\n" becomes
        // "\r\n\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return WriteFileBytes(path, out);
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    // Sharing for writing lets a file be read while another handle still has it open for writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    // A successful read of 0 bytes is the end of the file; a failed read ends the loop with ok
    // false, and the partial content is then discarded.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr)) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

bool RemoveTree(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Nothing at this path counts as removed.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesA(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileA(path.c_str());
    // A link to a folder goes, never what it points to.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return RemoveDirectoryA(path.c_str());
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            // These two entries are the folder itself and its parent; following them would leave
            // the tree being removed.
            if (name != "." && name != "..")
                RemoveTree(path + "\\" + name);
        } while (FindNextFileA(search, &data));
        // The search handle keeps the folder in use, so it is closed before the removal. An entry
        // that could not be deleted makes RemoveDirectoryA fail, which is how failures deeper down
        // reach the caller.
        FindClose(search);
    }
    return RemoveDirectoryA(path.c_str());
}

} // namespace harness
