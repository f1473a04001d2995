/*
 * Picks the app's data folder and reads and writes whole files. DataDir works the folder out
 * afresh on each call, the process-wide override first and the environment after it, so a change
 * to either shows in the next call. WriteFileAtomic renames its temporary file over the target
 * only once the data is flushed, so a failed write leaves the old contents in place.
 */
#include "engine/platform/AppPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

// One write may accept only part of the data: if the first of 10 bytes' worth takes 4, the loop
// goes on at offset 4 with 6 left. Empty data succeeds without a write.
bool WriteAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        const ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::filesystem::path AppPaths::DataDir() {
    if (Override()) return *Override();
    // A variable that is set but empty counts as unset, here and in the two steps below.
    if (const char* env = std::getenv("VARNHOLT_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "varnholt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "varnholt";
    return std::filesystem::current_path() / "varnholt-data";
}

void AppPaths::SetDataDir(const std::filesystem::path& dir) { Override() = dir; }
void AppPaths::ResetDataDir() { Override().reset(); }

bool AppPaths::EnsureDataDir() {
    std::error_code ec;
    std::filesystem::create_directories(DataDir(), ec);
    if (ec) {
        Log::Error("[AppPaths] cannot create the data folder " + DataDir().string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& contents) {
    // Past the file-size limit a write fails with EFBIG instead of the signal ending the
    // process (which would leave the temporary file behind).
    static const bool sizeSignalIgnored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)sizeSignalIgnored;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Kept in the target's own folder, since rename cannot cross file systems.
    const std::filesystem::path tmp = path.string() + ".tmp";
    // A link in the temporary file's place is never followed.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Log::Error("[WriteFileAtomic] cannot open " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Saved now because close may overwrite errno before it is logged.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::Error("[WriteFileAtomic] cannot write " + tmp.string() + ": " + std::strerror(error));
        std::filesystem::remove(tmp, ec);
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = errno;
        Log::Error("[WriteFileAtomic] cannot replace " + path.string() + ": " + std::strerror(error));
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The new name is an entry in the folder, so the folder is flushed too. Failure here does not
    // change the result: the new contents are already in place.
    if (path.has_parent_path()) {
        const int dfd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gets past this check and yields an empty string; on failure `out` keeps its
    // old value.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace engine
