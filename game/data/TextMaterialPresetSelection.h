#pragma once
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace DRUV_table::Localization {

// The material preset choice of a localized text component, and the material it puts on the
// component's UI text for a language. The component decides when to put it on again.
class TextMaterialPresetSelection {
public:
    bool IsCustomMaterial = false;
    bool useMaterialPreset = false;
    std::string selectedPresetName;

    // The preset names of the preset manager, read once.
    const std::vector<std::string>& GetAvailablePresetNames();
    const std::string& GetSelectedPresetName() const { return selectedPresetName; }
    bool IsUsingMaterialPreset() const { return useMaterialPreset; }

protected:
    // The chosen preset's material for the language when the manager has one; otherwise the
    // font's own material when custom materials are on; else the text keeps its material.
    void ApplyMaterial(engine::Text* text, const std::string& isoCode) const;
    // Uses `presetName` (none when empty).
    void ChoosePreset(const std::string& presetName);
    // Drops the preset and puts the font's own material back on the text.
    void DropPreset(engine::Text* text);
    // Each returns whether the material is to be put on again.
    bool UsePreset(bool flag);
    bool SelectPreset(const std::string& presetName);

private:
    std::vector<std::string> availablePresetNames;
    bool availablePresetNamesLoaded_ = false;
};

}  // namespace DRUV_table::Localization
