#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/LocalizationDto.h"

namespace DRUV_table::Localization {

// A text table ("DataListJson") read in one pass straight into its records: string id to the
// language pairs, no JSON tree of the whole table. A member is found by its exact name, else by
// the last distinct member so named ignoring case; a repeated name keeps its last value.
struct LocalizationDataList {
    enum class Shape : uint8_t { Null, Object, Other };
    struct Entry {
        LocalizationDto dto;
        uint32_t order = 0;  // position of the id's first appearance
        bool malformed = false;
    };

    Shape shape = Shape::Null;
    // The well-formed entries.
    std::unordered_map<std::string, Entry> entries;
    // The ids of the malformed entries (left out of `entries`), in the order they first appear.
    std::vector<std::string> skipped;

    // Throws what the JSON parser throws for text that is not JSON.
    static LocalizationDataList Read(std::string_view json);
};

// The fields of a localization asset text, read in one pass; the texts go straight to a table.
struct LocalizationAssetFields {
    enum class DataList : uint8_t { Absent, Text, Table };

    bool isObject = false;
    // Each field's last value; null when absent.
    nlohmann::ordered_json languages, fonts, materials, currentLanguage;
    DataList dataList = DataList::Absent;
    std::string dataListText;                    // DataList::Text
    std::shared_ptr<LocalizationDataList> table;  // DataList::Table: an object or another non-null value

    // Throws what the JSON parser throws for text that is not JSON.
    static LocalizationAssetFields Read(std::string_view text);
};

}  // namespace DRUV_table::Localization
