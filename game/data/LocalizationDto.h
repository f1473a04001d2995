#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/SerializablePair.h"

namespace DRUV_table::Localization {

// The texts of one string id: language code and text pairs, in their stored order.
struct LocalizationDto {
    std::vector<SerializablePair<std::string, std::string>> Locales;

    // Code to text; a repeated code keeps its last text.
    std::unordered_map<std::string, std::string> GetDictionary() const {
        std::unordered_map<std::string, std::string> map;
        for (const auto& pair : Locales) map[pair.Key] = pair.Value;
        return map;
    }
};

}  // namespace DRUV_table::Localization
