#pragma once
#include <nlohmann/json.hpp>

namespace DRUV_table::Localization {

// The asset's "DataListJson" as read with the asset, so the texts are parsed only once.
struct LocalizationDataList {
    nlohmann::ordered_json doc;
};

}  // namespace DRUV_table::Localization
