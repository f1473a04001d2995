#pragma once
#include <string>

namespace engine {

// Typed key-value preferences, kept in "prefs.json" in the app data folder and written
// atomically on every change. A missing or corrupt file reads as empty (one log line).
class Prefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Drops the in-memory copy so the next access reads the file again (tests, data-dir change).
    static void Reload();
};

}  // namespace engine
