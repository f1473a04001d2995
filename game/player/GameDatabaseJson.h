#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "game/player/GameDatabase.h"

namespace Tavek_Data {

// The save file form of GameDatabase, written and read by walking one field list per record
// (GameDatabaseJson.cpp): every record an object whose keys are its stored fields in the list's
// order; maps appear only through their list twins. Reading ignores unknown keys, keeps
// defaults for absent or null ones, and throws GameDatabaseJson::FormatError for a value of the
// wrong kind.
class GameDatabaseJson {
public:
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static nlohmann::ordered_json ToJson(const GameDatabase& db);
    // Indented text; invalid UTF-8 in texts is replaced rather than failing the write.
    static std::string ToText(const GameDatabase& db);

    // Fills `db` from a parsed object. Maps are not rebuilt here.
    static void FromJson(const nlohmann::json& root, GameDatabase& db);
};

}  // namespace Tavek_Data
