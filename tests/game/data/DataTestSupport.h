#pragma once
#include <filesystem>

#include "engine/assets/Resources.h"

// Points the resource root at a fixture folder for the lifetime of the object.
class ScopedResourceRoot {
public:
    explicit ScopedResourceRoot(const std::filesystem::path& root) : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(root);
    }
    ~ScopedResourceRoot() { engine::Resources::SetRoot(previous_); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

private:
    std::filesystem::path previous_;
};

inline std::filesystem::path FixtureDir(const char* name) {
    return std::filesystem::path(VARNHOLT_TEST_FIXTURES) / "data" / name;
}
