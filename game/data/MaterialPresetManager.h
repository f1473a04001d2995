#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/MaterialPresetData.h"

namespace engine {
class Material;
}

namespace DRUV_table::Localization {

// Serves the font material presets of the asset "MaterialPresetData"; one instance, kept across
// scene loads, created by the first text component that asks.
class MaterialPresetManager : public engine::Component {
public:
    // The instance; when none is set, the first active one in the loaded scenes, else a new scene
    // object "MaterialPresetManager" with the component, kept across scene loads.
    static MaterialPresetManager* Instance();
    // The preset names of the instance; empty when there is none.
    static std::vector<std::string> LoadAvailablePresets();

    // The material of `presetName` for that language, or null (with a log line saying why).
    std::shared_ptr<engine::Material> GetMaterial(std::string_view presetName, std::string_view languageCode);
    std::vector<std::string> GetAvailablePresetNames();
    const MaterialPreset* GetPreset(std::string_view presetName);
    bool HasPreset(std::string_view presetName);
    bool HasMaterialForLanguage(std::string_view presetName, std::string_view languageCode);
    // The loaded asset (loaded first when needed), for the content tools' maintenance; null when
    // it is missing.
    MaterialPresetData* PresetData();

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadPresetData();
    void EnsurePresetData();

    static engine::Ref<MaterialPresetManager> instance;
    static std::mutex _lock;
    std::unique_ptr<MaterialPresetData> presetData;
};

}  // namespace DRUV_table::Localization
