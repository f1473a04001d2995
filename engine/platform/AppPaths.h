#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The writable app data folder: --data-dir, else VARNHOLT_DATA_DIR, else
// $XDG_DATA_HOME/varnholt (or ~/.local/share/varnholt).
class AppPaths {
public:
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    static void ResetDataDir();
    // Creates the folder when missing; false (with a log line) when that fails.
    static bool EnsureDataDir();
};

// Writes `contents` to `path` through a temporary file, flushed to disk and renamed over it.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& contents);
// Reads a whole file; false when missing or unreadable.
bool ReadFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
