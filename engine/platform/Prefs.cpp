#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AppPaths.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

std::optional<json>& Cache() {
    static std::optional<json> data;
    return data;
}

std::filesystem::path FilePath() { return AppPaths::DataDir() / "prefs.json"; }

json& Data() {
    auto& cache = Cache();
    if (cache) return *cache;
    cache = json::object();
    std::string text;
    if (ReadFile(FilePath(), text)) {
        try {
            json parsed = json::parse(text);
            if (parsed.is_object()) cache = std::move(parsed);
            else Log::Warning("[Prefs] prefs.json is not an object; starting empty");
        } catch (const std::exception& e) {
            Log::Warning(std::string("[Prefs] prefs.json is unreadable; starting empty: ") + e.what());
        }
    }
    return *cache;
}

void Write() {
    AppPaths::EnsureDataDir();
    WriteFileAtomic(FilePath(), Data().dump(2));
}

}  // namespace

bool Prefs::HasKey(const std::string& key) { return Data().contains(key); }

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& d = Data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto& d = Data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return defaultValue;
    return it->get<float>();
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& d = Data();
    auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Prefs::SetInt(const std::string& key, int value) {
    Data()[key] = value;
    Write();
}
void Prefs::SetFloat(const std::string& key, float value) {
    Data()[key] = value;
    Write();
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Data()[key] = value;
    Write();
}
void Prefs::DeleteKey(const std::string& key) {
    if (Data().erase(key) > 0) Write();
}
void Prefs::DeleteAll() {
    Data() = json::object();
    Write();
}
void Prefs::Save() { Write(); }
void Prefs::Reload() { Cache().reset(); }

}  // namespace engine
