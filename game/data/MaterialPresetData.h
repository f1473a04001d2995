#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MaterialPreset.h"

namespace DRUV_table::Localization {

// The font material presets asset "MaterialPresetData".
//
// Asset file (JSON): {"presets": [{"presetName": "...", "languageMaterials": [{"languageCode": "KO",
// "MaterialNames": ["..."], "material": "..."}]}]}. Materials are named; the text system draws a
// named material with its default shader.
class MaterialPresetData {
public:
    static constexpr std::string_view ResourceName = "MaterialPresetData";

    std::vector<MaterialPreset> presets;

    // The first preset of exactly this name, or null.
    const MaterialPreset* GetPreset(std::string_view presetName) const;
    std::vector<std::string> GetPresetNames() const;

    // Reads an asset file; throws std::exception when it is not a valid asset.
    static std::unique_ptr<MaterialPresetData> FromText(std::string_view text);
};

}  // namespace DRUV_table::Localization
