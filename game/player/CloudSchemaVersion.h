#pragma once
#include <cstdint>
#include <string_view>

#include "engine/cloud/Value.h"

namespace DRUV_SaveSystem::Runtime::Data {

// The data version number written with every upload, folded from the app's version text.
class CloudSchemaVersion {
public:
    // The running app's number.
    static int32_t CurrentVersion();
    // "1.0.3" -> 1000003: each '.'-separated piece that parses as an int32 folds in as
    // v * 1000 + piece (wrapping); a result below 2 gives 1.
    static int32_t FromVersionText(std::string_view versionText);
    // "DataVersion" when it holds an integer, else "Version", else 0; 0 without a map.
    static int32_t GetStoredVersion(const engine::cloud::FieldMap* fields);
    // False without a map; true without "DataVersion"; else stored < current.
    static bool NeedsMigration(const engine::cloud::FieldMap* fields);
};

}  // namespace DRUV_SaveSystem::Runtime::Data
