#pragma once
#include <string>

namespace engine {

// Typed key-value preferences, kept in "prefs.json" in the app data folder and written
// atomically on every change. A missing or corrupt file (one that is not a flat object, or that
// nests) reads as empty (one log line). The writes answer false when the file could not be
// written (the value stays set in memory); out-of-range numbers read as the default.
class Prefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static bool Save();
    // Drops the in-memory copy so the next access reads the file again (tests, data-dir change).
    static void Reload();
};

}  // namespace engine
