/*
 * Keeps preferences as one JSON object in memory, backed by a file. The first access loads the
 * file through Data(), the getters then read memory alone, and each setter changes memory first
 * and rewrites the whole file. The cache is unsynchronised, so use it from one thread.
 */
#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// An empty optional means the file has not been read yet, which differs from an empty object.
std::optional<json>& Cache() {
    static std::optional<json> data;
    return data;
}

std::filesystem::path FilePath() { return AppPaths::DataDir() / "prefs.json"; }

json& Data() {
    auto& cache = Cache();
    if (cache) return *cache;
    // Set before reading, so every failure below leaves a valid empty object and the file is not
    // read again on each access.
    cache = json::object();
    std::string text;
    if (ReadFile(FilePath(), text)) {
        try {
            // The preferences are one flat object: anything nested is no file this class wrote.
            if (!JsonNestingWithin(text, 1)) {
                Log::Warning("[Prefs] prefs.json nests values; starting empty");
                return *cache;
            }
            json parsed = json::parse(text);
            if (parsed.is_object()) cache = std::move(parsed);
            else Log::Warning("[Prefs] prefs.json is not an object; starting empty");
        } catch (const std::exception& e) {
            Log::Warning(std::string("[Prefs] prefs.json is unreadable; starting empty: ") + e.what());
        }
    }
    return *cache;
}

bool Write() {
    if (!AppPaths::EnsureDataDir()) return false;
    // Text with broken bytes is written repaired rather than thrown at.
    if (WriteFileAtomic(FilePath(), Data().dump(2, ' ', false, json::error_handler_t::replace))) return true;
    Log::Error("[Prefs] prefs.json could not be written");
    return false;
}

}  // namespace

bool Prefs::HasKey(const std::string& key) { return Data().contains(key); }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& d = Data();
    auto it = d.find(key);
    // A number written with a fraction, such as 3.0, is not an integer here and gives the default.
    if (it == d.end() || !it->is_number_integer()) return defaultValue;
    // The parser stores non-negative integers as unsigned. They are compared as unsigned, since a
    // huge value could turn negative as int64_t: 3000000000 exceeds 2147483647 and gives the
    // default.
    if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        return v > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? defaultValue : static_cast<int>(v);
    }
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto& d = Data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return defaultValue;
    const double v = it->get<double>();
    // Written as a negated <= so that NaN, which fails every comparison, also gives the default.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return defaultValue;
    return static_cast<float>(v);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& d = Data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

bool Prefs::SetInt(const std::string& key, int value) {
    // Assigning replaces a value of another type under the same key.
    Data()[key] = value;
    return Write();
}
bool Prefs::SetFloat(const std::string& key, float value) {
    Data()[key] = value;
    return Write();
}
bool Prefs::SetString(const std::string& key, const std::string& value) {
    Data()[key] = value;
    return Write();
}
bool Prefs::DeleteKey(const std::string& key) {
    // An absent key counts as success and causes no write.
    if (Data().erase(key) > 0) return Write();
    return true;
}
bool Prefs::DeleteAll() {
    // The file is rewritten as an empty object, not removed.
    Data() = json::object();
    return Write();
}
// Useful for trying again after a setter returned false, since memory still holds the value.
bool Prefs::Save() { return Write(); }
// Values whose write failed exist only in memory and are lost here.
void Prefs::Reload() { Cache().reset(); }

}  // namespace engine
