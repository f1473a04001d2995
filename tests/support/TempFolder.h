#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace varnholt_test {

// Removes `folder` with everything in it. A cloud worker the test left running may still be
// finishing a write there (a sign-in's session file), which makes one removal fail on a folder
// that is not empty: tried again for up to about a second until the folder is gone.
inline void RemoveFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::remove_all(folder, ec);
        if (!std::filesystem::exists(folder, ec)) return;
        ::usleep(10000);
    }
}

// A new, empty folder in the temporary folder (the test run's own, see TestMain.cpp), removed
// with everything in it when the object goes. `label` starts its name, to tell leftovers apart;
// characters other than letters, digits, '-' and '_' become '_' (a parameterised test's name
// holds '/').
class TempFolder {
public:
    explicit TempFolder(std::string_view label = "test") {
        std::string name;
        for (char c : label) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            name += plain ? c : '_';
        }
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
        path_ = pattern;
    }
    ~TempFolder() { RemoveFolder(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace varnholt_test
