/*
 * Folds a dotted version text into one integer and compares the app's number with the one stored
 * in a document's fields to decide on migration.
 */
#include "game/player/CloudSchemaVersion.h"

#include <string>

#include "engine/core/StringUtil.h"
#include "engine/platform/Application.h"

namespace DRUV_SaveSystem::Runtime::Data {

int32_t CloudSchemaVersion::FromVersionText(std::string_view text) {
    uint32_t v = 0;  // int32 arithmetic that wraps, done unsigned
    size_t start = 0;
    // The <= admits an empty last piece; with no dot left, start becomes size + 1 and the loop
    // ends.
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) dot = text.size();
        int32_t piece = 0;
        // A piece that fails to parse adds no factor of 1000 either, so "1.x.3" gives 1003.
        if (engine::StringUtil::TryParseInt(text.substr(start, dot - start), piece))
            v = v * 1000u + static_cast<uint32_t>(piece);
        start = dot + 1;
    }
    const int32_t result = static_cast<int32_t>(v);
    return result >= 2 ? result : 1;
}

int32_t CloudSchemaVersion::CurrentVersion() { return FromVersionText(engine::Application::version()); }

int32_t CloudSchemaVersion::GetStoredVersion(const engine::cloud::FieldMap* fields) {
    if (!fields) return 0;
    for (const char* key : {"DataVersion", "Version"}) {
        const engine::cloud::Value* v = fields->Find(key);
        if (v && v->IsInteger()) return static_cast<int32_t>(static_cast<uint32_t>(v->AsInteger()));
    }
    return 0;
}

bool CloudSchemaVersion::NeedsMigration(const engine::cloud::FieldMap* fields) {
    if (!fields) return false;
    // Tested first because GetStoredVersion would fall back to "Version", and a current number
    // there would hide the absent key.
    if (!fields->Contains("DataVersion")) return true;
    return GetStoredVersion(fields) < CurrentVersion();
}

}  // namespace DRUV_SaveSystem::Runtime::Data
