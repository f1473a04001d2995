#include "game/data/LocalizationText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/data/DLocalization.h"
#include "game/data/LocalizationData.h"
#include "game/data/MaterialPresetManager.h"

namespace DRUV_table::Localization {

using Locale::DLocalization;

std::vector<engine::Ref<LocalizationText>>& LocalizationText::Registry() {
    static std::vector<engine::Ref<LocalizationText>> registry;
    return registry;
}

std::vector<LocalizationText*> LocalizationText::AllInstances() {
    std::vector<LocalizationText*> out;
    for (const auto& ref : Registry())
        if (LocalizationText* text = ref.get()) out.push_back(text);
    return out;
}

void LocalizationText::Register() {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& r) { return !r; });
    const bool listed = std::any_of(registry.begin(), registry.end(), [this](const auto& r) { return r.get() == this; });
    if (!listed) registry.emplace_back(this);
}

void LocalizationText::Awake() {
    FindText();
    GetAvailablePresetNames();
    Register();
    StartCoroutine(InitializeRoutine());
}

engine::Routine LocalizationText::InitializeRoutine() {
    while (!LocalizationData::Instance()) co_await engine::NextFrame();
    RefreshText(DLocalization::CurrentLanguage());
}

void LocalizationText::OnEnable() { Register(); }

void LocalizationText::OnDestroy() {
    std::erase_if(Registry(), [this](const auto& r) { return !r || r.get() == this; });
}

void LocalizationText::FindText() {
    if (!text_) text_ = GetComponent<engine::Text>();
}

void LocalizationText::SetFont(const std::string& isoCode) {
    if (engine::Text* text = text_.get()) text->font = DLocalization::ResolveFont(DLocalization::GetFontAsset(isoCode));
}

void LocalizationText::SetMaterial(const std::string& isoCode) {
    engine::Text* text = text_.get();
    if (!text) return;
    if (useMaterialPreset && !selectedPresetName.empty()) {
        if (MaterialPresetManager* manager = MaterialPresetManager::Instance()) {
            if (auto material = manager->GetMaterial(selectedPresetName, isoCode)) {
                text->material = std::move(material);
                return;
            }
        }
    }
    if (IsCustomMaterial && text->font) text->material = text->font->material();
}

void LocalizationText::RefreshText(const std::string& isoCode) {
    FindText();
    if (stringId.empty()) {
        engine::Log::Warning("[LocalizationText] stringId가 비어있습니다. GameObject: " + gameObject()->name);
        return;
    }
    SetFont(isoCode);
    SetMaterial(isoCode);
    const std::string text = DLocalization::GetLanguageString(stringId, isoCode);
    if (text == stringId) engine::Log::Warning("[LocalizationText] 번역을 찾지 못했습니다. stringId: " + stringId);
    if (engine::Text* t = text_.get()) t->SetText(text);
}

void LocalizationText::SetStringId(const std::string& id) {
    stringId = id;
    RefreshText(DLocalization::CurrentLanguage());
}

void LocalizationText::SetMaterialPreset(const std::string& presetName) {
    selectedPresetName = presetName;
    useMaterialPreset = !presetName.empty();
    if (!presetName.empty()) IsCustomMaterial = true;
    SetMaterial(DLocalization::CurrentLanguage());
}

void LocalizationText::ClearMaterialPreset() {
    selectedPresetName.clear();
    useMaterialPreset = false;
    engine::Text* text = text_.get();
    if (text && text->font) text->material = text->font->material();
}

void LocalizationText::SetUseMaterialPreset(bool flag) {
    useMaterialPreset = flag;
    if (!flag) return;
    IsCustomMaterial = true;
    SetMaterial(DLocalization::CurrentLanguage());
}

void LocalizationText::SetSelectedPreset(const std::string& presetName) {
    selectedPresetName = presetName;
    if (!useMaterialPreset) return;
    IsCustomMaterial = true;
    SetMaterial(DLocalization::CurrentLanguage());
}

const std::vector<std::string>& LocalizationText::GetAvailablePresetNames() {
    if (!availablePresetNamesLoaded_) {
        availablePresetNames = MaterialPresetManager::LoadAvailablePresets();
        availablePresetNamesLoaded_ = true;
    }
    return availablePresetNames;
}

}  // namespace DRUV_table::Localization
