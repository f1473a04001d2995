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
    // Reads a JSON array of language material entries (the form of "languageMaterials"); throws
    // std::exception when it is not one.
    static std::vector<FontMaterialDto> ReadLanguageMaterials(std::string_view jsonArray);

    // Maintenance of the content tools; language codes are compared exactly.
    // Adds a preset without entries; nothing for an empty or existing name.
    void AddPreset(const std::string& presetName);
    void RemovePreset(std::string_view presetName);
    // Adds an empty entry for each code a preset lacks.
    void AddLanguages(const std::vector<std::string>& codes);
    // Removes the entries of these codes from every preset.
    void RemoveLanguages(const std::vector<std::string>& codes);
    // Makes every preset hold exactly one entry per code of the localization asset's
    // LanguagesIsoCode (adding empty ones, dropping unlisted ones); nothing without that list.
    void SyncLanguagesWithLocalizationData();
};

}  // namespace DRUV_table::Localization
