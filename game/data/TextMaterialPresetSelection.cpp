/*
 * Keeps the choice of a material preset and puts the matching material on a text. The choosing
 * methods change only the stored choice; the material itself changes in ApplyMaterial and
 * DropPreset.
 */
#include "game/data/TextMaterialPresetSelection.h"

#include <utility>

#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/data/MaterialPresetManager.h"

namespace DRUV_table::Localization {

const std::vector<std::string>& TextMaterialPresetSelection::GetAvailablePresetNames() {
    // A separate flag records the load, so an empty list is not loaded again on every call.
    if (!availablePresetNamesLoaded_) {
        availablePresetNames = MaterialPresetManager::LoadAvailablePresets();
        availablePresetNamesLoaded_ = true;
    }
    return availablePresetNames;
}

void TextMaterialPresetSelection::ApplyMaterial(engine::Text* text, const std::string& isoCode) const {
    if (!text) return;
    if (useMaterialPreset && !selectedPresetName.empty()) {
        if (MaterialPresetManager* manager = MaterialPresetManager::Instance()) {
            if (auto material = manager->GetMaterial(selectedPresetName, isoCode)) {
                text->material = std::move(material);
                return;
            }
        }
    }
    // Reached when presets are off, no name is chosen, there is no manager, or it has no material
    // for this language.
    if (IsCustomMaterial && text->font()) text->material = text->font()->material();
}

void TextMaterialPresetSelection::ChoosePreset(const std::string& presetName) {
    selectedPresetName = presetName;
    useMaterialPreset = !presetName.empty();
    if (!presetName.empty()) IsCustomMaterial = true;
}

void TextMaterialPresetSelection::DropPreset(engine::Text* text) {
    selectedPresetName.clear();
    useMaterialPreset = false;
    if (text && text->font()) text->material = text->font()->material();
}

// Switching presets off asks for no new material, so the text keeps the one it has.
bool TextMaterialPresetSelection::UsePreset(bool flag) {
    useMaterialPreset = flag;
    if (!flag) return false;
    IsCustomMaterial = true;
    return true;
}

bool TextMaterialPresetSelection::SelectPreset(const std::string& presetName) {
    selectedPresetName = presetName;
    // The name is kept even while presets are off, ready for a later UsePreset(true).
    if (!useMaterialPreset) return false;
    IsCustomMaterial = true;
    return true;
}

}  // namespace DRUV_table::Localization
