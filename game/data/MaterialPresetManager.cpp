/*
 * Finds or creates the single preset manager and answers queries for presets and their materials
 * per language. Queries first make sure the asset is loaded, so they work whether or not Awake has
 * loaded it. A failed load leaves presetData null, and the next query tries again. Errors end as
 * log lines with an empty, null or false result in the guarded queries, which lets text components
 * go on without presets.
 */
#include "game/data/MaterialPresetManager.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/data/DLocalization.h"

namespace DRUV_table::Localization {

engine::Ref<MaterialPresetManager> MaterialPresetManager::instance;
std::mutex MaterialPresetManager::_lock;

MaterialPresetManager* MaterialPresetManager::Instance() {
    if (instance) return instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    // Checked again under the lock, since another caller may have set the instance between the
    // first test and the lock.
    if (!instance) {
        instance = engine::FindFirstObjectByType<MaterialPresetManager>();
        if (!instance) {
            engine::GameObject* go = engine::GameObject::Create("MaterialPresetManager");
            engine::DontDestroyOnLoad(go);
            // If Awake runs during this call, it sets instance itself. It must not lock _lock,
            // which is held here and is not recursive.
            instance = go->AddComponent<MaterialPresetManager>();
        }
    }
    return instance.get();
}

std::vector<std::string> MaterialPresetManager::LoadAvailablePresets() {
    try {
        MaterialPresetManager* manager = Instance();
        return manager ? manager->GetAvailablePresetNames() : std::vector<std::string>{};
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("머테리얼 프리셋 목록 로드 중 오류 발생: ") + e.what());
        return {};
    }
}

void MaterialPresetManager::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
        LoadPresetData();
        return;
    }
    // A second manager removes its whole game object, not just the component.
    if (instance.get() != this) engine::Destroy(gameObject());
    // Already the instance (made or found by Instance): its queries load the asset when needed.
}

void MaterialPresetManager::OnDestroy() {
    // A surplus manager being destroyed must not clear the reference to the real one.
    if (instance.get() == this) instance.reset();
}

void MaterialPresetManager::LoadPresetData() {
    try {
        const auto text = engine::Resources::LoadText(MaterialPresetData::ResourceName);
        if (!text) {
            // Any failure also drops data loaded earlier, so presetData is either a fully read
            // asset or null.
            presetData.reset();
            engine::Log::Warning(
                "MaterialPresetData를 찾을 수 없습니다. Resources 폴더에 MaterialPresetData.asset이 있는지 확인하세요.");
            return;
        }
        presetData = MaterialPresetData::FromText(*text);
    } catch (const std::exception& e) {
        presetData.reset();
        engine::Log::Error(std::string("MaterialPresetData 로드 중 오류 발생: ") + e.what());
    }
}

void MaterialPresetManager::EnsurePresetData() {
    if (!presetData) LoadPresetData();
}

// The manager keeps ownership; a later LoadPresetData replaces the object and leaves old pointers
// dangling.
MaterialPresetData* MaterialPresetManager::PresetData() {
    EnsurePresetData();
    return presetData.get();
}

std::shared_ptr<engine::Material> MaterialPresetManager::GetMaterial(std::string_view presetName,
                                                                     std::string_view languageCode) {
    // Both sides are normalized before comparing, unlike the exact comparison used when
    // MaterialPresetData edits its entries.
    const std::string wanted = Locale::DLocalization::NormalizeLanguageCode(languageCode);
    EnsurePresetData();
    if (!presetData) {
        engine::Log::Error("[MaterialPresetManager] presetData 로드 실패");
        return nullptr;
    }
    const std::string name(presetName);
    const MaterialPreset* preset = presetData->GetPreset(presetName);
    if (!preset) {
        engine::Log::Warning("[MaterialPresetManager] 프리셋 '" + name + "'을 찾을 수 없습니다.");
        return nullptr;
    }
    for (const FontMaterialDto& entry : preset->languageMaterials) {
        if (Locale::DLocalization::NormalizeLanguageCode(entry.languageCode) != wanted) continue;
        // The first entry for the language decides, even if a later one for the same language has
        // a material. Entries made by AddLanguages have none until one is set, so they end here.
        if (!entry.material) {
            engine::Log::Warning("[MaterialPresetManager] 프리셋 '" + name + "'의 언어 '" + wanted +
                                 "' 머테리얼이 null입니다.");
            return nullptr;
        }
        return entry.material;
    }
    engine::Log::Warning("[MaterialPresetManager] 프리셋 '" + name + "'에서 언어 '" + wanted +
                         "'에 대한 머테리얼을 찾을 수 없습니다.");
    return nullptr;
}

std::vector<std::string> MaterialPresetManager::GetAvailablePresetNames() {
    try {
        EnsurePresetData();
        return presetData ? presetData->GetPresetNames() : std::vector<std::string>{};
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("프리셋 이름 목록 가져오기 중 오류 발생: ") + e.what());
        return {};
    }
}

// Null stands for a missing asset as well as an unknown preset, and an unknown name is not logged
// here. The pointer belongs to the loaded asset.
const MaterialPreset* MaterialPresetManager::GetPreset(std::string_view presetName) {
    try {
        EnsurePresetData();
        return presetData ? presetData->GetPreset(presetName) : nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("프리셋 가져오기 중 오류 발생: ") + e.what());
        return nullptr;
    }
}

bool MaterialPresetManager::HasPreset(std::string_view presetName) {
    try {
        return GetPreset(presetName) != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("프리셋 존재 확인 중 오류 발생: ") + e.what());
        return false;
    }
}

// Runs the full GetMaterial lookup, so a false answer also leaves its log line; frequent polling
// would fill the log.
bool MaterialPresetManager::HasMaterialForLanguage(std::string_view presetName, std::string_view languageCode) {
    try {
        return GetMaterial(presetName, languageCode) != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("언어별 머테리얼 확인 중 오류 발생: ") + e.what());
        return false;
    }
}

}  // namespace DRUV_table::Localization
