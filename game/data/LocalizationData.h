#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/FontMaterialDto.h"

namespace DRUV_table::Localization {

struct LocalizationDataList;

// The localization asset "LocalizationData": every text as one JSON text, the language codes the
// game offers and the font of each language (a font file name; empty for none).
//
// Asset file (JSON): {"LanguagesIsoCode": [...], "CurrentLanguage": "...", "FontAsset": [...],
// "DataListJson": {...}}; "DataListJson" may also be given as a JSON text.
class LocalizationData {
public:
    static constexpr std::string_view ResourceName = "LocalizationData";

    // Loads the asset on first use; null (with an error) while it is missing, retried each use.
    static LocalizationData* Instance();
    // Replaces the loaded asset (null: the next use loads it from the resources again).
    static void SetInstance(std::unique_ptr<LocalizationData> asset);
    // Reads an asset file; null with `error` set when it is not a valid asset.
    static std::unique_ptr<LocalizationData> FromText(std::string_view text, std::string* error = nullptr);

    std::vector<std::string> LanguagesIsoCode;
    std::string CurrentLanguage = "en";
    std::vector<std::string> FontAsset;
    // Per-language material entries kept with the asset ("Materials"); the game does not read them.
    std::vector<FontMaterialDto> Materials;

    // The texts as JSON text (written out on first use when the asset held them as JSON).
    const std::string& DataListJson() const;
    void SetDataListJson(std::string json);
    // The texts' records as read with the asset (null when they were given as text).
    std::shared_ptr<const LocalizationDataList> ParsedDataList() const { return parsed_; }
    bool HasDataList() const { return parsed_ || !dataListJson_.empty(); }
    // Changes whenever the text is replaced; unique across assets (the text cache's change test).
    uint64_t DataListRevision() const { return revision_; }

    // Makes `isoCode` current when LanguagesIsoCode holds exactly that text; else logs an error.
    void ChangeLanguage(const std::string& isoCode);

    // Start-up language choice: the saved "SelectedLanguage", else the device language, else "EN".
    static void AutoInitializeLanguage();
    // Registers AutoInitializeLanguage to run once after the first scene has loaded.
    static void RegisterStartupHook();
    // Refreshes every text component at the next frame.
    static void DelayedRefreshComponent();

    static constexpr const char* SelectedLanguagePref = "SelectedLanguage";

    // Maintenance of the content tools that fill the asset: stores the texts and the language
    // codes, keeps each font at its index, brings the material presets in line with the codes
    // and drops the text cache. Refused (with a warning) without codes or texts.
    void SetDataMapFromJson(const std::string& json, const std::vector<std::string>& isoCodes);
    // Drops the preset entries of languages no longer listed and adds an empty entry for each
    // newly listed one, in the loaded "MaterialPresetData".
    static void SyncMaterialPresetsWithLanguages(const std::vector<std::string>& previousLanguages,
                                                 const std::vector<std::string>& newLanguages);

private:
    mutable std::string dataListJson_;
    std::shared_ptr<const LocalizationDataList> parsed_;
    std::string assetText_;  // the asset text the kept records were read from
    uint64_t revision_ = 0;
};

}  // namespace DRUV_table::Localization
