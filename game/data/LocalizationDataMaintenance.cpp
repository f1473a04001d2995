/*
 * Replaces the localization table from JSON text and brings what depends on it into line: the
 * language list, the font list sized to match, the language entries of the material presets and
 * the localization cache. The earlier languages and fonts are copied before the table is set,
 * because both are needed afterwards for the merge and the comparison. The cache is invalidated
 * last, once the lists are final.
 */
#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/data/MaterialPresetData.h"
#include "game/data/MaterialPresetManager.h"

namespace DRUV_table::Localization {

void LocalizationData::SetDataMapFromJson(const std::string& json, const std::vector<std::string>& isoCodes) {
    if (isoCodes.empty() || json.empty()) {
        engine::Log::Warning("SetDataMapFromJson 실패: 유효하지 않은 데이터.");
        return;
    }
    const std::vector<std::string> previousLanguages = LanguagesIsoCode;
    const std::vector<std::string> previousFonts = FontAsset;
    SetDataListJson(json);
    if (LanguagesIsoCode != isoCodes) LanguagesIsoCode = isoCodes;
    // Earlier fonts return by position, not by code, and an empty one leaves its slot as it is.
    // With three earlier fonts and two languages, kept is 2 and the third font is gone.
    FontAsset.resize(LanguagesIsoCode.size());
    const size_t kept = std::min(previousFonts.size(), FontAsset.size());
    for (size_t i = 0; i < kept; ++i) {
        if (!previousFonts[i].empty()) FontAsset[i] = previousFonts[i];
    }
    SyncMaterialPresetsWithLanguages(previousLanguages, LanguagesIsoCode);
    Locale::DLocalization::InvalidateCache();
}

void LocalizationData::SyncMaterialPresetsWithLanguages(const std::vector<std::string>& previousLanguages,
                                                        const std::vector<std::string>& newLanguages) {
    try {
        MaterialPresetManager* manager = MaterialPresetManager::Instance();
        MaterialPresetData* presets = manager ? manager->PresetData() : nullptr;
        if (!presets) return;
        auto listed = [](const std::vector<std::string>& codes, const std::string& code) {
            return std::find(codes.begin(), codes.end(), code) != codes.end();
        };
        std::vector<std::string> dropped;
        for (const auto& code : previousLanguages)
            if (!listed(newLanguages, code)) dropped.push_back(code);
        std::vector<std::string> added;
        for (const auto& code : newLanguages)
            if (!listed(previousLanguages, code)) added.push_back(code);
        // Going from KO, EN to KO, JA drops EN and adds JA, so the KO entries keep their
        // materials.
        presets->RemoveLanguages(dropped);
        presets->AddLanguages(added);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[LocalizationData] 머테리얼 프리셋 동기화 중 오류 발생: ") + e.what());
    }
}

}  // namespace DRUV_table::Localization
