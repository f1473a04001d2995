/*
 * Reads the material preset asset from JSON into a list of presets and edits that list by preset
 * name or language code. FromText checks the nesting, parses, and hands each preset's language
 * entries to the same reader that ReadLanguageMaterials uses. Lookups and edits compare names and
 * codes exactly and touch only the list in memory.
 */
#include "game/data/MaterialPresetData.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/render/Material.h"
#include "game/data/LocalizationData.h"

namespace DRUV_table::Localization {

namespace {

// An empty name gives null rather than a nameless material, so a null material is how an entry
// says it has none.
std::shared_ptr<engine::Material> NamedMaterial(const std::string& name) {
    if (name.empty()) return nullptr;
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    return material;
}

// A missing key and a value that is not a string both read as empty, so a mistyped text field does
// not reject the asset.
std::string TextOf(const nlohmann::json& obj, const char* key) {
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Strict about the entries, lenient about their fields: an entry that is not an object throws,
// while a mistyped field is treated as absent.
std::vector<FontMaterialDto> ReadEntries(const nlohmann::json& entries) {
    std::vector<FontMaterialDto> out;
    for (const auto& e : entries) {
        if (!e.is_object()) throw std::runtime_error("a language material is not a JSON object");
        FontMaterialDto dto;
        dto.languageCode = TextOf(e, "languageCode");
        if (const auto names = e.find("MaterialNames"); names != e.end() && names->is_array()) {
            for (const auto& n : *names) {
                if (!n.is_string()) continue;
                dto.MaterialNames.push_back(n.get<std::string>());
                // Materials can be shorter than MaterialNames, so their indexes need not match:
                // ["A", 7, ""] gives the names "A" and "" but only the material A.
                if (auto m = NamedMaterial(dto.MaterialNames.back())) dto.Materials.push_back(std::move(m));
            }
        }
        dto.material = NamedMaterial(TextOf(e, "material"));
        out.push_back(std::move(dto));
    }
    return out;
}

bool HasEntry(const MaterialPreset& preset, const std::string& code) {
    return std::any_of(preset.languageMaterials.begin(), preset.languageMaterials.end(),
                       [&](const FontMaterialDto& e) { return e.languageCode == code; });
}

}  // namespace

std::vector<FontMaterialDto> MaterialPresetData::ReadLanguageMaterials(std::string_view jsonArray) {
    const auto doc = nlohmann::json::parse(jsonArray.begin(), jsonArray.end());
    if (!doc.is_array()) throw std::runtime_error("the language materials are not a JSON array");
    return ReadEntries(doc);
}

void MaterialPresetData::AddPreset(const std::string& presetName) {
    if (presetName.empty() || GetPreset(presetName)) return;
    presets.push_back(MaterialPreset{presetName, {}});
}

void MaterialPresetData::RemovePreset(std::string_view presetName) {
    std::erase_if(presets, [&](const MaterialPreset& p) { return p.presetName == presetName; });
}

void MaterialPresetData::AddLanguages(const std::vector<std::string>& codes) {
    for (auto& preset : presets) {
        for (const auto& code : codes) {
            // Tested against the growing list, so a code given twice still adds one entry, and
            // existing entries keep their materials.
            if (HasEntry(preset, code)) continue;
            FontMaterialDto entry;
            entry.languageCode = code;
            preset.languageMaterials.push_back(std::move(entry));
        }
    }
}

void MaterialPresetData::RemoveLanguages(const std::vector<std::string>& codes) {
    for (auto& preset : presets) {
        std::erase_if(preset.languageMaterials, [&](const FontMaterialDto& e) {
            return std::find(codes.begin(), codes.end(), e.languageCode) != codes.end();
        });
    }
}

void MaterialPresetData::SyncLanguagesWithLocalizationData() {
    const LocalizationData* asset = LocalizationData::Instance();
    // An empty language list must stop here, since the erase below would otherwise remove the
    // entries of all presets.
    if (!asset || asset->LanguagesIsoCode.empty()) return;
    const std::vector<std::string>& listed = asset->LanguagesIsoCode;
    for (auto& preset : presets) {
        std::erase_if(preset.languageMaterials, [&](const FontMaterialDto& e) {
            return std::find(listed.begin(), listed.end(), e.languageCode) == listed.end();
        });
    }
    // With entries KO and FR and the languages KO and EN, the erase drops FR and this adds an
    // empty EN; KO is untouched.
    AddLanguages(listed);
}

// The pointer leads into the presets vector, so adding or removing presets can invalidate it; use
// it before any such change.
const MaterialPreset* MaterialPresetData::GetPreset(std::string_view presetName) const {
    for (const auto& preset : presets)
        if (preset.presetName == presetName) return &preset;
    return nullptr;
}

std::vector<std::string> MaterialPresetData::GetPresetNames() const {
    std::vector<std::string> names;
    names.reserve(presets.size());
    for (const auto& preset : presets) names.push_back(preset.presetName);
    return names;
}

std::unique_ptr<MaterialPresetData> MaterialPresetData::FromText(std::string_view text) {
    // Presets, their language materials and the material name lists: six levels at most.
    if (!engine::JsonNestingWithin(text, 6)) throw std::runtime_error("the asset nests deeper than its presets");
    const auto doc = nlohmann::json::parse(text.begin(), text.end());
    if (!doc.is_object()) throw std::runtime_error("the asset is not a JSON object");
    auto data = std::make_unique<MaterialPresetData>();
    const auto presets = doc.find("presets");
    // An asset without presets is valid and yields an empty list, not a null pointer.
    if (presets == doc.end() || presets->is_null()) return data;
    if (!presets->is_array()) throw std::runtime_error("\"presets\" is not a JSON array");
    for (const auto& p : *presets) {
        if (!p.is_object()) throw std::runtime_error("a preset is not a JSON object");
        MaterialPreset preset;
        preset.presetName = TextOf(p, "presetName");
        // Unlike "presets", a "languageMaterials" of the wrong type is ignored and leaves the
        // preset without entries.
        if (const auto entries = p.find("languageMaterials"); entries != p.end() && entries->is_array())
            preset.languageMaterials = ReadEntries(*entries);
        data->presets.push_back(std::move(preset));
    }
    return data;
}

}  // namespace DRUV_table::Localization
